#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/render/WindowRun.h"

namespace gw::test {
namespace {

struct Region {
    int x0 = 0, y0 = 0, x1 = 1280, y1 = 720; // at 1280 x 720
};

struct Expect {
    const char* what;
    std::function<bool(const Rgb&)> match;
    long atLeast;
    Region where = {};
    long atMost = -1; // -1: no upper bound
};

bool Grass(const Rgb& p) {
    return Hue(p, 70, 150, 0.25f, 0.25f);
}
bool SafetyYellow(const Rgb& p) {
    return Hue(p, 40, 65, 0.7f, 0.55f);
}
bool ForkliftOrange(const Rgb& p) {
    return Hue(p, 18, 32, 0.7f, 0.6f);
}
bool BedGrey(const Rgb& p) {
    return p.saturation() < 0.12f && p.value() > 0.3f && p.value() < 0.75f;
}
// Grass out of the sun: the shadow a machine or a prop throws on the ground.
bool ShadedGrass(const Rgb& p) {
    return Hue(p, 80, 160, 0.2f, 0.0f) && p.value() < 0.45f;
}
bool Snow(const Rgb& p) {
    return p.value() > 0.85f && p.saturation() < 0.12f;
}
bool LooseEarth(const Rgb& p) {
    return Hue(p, 15, 40, 0.3f, 0.25f) && p.value() < 0.75f;
}

long CountIn(const Picture& picture, const Expect& e) {
    long n = 0;
    for (int y = std::max(e.where.y0, 0); y < std::min(e.where.y1, picture.height()); ++y)
        for (int x = std::max(e.where.x0, 0); x < std::min(e.where.x1, picture.width()); ++x)
            n += e.match(picture.At(x, y));
    return n;
}

struct Screen {
    const char* name;
    std::vector<const char*> args;
    std::vector<Expect> colours;
    // Pixels (at 1280 x 720) that must look a certain way, with what they show.
    std::vector<std::tuple<int, int, const char*, std::function<bool(const Rgb&)>>> spots;
    // A script that brings the moment about, and the moment.
    const char* script = nullptr;
    double seconds = 3.0;
};

// The dump truck of mission 11 set down side on to the route once its goal objects are out: the
// coins lie ahead on either side of its bed, the gate with its ring to the left.
constexpr const char* kBesideTheCoins = "at 3.6 click MissionCanvas/Briefing/PlayButton\n"
                                        "at 5.5 place Truck 58 10 -106 90\n";
// Mission 17's excavator swung to its left, boom and stick down, curling its bucket in the grass.
constexpr const char* kDigBeside = "pref set Tank1 18\n"
                                   "at 1.0 axis \"Mouse X\" -1\n"
                                   "at 1.0 axis \"Joystick Move X\" -1\n"
                                   "at 1.8167 axis \"Mouse X\" 0\n"
                                   "at 1.8167 axis \"Joystick Move X\" 0\n"
                                   "at 1.84 axis \"Mouse Y\" -1\n"
                                   "at 2.34 axis \"Mouse Y\" 0\n"
                                   "at 2.36 axis \"Joystick Move Y\" 1\n"
                                   "at 3.36 axis \"Joystick Move Y\" 0\n"
                                   "at 3.38 axis Horizontal -1\n"
                                   "at 3.88 axis Horizontal 0\n";
// Mission 17's first load as its scenario digs it, tipped out over the truck's bed.
constexpr const char* kTipIntoTheBed = "pref set Tank1 18\n"
                                       "at 0.9917 axis \"Joystick Move Y\" 1\n"
                                       "at 1.1583 axis \"Joystick Move Y\" 0\n"
                                       "at 1.1750 axis Horizontal -1\n"
                                       "at 1.3417 axis Horizontal 0\n"
                                       "at 1.3583 axis \"Joystick Move Y\" -1\n"
                                       "at 2.2750 axis \"Joystick Move Y\" 0\n"
                                       "at 2.2917 axis \"Mouse X\" 1\n"
                                       "at 2.2917 axis \"Joystick Move X\" 1\n"
                                       "at 3.1083 axis \"Mouse X\" 0\n"
                                       "at 3.1083 axis \"Joystick Move X\" 0\n"
                                       "at 3.1250 axis \"Mouse Y\" -1\n"
                                       "at 3.3583 axis \"Mouse Y\" 0\n"
                                       "at 3.3750 axis Horizontal 1\n";

// Mission 21's excavator swung half round, digging the grass behind it with boom and arm right
// down and the bucket curling for four seconds, then raised and swung back to the front: the
// hole lies between the camera and the machine, in plain view.
constexpr const char* kDigBehind = "pref set Tank1 22\n"
                                   "at 3.6 click MissionCanvas/Briefing/PlayButton\n"
                                   "at 3.7 click MissionCanvas/StartHint/HintOk\n"
                                   "at 4.0 axis \"Mouse X\" -1\n"
                                   "at 4.0 axis \"Joystick Move X\" -1\n"
                                   "at 6.0 axis \"Mouse X\" 0\n"
                                   "at 6.0 axis \"Joystick Move X\" 0\n"
                                   "at 6.0167 axis \"Mouse Y\" -1\n"
                                   "at 6.0167 axis \"Joystick Move Y\" 1\n"
                                   "at 6.35 axis \"Mouse Y\" 0\n"
                                   "at 6.35 axis \"Joystick Move Y\" 0\n"
                                   "at 6.3667 axis Horizontal -1\n"
                                   "at 10.3667 axis Horizontal 0\n"
                                   "at 10.4 axis \"Mouse Y\" 1\n"
                                   "at 10.4 axis \"Joystick Move Y\" -1\n"
                                   "at 11.4 axis \"Mouse Y\" 0\n"
                                   "at 11.4 axis \"Joystick Move Y\" 0\n"
                                   "at 11.42 axis \"Mouse X\" 1\n"
                                   "at 11.42 axis \"Joystick Move X\" 1\n"
                                   "at 13.42 axis \"Mouse X\" 0\n"
                                   "at 13.42 axis \"Joystick Move X\" 0\n";
// Mission 17's excavator driven forward for two and a half seconds, its tracks over the grass
// between the camera and where it stops.
constexpr const char* kDriveAhead = "pref set Tank1 18\n"
                                    "at 3.6 click MissionCanvas/Briefing/PlayButton\n"
                                    "at 3.7 click MissionCanvas/StartHint/HintOk\n"
                                    "at 4.0 click Canvas/ModeButtons/VKTUIbtn\n"
                                    "at 4.1 axis Throttle 1\n"
                                    "at 6.6 axis Throttle 0\n";
// Mission 17's excavator backed up for two and a half seconds, its tracks laid behind where it
// started, then the mission restarted and begun again: the camera looks over that ground.
constexpr const char* kBackUpAndRestart = "pref set Tank1 18\n"
                                          "at 3.6 click MissionCanvas/Briefing/PlayButton\n"
                                          "at 3.7 click MissionCanvas/StartHint/HintOk\n"
                                          "at 4.0 click Canvas/ModeButtons/VKTUIbtn\n"
                                          "at 4.1 axis Throttle -1\n"
                                          "at 6.6 axis Throttle 0\n"
                                          "at 6.8 click MissionCanvas/PauseButton\n"
                                          "at 7.2 click MissionCanvas/PausedPanel/RestartButton\n"
                                          "at 11.0 click MissionCanvas/Briefing/PlayButton\n"
                                          "at 11.1 click MissionCanvas/StartHint/HintOk\n";
// Packed dirt where tracks have run: a pale, dull tan.
bool PackedDirt(const Rgb& p) {
    return Hue(p, 20, 55, 0.12f, 0.35f) && p.saturation() <= 0.55f && p.value() <= 0.85f;
}
// The fresh soil of a dug hole: a dark, warm brown (the site's grass has none of it).
bool FreshSoil(const Rgb& p) {
    return Hue(p, 10, 40, 0.35f, 0.1f) && p.value() <= 0.5f;
}

bool Gold(const Rgb& p) {
    return Hue(p, 40, 60, 0.55f, 0.45f);
}
// Dust seen through: the ground behind it paler and warmer, the bed's cool grey gone tan.
bool DustOverGrass(const Rgb& p) {
    return Hue(p, 20, 110, 0.05f, 0.3f) && p.saturation() <= 0.36f && p.value() <= 0.8f;
}
bool DustOverTheBed(const Rgb& p) {
    return Hue(p, 25, 50, 0.1f, 0.3f) && p.saturation() <= 0.5f && p.value() <= 0.7f;
}

const Screen kScreens[] = {
    {"Mission17",
     {"--scene", "PlayroundView_2022", "--mission", "17"},
     {{"the terrain's grass", [](const Rgb& p) { return Hue(p, 70, 150, 0.25f, 0.25f); }, 200000},
      {"the excavator's yellow", SafetyYellow, 1500},
      {"the truck's red cab", [](const Rgb& p) { return Hue(p, 350, 8, 0.6f, 0.35f); }, 600},
      {"the truck's grey bed", BedGrey, 6000},
      {"the sky", [](const Rgb& p) { return Hue(p, 195, 230, 0.2f, 0.5f); }, 25000},
      // Hills close the horizon: hazy green between the sky and the grass, across the picture.
      {"the hills on the horizon",
       [](const Rgb& p) { return Hue(p, 90, 190, 0.12f, 0.45f) && p.saturation() < 0.45f; },
       8000,
       {0, 0, 1280, 100}},
      // Props cast shadows too: the earth heap left of the excavator, the tree behind the rock.
      {"the earth heap's shadow on the grass", ShadedGrass, 150, {380, 270, 480, 340}},
      {"the shadow at the foot of the tree by the rock", ShadedGrass, 250, {900, 190, 1000, 240}}},
     // No on-screen sticks for a player without a touch screen: notes name the keys instead.
     {{1190, 620, "grass where the right stick would be",
       [](const Rgb& p) { return Hue(p, 70, 150, 0.25f, 0.25f); }}}},
    {"Mission7",
     {"--scene", "PlayroundView_2022", "--mission", "7"},
     {{"the loader's and the excavator's yellow", SafetyYellow, 3000},
      {"the loose earth of the dig site, left of the loader", LooseEarth, 15000, {0, 380, 380, 600}},
      {"snow, not earth, right of the machines", LooseEarth, 0, {1050, 400, 1280, 480}, 200},
      // The snow lane lies in a snowfield that reads white, grass beyond it.
      {"the white snowfield right of the road", Snow, 50000, {900, 400, 1280, 700}},
      {"the grass beyond the snowfield", Grass, 15000, {0, 280, 1280, 380}}},
     {}},
    {"Mission11",
     {"--scene", "PlayroundView_2022", "--mission", "11"},
     {{"the dump truck's grey bed, ahead of the camera", BedGrey, 15000, {450, 280, 830, 470}},
      {"the red cab over the bed",
       [](const Rgb& p) { return Hue(p, 350, 8, 0.6f, 0.35f); },
       300,
       {500, 260, 780, 320}},
      {"the grass", Grass, 200000}},
     {}},
    {"Mission24",
     {"--scene", "PlayroundView_2022", "--mission", "24"},
     {{"the forklift's orange", ForkliftOrange, 1500, {450, 250, 830, 480}},
      {"the black overhead guard and mast",
       [](const Rgb& p) { return p.value() < 0.2f; },
       2500,
       {570, 280, 710, 420}},
      {"the grass", Grass, 200000}},
     {}},
    {"Mission25",
     {"--scene", "PlayroundView_2022", "--mission", "25"},
     // The flatbed carries the forklift's own model, not an orange box: its black mast and guard
     // stand over the deck; and no phantom dump truck shares the deck with it.
     {{"the carried forklift's mast and guard",
       [](const Rgb& p) { return p.value() < 0.2f; },
       600,
       {600, 255, 690, 320}},
      {"a dump truck's red on the flatbed",
       [](const Rgb& p) { return Hue(p, 350, 8, 0.6f, 0.35f); },
       0,
       {540, 180, 740, 440},
       50},
      {"the grass", Grass, 200000}},
     {}},
    // The live site behind the menu: the excavator at work and the truck it loads on grass, left
    // of the buttons; the buttons' side shaded, so their text keeps its contrast.
    {"MainMenu",
     {"--scene", "Mainmenu"},
     {{"the excavator's yellow, left of the buttons", SafetyYellow, 2000, {0, 150, 580, 620}},
      {"the truck's red cab, left of the buttons",
       [](const Rgb& p) { return Hue(p, 350, 8, 0.6f, 0.35f); },
       600,
       {0, 150, 580, 620}},
      {"the truck's grey bed", BedGrey, 1500, {0, 150, 580, 620}},
      {"the site's grass", Grass, 60000, {0, 150, 580, 720}},
      {"the sky over the hills",
       [](const Rgb& p) { return Hue(p, 195, 230, 0.1f, 0.3f); },
       3000,
       {0, 0, 1280, 150}},
      {"the shade right of the buttons",
       [](const Rgb& p) { return p.value() < 0.35f; },
       95000,
       {1060, 150, 1280, 640}},
      {"the orange buttons", [](const Rgb& p) { return Hue(p, 30, 50, 0.75f, 0.8f); }, 10000},
      {"the white title", [](const Rgb& p) { return p.value() > 0.95f && p.saturation() < 0.05f; }, 8000}},
     {}},
    // The effects: each region holds next to none of its colour with the effect turned off.
    {"CoinsAndRing",
     {"--scene", "PlayroundView_2022", "--mission", "11"},
     {{"the near coin left of the bed, gold and glowing", Gold, 300, {420, 290, 520, 370}},
      {"the coin right of the bed", Gold, 300, {790, 290, 890, 370}},
      {"the far coin on the right", Gold, 300, {1160, 290, 1260, 370}},
      {"the green ring over the gate",
       [](const Rgb& p) { return Hue(p, 110, 150, 0.6f, 0.6f); },
       200,
       {0, 170, 260, 238}}},
     {},
     kBesideTheCoins,
     7.5},
    {"DigDust",
     {"--scene", "PlayroundView_2022", "--mission", "17"},
     {{"dust where the bucket bites the grass", DustOverGrass, 500, {290, 340, 400, 430}}},
     {},
     kDigBeside,
     4.4},
    {"TipDust",
     {"--scene", "PlayroundView_2022", "--mission", "17"},
     {{"dust where the load falls into the bed", DustOverTheBed, 350, {880, 290, 960, 360}}},
     {},
     kTipIntoTheBed,
     4.0},
    {"DugHole",
     {"--scene", "PlayroundView_2022", "--mission", "21"},
     {{"fresh soil in the hole behind the excavator", FreshSoil, 400, {500, 480, 740, 600}},
      {"fresh soil in the grass beside it, never dug", FreshSoil, 0, {800, 480, 1000, 600}, 20},
      {"the grass round the hole", Grass, 15000, {500, 480, 740, 600}}},
     {},
     kDigBehind,
     14.0},
    {"PackedTracks",
     {"--scene", "PlayroundView_2022", "--mission", "17"},
     {{"packed dirt where the tracks ran", PackedDirt, 600, {540, 470, 740, 680}},
      {"packed dirt in the grass beside them, never driven", PackedDirt, 0, {300, 470, 500, 680}, 100}},
     {},
     kDriveAhead,
     7.5},
    // Put back where it started without a restart, the same run shows some 17,000 pixels of
    // packed dirt there.
    {"TracksGoOnRestart",
     {"--scene", "PlayroundView_2022", "--mission", "17"},
     {{"packed dirt where the tracks ran before the restart", PackedDirt, 0, {540, 470, 740, 680}, 100},
      {"grass there again", Grass, 30000, {540, 470, 740, 680}}},
     {},
     kBackUpAndRestart,
     12.0},
    {"Selection",
     {"--scene", "SelectionView_2022"},
     // The first tile's amber, around its number, its machine and the newest ring inside it.
     {{"the first mission's open entry", [](const Rgb& p) { return Hue(p, 30, 50, 0.75f, 0.8f); }, 4000},
      {"the locked entries, muted",
       [](const Rgb& p) { return Hue(p, 25, 55, 0.5f, 0.35f) && p.value() < 0.6f; }, 150000},
      // Light grey numbers and lock marks on the 43 locked tiles (the white title is brighter).
      {"the locked entries' numbers and locks",
       [](const Rgb& p) { return p.value() > 0.7f && p.value() < 0.86f && p.saturation() < 0.15f; }, 8000},
      {"the newest mission's marker", [](const Rgb& p) { return Hue(p, 110, 150, 0.6f, 0.6f); }, 400}},
     {}},
};

void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name;
}

class WindowScreenshotTest : public ::testing::TestWithParam<Screen> {};

TEST_P(WindowScreenshotTest, ThePictureShowsTheScreen) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    std::vector<std::string> args(GetParam().args.begin(), GetParam().args.end());
    args.push_back("--seconds " + std::to_string(GetParam().seconds));
    if (GetParam().script) {
        const auto script = dir.path() / "moment.gws";
        std::ofstream(script) << GetParam().script;
        args.push_back("--script '" + script.string() + "'");
    }
    std::string command;
    ASSERT_TRUE(RunInWindow(dir, "1280x720", args, command)) << command << " failed";

