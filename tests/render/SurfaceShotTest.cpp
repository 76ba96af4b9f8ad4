#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/render/WindowRun.h"

namespace gw::test {
namespace {

// Under Xvfb, mission 24 (the forklift by the site board): the left button held down over the
// board through the driving camera leaves black marks where it was pressed, and the board stays
// white round them, at both window sizes.
struct BoardShot {
    const char* screen;
    std::vector<std::pair<int, int>> presses; // pixels from the top left
    std::pair<int, int> clean;                // a spot on the board away from them
};

const BoardShot kBoardShots[] = {
    {"1280x720", {{1140, 315}, {1080, 330}}, {1180, 345}},
    {"800x600", {{772, 262}}, {772, 235}},
};

class BoardPaintShot : public ::testing::TestWithParam<BoardShot> {};

TEST_P(BoardPaintShot, PressingOnTheBoardLeavesAMarkOnIt) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const BoardShot& shot = GetParam();
    const int height = std::stoi(std::string(shot.screen).substr(std::string(shot.screen).find('x') + 1));
    TempDir dir;
    std::ofstream script(dir.path() / "paint.gws");
    double at = 2.0;
    for (const auto& [x, y] : shot.presses) {
        // The script's mouse is measured from the bottom left, as the game's is.
        script << "at " << at << " mouse " << x << " " << height - y << "\n"
               << "at " << at << " key \"mouse 0\" down\n"
               << "at " << at + 0.1 << " key \"mouse 0\" up\n";
        at += 0.2;
    }
    script.close();
    std::string command;
    ASSERT_TRUE(RunInWindow(dir, shot.screen,
                            {"--scene PlayroundView_2022", "--mission 24", "--seconds 3",
                             "--script '" + (dir.path() / "paint.gws").string() + "'"},
                            command))
        << command << " failed";
    const Picture picture((dir.path() / "shot.png").string());
    for (const auto& [x, y] : shot.presses) {
        // A mark is a square of texels with its corner where the button went down.
        float darkest = 1.0f;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx)
                darkest = std::min(darkest, picture.At(x + dx, y + dy).value());
        EXPECT_LT(darkest, 0.25f) << "no mark by (" << x << ", " << y << ")";
    }
    const Rgb board = picture.At(shot.clean.first, shot.clean.second);
    EXPECT_TRUE(board.value() > 0.5f && board.saturation() < 0.15f)
        << "the board is not white at (" << shot.clean.first << ", " << shot.clean.second << "): " << board.r
        << " " << board.g << " " << board.b;
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardPaintShot, ::testing::ValuesIn(kBoardShots),
                         [](const auto& info) { return "At" + std::string(info.param.screen); });

} // namespace
} // namespace gw::test
