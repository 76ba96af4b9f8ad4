/*
 * Holds the controls table to three things: the README's text, its own freedom from clashes, and
 * the controls and modes of loaded scenes. The first two tests need no scene and read the table
 * alone. The fixture tests load a scene and compare the table with the on-screen sticks found
 * there, or ask the probe which mode is in force. Where the mission matters, its level index is
 * set before the scene loads.
 */
#include "app/window/ControlsTable.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "app/window/ControlModeProbe.h"
#include "game/level/Control_Manager_Vorel.h"
#include "game/shell/GlobalScripts.h"
#include "kits/controls/TouchJoystick.h"
#include "tests/support/GameplayFixture.h"

namespace gw::test {
namespace {

// Two sources clash when kind, code and sign all agree, so the two directions of one axis are
// separate controls: kind 1, code 2 gives "1:2:+" for direction 1 and "1:2:-" for -1. A direction
// of zero counts as minus.
std::string Key(const ControlSource& s) {
    std::ostringstream k;
    k << static_cast<int>(s.kind) << ':' << s.code << ':' << (s.direction > 0 ? '+' : '-');
    return k.str();
}

TEST(ControlsTableTest, TheReadmeListsTheTableAsItIs) {
    std::ifstream in(std::filesystem::path(GROUNDWORKS_SOURCE_DIR) / "README.md");
    const std::string readme{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The generated section must stand in the README as one unbroken piece, so a changed space or
    // row order fails too.
    EXPECT_NE(readme.find(ControlsTable::Markdown()), std::string::npos)
        << "README.md's controls section is out of date; it should read:\n"
        << ControlsTable::Markdown();
}

// What is in force together (everywhere, the view while a machine is worked, the mode) shares
// no key. The view's gamepad controls may lie under a machine's own (an arm on the right stick):
// the machine's win, by the mapper's rule, and the view keeps its keys and shoulder buttons.
TEST(ControlsTableTest, NoControlDoesTwoThingsInTheSameMode) {
    for (int m = ControlsTable::Everywhere; m < ControlsTable::kModeCount; ++m) {
        const auto mode = static_cast<ControlsTable::Mode>(m);
        EXPECT_FALSE(ControlsTable::Of(mode).actions.empty()) << ControlsTable::Of(mode).name;
        // These two still had to be non-empty above; only the clash check passes them by.
        if (mode == ControlsTable::MachineView || mode == ControlsTable::Menus)
            continue; // checked with theirs
        std::map<std::string, std::string> used;
        for (const ControlMode* part : ControlsTable::InForce(mode)) {
            // Compared by address, so this relies on InForce pointing at the very objects that Of
            // returns.
            const bool view = part == &ControlsTable::Of(ControlsTable::MachineView);
            for (const ControlAction& a : part->actions)
                for (const auto* sources : {&a.keyboard, &a.gamepad}) {
                    if (view && sources == &a.gamepad) continue;
                    for (const ControlSource& s : *sources) {
                        // A key already present leaves the map as it was, so the message can name
                        // the action that took it first. One action listing the same source twice
                        // fails as well.
                        auto [it, fresh] = used.emplace(Key(s), a.what);
                        EXPECT_TRUE(fresh) << ControlsTable::Of(mode).name << ": \"" << a.what << "\" and \""
                                           << it->second << "\" share a control";
                    }
                }
        }
    }
}

class ControlsInTheGameTest : public GameplayFixture {};

// Whatever a phone player does with an on-screen stick, a keyboard player can do too: both
// directions of each of the stick's axes have keys in the mode that shows the stick.
TEST_F(ControlsInTheGameTest, EveryOnScreenStickAxisHasKeysBothWaysInItsMode) {
    GlobalScripts::CurrLevelIndex = 17;
    LoadScene("PlayroundView_2022");
    auto* director = Control_Manager_Vorel::instance;
    ASSERT_NE(director, nullptr);
    const std::pair<const std::vector<Ref<GameObject>>*, ControlsTable::Mode> groups[] = {
        {&director->ExcavatorObjs, ControlsTable::ExcavatorArm},
        {&director->TruckObjs, ControlsTable::TruckBed},
        {&director->LoaderObjs, ControlsTable::LoaderArm},
    };
    int sticks = 0;
    for (const auto& [group, mode] : groups) {
        // An action naming several axes covers each in its one direction, so an axis needs two
        // entries, one positive and one not, to pass below. Actions with only gamepad sources add
        // nothing.
        std::set<std::pair<std::string, bool>> keyed; // axis, positive
        for (const ControlAction& a : ControlsTable::Of(mode).actions)
            if (a.target.kind == ControlTarget::Kind::Axis && !a.keyboard.empty())
                for (const std::string& name : a.target.names)
                    keyed.insert({name, a.target.value > 0.0f});
        for (const Ref<GameObject>& member : *group) {
            if (!member) continue;
            for (const TouchJoystick* stick : member->GetComponentsInChildren<TouchJoystick>(true)) {
                ++sticks;
                for (const std::string& axis : {stick->horizontalAxis, stick->verticalAxis})
                    for (bool positive : {true, false})
                        EXPECT_TRUE(keyed.count({axis, positive}))
                            << ControlsTable::Of(mode).name << ": no key moves \"" << axis << "\" "
                            << (positive ? "up" : "down");
            }
        }
    }
    // Without this the test would pass on empty groups, having checked nothing. It counts sticks
    // over all groups together, not per machine.
    EXPECT_GE(sticks, 3);
}

// The steps build on each other in one scene, starting from the excavator before any call. A frame
// runs after each switch, before the probe looks.
TEST_F(ControlsInTheGameTest, TheModeFollowsTheDirectorsControlModes) {
    GlobalScripts::CurrLevelIndex = 17;
    LoadScene("PlayroundView_2022");
    EXPECT_EQ(ControlModeProbe::Probe(world), ControlsTable::ExcavatorArm);
    auto* director = Control_Manager_Vorel::instance;
    director->OnVkt();
    StepFrames(1);
    EXPECT_EQ(ControlModeProbe::Probe(world), ControlsTable::Driving);
    director->OnTruck();
    StepFrames(1);
    EXPECT_EQ(ControlModeProbe::Probe(world), ControlsTable::TruckBed);
    director->OnLoader();
    StepFrames(1);
    EXPECT_EQ(ControlModeProbe::Probe(world), ControlsTable::LoaderArm);
}

// The same scene as for mission 17, with no call on the director: the level index alone makes the
// difference here.
TEST_F(ControlsInTheGameTest, DrivingTheForkliftAddsItsLiftKeys) {
    GlobalScripts::CurrLevelIndex = 24;
    LoadScene("PlayroundView_2022");
    EXPECT_EQ(ControlModeProbe::Probe(world), ControlsTable::Forklift);
}

// The main menu probes as Everywhere, not as the table's Menus mode.
TEST_F(ControlsInTheGameTest, MenusHaveOnlyTheEverywhereControls) {
    LoadScene("Mainmenu");
    EXPECT_EQ(ControlModeProbe::Probe(world), ControlsTable::Everywhere);
}

} // namespace
} // namespace gw::test
