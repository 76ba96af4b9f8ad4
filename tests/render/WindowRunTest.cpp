#include <algorithm>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/render/WindowRun.h"

namespace gw::test {
namespace {

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct SettingsCase {
    const char* name;
    std::vector<std::string> args;
    const char* script;
    const char* shown; // what the script's print says is on screen when the button is pressed
};

const SettingsCase kSettingsCases[] = {
    {"MainMenu",
     {"--scene Mainmenu", "--seconds 1.5"},
     "at 1 print active MenuCanvas/MainButtons\nat 1 click MenuCanvas/MainButtons/SettingsButton\n",
     "active MenuCanvas/MainButtons = true"},
    {"PausePanel",
     {"--scene PlayroundView_2022", "--mission 17", "--seconds 6.7"},
     "at 4 click MissionCanvas/Briefing/PlayButton\nat 6 click MissionCanvas/PauseButton\n"
     "at 6.5 print active MissionCanvas/PausedPanel\nat 6.5 click MissionCanvas/PausedPanel/SettingsButton\n",
     "active MissionCanvas/PausedPanel = true"},
};

void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsFromTheScreensTest : public ::testing::TestWithParam<SettingsCase> {};

// The window adds its SETTINGS button to the main menu's column and to the pause panel's; a
// press opens the settings screen.
TEST_P(SettingsFromTheScreensTest, TheSettingsButtonOpensTheSettingsScreen) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    auto args = GetParam().args;
    args.push_back("--script '" + dir.Write("play.gws", GetParam().script).string() + "'");
    std::string command;
    ASSERT_TRUE(RunInWindow(dir, "1280x720", args, command)) << command;
    EXPECT_TRUE(Has(Lines(dir.path() / "out.txt"), GetParam().shown));
    EXPECT_TRUE(Has(GameLog(dir), "Settings: opened"));
    // The screen is drawn over the game: the dark window of the settings covers the middle.
    const Picture picture((dir.path() / "shot.png").string());
    EXPECT_GT(picture.Count([](const Rgb& p) { return p.value() < 0.08f; }), 300000) << "no settings window";
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsFromTheScreensTest, ::testing::ValuesIn(kSettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// MORE GAMES opens the studio's page in the browser; the window says so in game.log (and on
// screen), so the button does not seem to do nothing where no browser comes up.
TEST(WebPageButtonTest, MoreGamesNamesThePageItOpens) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const std::string script =
        dir.Write("more.gws", "at 1 click MenuCanvas/MainButtons/MoreGamesButton\n").string();
    std::string command;
    ASSERT_TRUE(RunInWindow(
        dir, "1280x720", {"--scene Mainmenu", "--seconds 1.5", "--script '" + script + "'"}, command, false))
        << command;
    const auto log = GameLog(dir);
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.rfind("Open URL: http", 0) == 0;
    })) << "no page named";
}

// With the frame-rate display on, the window shows the rate in its corner and logs it once a
// second of real time.
TEST(FrameRateDisplayTest, TheRateIsShownAndLoggedOnceASecond) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const std::string script = dir.Write("fps.gws", "at 0 pref set gw.window.framerate 1\n").string();
    std::string command;
    ASSERT_TRUE(RunInWindow(
        dir, "1280x720", {"--scene Mainmenu", "--seconds 3.6", "--script '" + script + "'"}, command, false))
        << command;
    const std::regex rate("Frame rate: ([0-9]+) fps");
    int lines = 0;
    for (const std::string& line : GameLog(dir)) {
        std::smatch m;
        if (!std::regex_match(line, m, rate)) continue;
        ++lines;
        EXPECT_GT(std::stoi(m[1]), 0) << line;
    }
    EXPECT_GE(lines, 2) << "once a second for over three seconds";
    EXPECT_LE(lines, 4);

    TempDir shot;
    const std::string again = shot.Write("fps.gws", "at 0 pref set gw.window.framerate 1\n").string();
    ASSERT_TRUE(RunInWindow(shot, "1280x720",
                            {"--scene Mainmenu", "--seconds 1.5", "--script '" + again + "'"}, command))
        << command;
    const Picture picture((shot.path() / "shot.png").string());
    long green = 0;
    for (int y = 680; y < 710; ++y)
        for (int x = 1170; x < 1270; ++x)
            green += Hue(picture.At(x, y), 100, 140, 0.3f, 0.7f) ? 1 : 0;
    EXPECT_GT(green, 40) << "the rate's figures in the lower right corner";
}

} // namespace
} // namespace gw::test