    const Picture picture((dir.path() / "shot.png").string());
    ASSERT_EQ(picture.width(), 1280);
    ASSERT_EQ(picture.height(), 720);
    // A blank or cleared picture has one or two colours; flat menus still have dozens.
    EXPECT_GT(picture.DistinctColours(), 40u) << "the picture is (nearly) blank";
    for (const Expect& e : GetParam().colours) {
        const long n = CountIn(picture, e);
        EXPECT_GE(n, e.atLeast) << "too little of " << e.what;
        if (e.atMost >= 0) {
            EXPECT_LE(n, e.atMost) << "too much of " << e.what;
        }
    }
    for (const auto& [x, y, what, match] : GetParam().spots) {
        const Rgb p = picture.At(x, y);
        EXPECT_TRUE(match(p)) << what << " is not at (" << x << ", " << y << "): " << p.r << " " << p.g << " "
                              << p.b;
    }
}

// The benchmark times the frames it was asked for, after the warm-up, says so on one line and
// quits by itself, at every quality.
TEST(WindowBenchmark, PrintsItsFiguresAndExits) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    for (const char* quality : {"low", "high"}) {
        TempDir dir;
        const std::string out = (dir.path() / "out.txt").string();
        const std::string command =
            "xvfb-run -a -s '-screen 0 800x600x24' env SDL_AUDIODRIVER=dummy '" +
            std::string(GROUNDWORKS_BINARY) +
            "' --scene PlayroundView_2022 --mission 17 --window 800x600 --vsync off --benchmark 12"
            " --quality " +
            quality + " --data-dir '" + (dir.path() / "data").string() + "' > '" + out + "' 2>/dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << " failed";
        std::FILE* f = std::fopen(out.c_str(), "r");
        ASSERT_NE(f, nullptr);
        char line[256] = {};
        std::string text;
        while (std::fgets(line, sizeof line, f))
            text += line;
        std::fclose(f);
        EXPECT_NE(text.find("benchmark: 800x600, frames 12, median "), std::string::npos) << text;
        EXPECT_NE(text.find(" ms per frame, "), std::string::npos) << text;
        EXPECT_NE(text.find(" draw calls per frame (at most "), std::string::npos) << text;
        EXPECT_EQ(text.find(" 0 draw calls"), std::string::npos) << "the view was drawn: " << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowScreenshotTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gw::test
