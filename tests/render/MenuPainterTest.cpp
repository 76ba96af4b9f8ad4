/*
 * Holds MenuPainter::MachineOf to the mission table in docs/missions.md, which is read at run
 * time, so the document, the mapping in the code and kMissionTableSize have to change together.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "app/window/MenuPainter.h"
#include "game/level/MissionTable.h"

namespace gw::test {
namespace {

// Each tile's machine drawing is the one docs/missions.md names for its mission, and the tile's
// number is the one the table gives it.
TEST(MenuPainterTest, EveryTileShowsTheMachineTheMissionTableNames) {
    using M = MenuPainter::Machine;
    const std::map<std::string, M> names = {
        {"tractor", M::Tractor},     {"tractor and trailer", M::TractorTrailer},
        {"dump truck", M::Truck},    {"excavator", M::Excavator},
        {"wheel loader", M::Loader}, {"big truck", M::BigTruck},
        {"forklift", M::Forklift},
    };
    std::ifstream in(std::filesystem::path(GROUNDWORKS_SOURCE_DIR) / "docs" / "missions.md");
    // A row starting "| 11 | 12 | dump truck |" yields mission 11, tile 12 and that machine; a
    // line of any other shape, such as a heading, is passed over.
    const std::regex row(R"(^\| (\d+) \| (\d+) \| ([a-z ]+) \|)");
    int rows = 0;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        ++rows;
        const int mission = std::stoi(m[1]);
        EXPECT_EQ(std::stoi(m[2]), mission + 1) << "the tile of mission " << mission;
        // Stops the test at a machine missing from the map, where names.at below would throw.
        ASSERT_TRUE(names.count(m[3])) << m[3];
        EXPECT_EQ(MenuPainter::MachineOf(mission), names.at(m[3])) << "mission " << mission << ": " << m[3];
    }
    // Skipped lines raise no error of their own, so this count is what notices a reworded row or a
    // document that did not open.
    EXPECT_EQ(rows, static_cast<int>(kMissionTableSize));
    EXPECT_EQ(MenuPainter::MachineOf(-1), M::None);
    EXPECT_EQ(MenuPainter::MachineOf(static_cast<int>(kMissionTableSize)), M::None);
}

} // namespace
} // namespace gw::test
