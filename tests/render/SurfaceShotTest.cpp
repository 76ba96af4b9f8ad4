#include <algorithm>
#include <cmath>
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

// Under Xvfb, mission 17: two frames a fifth of a second apart while the excavator drives
// forward. The camera keeps up, so its undercarriage hardly changes on screen, but the pads on
// the back of both tracks have moved on (with the pads' scroll held still, about 1% of those
// pixels change).
TEST(TrackScrollShot, TheTracksRunWhileTheExcavatorDrives) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    std::ofstream(dir.path() / "drive.gws") << "at 3.6 click MissionCanvas/Briefing/PlayButton\n"
                                               "at 4 click Canvas/ModeButtons/VKTUIbtn\n"
                                               "at 4.2 call AutoDriver AutoDriver.Go 0 -10\n";
    std::vector<Picture> frames;
    for (const char* seconds : {"5.5", "5.7"}) {
        std::string command;
        ASSERT_TRUE(
            RunInWindow(dir, "1280x720",
                        {"--scene PlayroundView_2022", "--mission 17", std::string("--seconds ") + seconds,
                         "--script '" + (dir.path() / "drive.gws").string() + "'"},
                        command))
            << command << " failed";
        frames.emplace_back((dir.path() / "shot.png").string());
    }
    struct Area {
        const char* what;
        int x0, y0, x1, y1;
        float least, most; // share of its pixels that changed
    };
    const Area areas[] = {
        {"the left track's pads", 562, 445, 598, 485, 0.15f, 1.0f},
        {"the right track's pads", 682, 445, 718, 485, 0.1f, 1.0f},
        {"the undercarriage", 600, 400, 700, 450, 0.0f, 0.05f},
    };
    for (const Area& a : areas) {
        int changed = 0;
        for (int y = a.y0; y < a.y1; ++y)
            for (int x = a.x0; x < a.x1; ++x) {
                const Rgb p = frames[0].At(x, y), q = frames[1].At(x, y);
                changed +=
                    std::max({std::fabs(p.r - q.r), std::fabs(p.g - q.g), std::fabs(p.b - q.b)}) > 0.06f;
            }
        const float share = static_cast<float>(changed) / static_cast<float>((a.x1 - a.x0) * (a.y1 - a.y0));
        EXPECT_GE(share, a.least) << a.what << " did not move";
        EXPECT_LE(share, a.most) << a.what << " changed too much: the camera did not keep up";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardPaintShot, ::testing::ValuesIn(kBoardShots),
                         [](const auto& info) { return "At" + std::string(info.param.screen); });

} // namespace
} // namespace gw::test
