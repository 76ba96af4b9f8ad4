#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace gw::test {
namespace {

struct Rgb {
    float r, g, b;
    // Hue in degrees, saturation and value, 0..1.
    float hue() const {
        const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
        if (d <= 0.0f) return 0.0f;
        float h = mx == r ? std::fmod((g - b) / d, 6.0f) : (mx == g ? (b - r) / d + 2.0f : (r - g) / d + 4.0f);
        h *= 60.0f;
        return h < 0.0f ? h + 360.0f : h;
    }
    float saturation() const {
        const float mx = std::max({r, g, b});
        return mx > 0.0f ? (mx - std::min({r, g, b})) / mx : 0.0f;
    }
    float value() const { return std::max({r, g, b}); }
};

// A screenshot read back as plain pixels.
class Picture {
public:
    explicit Picture(const std::string& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return;
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(loaded);
        width_ = rgb->w;
        height_ = rgb->h;
        const auto* bytes = static_cast<const Uint8*>(rgb->pixels);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const Uint8* p = bytes + y * rgb->pitch + x * 3;
                pixels_.push_back({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f});
            }
        SDL_FreeSurface(rgb);
    }
    int width() const { return width_; }
    int height() const { return height_; }
    Rgb At(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }
    long Count(const std::function<bool(const Rgb&)>& match) const {
        return std::count_if(pixels_.begin(), pixels_.end(), match);
    }
    // Colours told apart at 5 bits a channel.
    size_t DistinctColours() const {
        std::set<int> seen;
        for (const Rgb& p : pixels_)
            seen.insert((static_cast<int>(p.r * 31) << 10) | (static_cast<int>(p.g * 31) << 5) | static_cast<int>(p.b * 31));
        return seen.size();
    }

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgb> pixels_;
};

bool Hue(const Rgb& p, float from, float to, float minSaturation, float minValue) {
    const float h = p.hue();
    const bool inHue = from <= to ? (h >= from && h <= to) : (h >= from || h <= to);
    return inHue && p.saturation() >= minSaturation && p.value() >= minValue;
}

struct Expect {
    const char* what;
    std::function<bool(const Rgb&)> match;
    long atLeast;
};

struct Screen {
    const char* name;
    std::vector<const char*> args;
    std::vector<Expect> colours;
    // Pixels (at 1280 x 720) that must look a certain way, with what they show.
    std::vector<std::tuple<int, int, const char*, std::function<bool(const Rgb&)>>> spots;
};


const Screen kScreens[] = {
    {"Mission17",
     {"--scene", "PlayroundView_2022", "--mission", "17"},
     {{"the terrain's grass", [](const Rgb& p) { return Hue(p, 70, 150, 0.25f, 0.25f); }, 200000},
      {"the excavator's yellow", [](const Rgb& p) { return Hue(p, 45, 65, 0.7f, 0.6f); }, 1500},
      {"the truck's red cab", [](const Rgb& p) { return Hue(p, 350, 8, 0.6f, 0.35f); }, 600},
      {"the truck's grey bed", [](const Rgb& p) { return p.saturation() < 0.12f && p.value() > 0.3f && p.value() < 0.75f; },
       6000},
      {"the sky", [](const Rgb& p) { return Hue(p, 195, 230, 0.2f, 0.5f); }, 50000}},
     // No on-screen sticks for a player without a touch screen: notes name the keys instead.
     {{1190, 620, "grass where the right stick would be", [](const Rgb& p) { return Hue(p, 70, 150, 0.25f, 0.25f); }}}},
    {"MainMenu",
     {"--scene", "Mainmenu"},
     {{"the backdrop", [](const Rgb& p) { return p.value() < 0.2f && p.value() > 0.1f; }, 500000},
      {"the orange buttons", [](const Rgb& p) { return Hue(p, 30, 50, 0.75f, 0.8f); }, 10000},
      {"the white title", [](const Rgb& p) { return p.value() > 0.95f && p.saturation() < 0.05f; }, 8000}},
     {}},
    {"Selection",
     {"--scene", "SelectionView_2022"},
     {{"the first mission's open entry", [](const Rgb& p) { return Hue(p, 30, 50, 0.75f, 0.8f); }, 5000},
      {"the locked entries", [](const Rgb& p) { return Hue(p, 25, 55, 0.5f, 0.1f) && p.value() < 0.35f; }, 150000},
      {"the newest mission's marker", [](const Rgb& p) { return Hue(p, 110, 150, 0.6f, 0.6f); }, 400}},
     {}},
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

class WindowScreenshotTest : public ::testing::TestWithParam<Screen> {};

TEST_P(WindowScreenshotTest, ThePictureShowsTheScreen) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const std::string shot = (dir.path() / "shot.png").string();
    std::string command = "xvfb-run -a -s '-screen 0 1280x720x24' env SDL_AUDIODRIVER=dummy '" +
                          std::string(GROUNDWORKS_BINARY) + "'";
    for (const char* a : GetParam().args) command += std::string(" ") + a;
    command += " --screenshot '" + shot + "' --seconds 3 --data-dir '" + (dir.path() / "data").string() + "'";
    command += " > '" + (dir.path() / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << " failed";

    const Picture picture(shot);
    ASSERT_EQ(picture.width(), 1280);
    ASSERT_EQ(picture.height(), 720);
    // A blank or cleared picture has one or two colours; flat menus still have dozens.
    EXPECT_GT(picture.DistinctColours(), 40u) << "the picture is (nearly) blank";
    for (const Expect& e : GetParam().colours)
        EXPECT_GE(picture.Count(e.match), e.atLeast) << "too little of " << e.what;
    for (const auto& [x, y, what, match] : GetParam().spots) {
        const Rgb p = picture.At(x, y);
        EXPECT_TRUE(match(p)) << what << " is not at (" << x << ", " << y << "): " << p.r << " " << p.g << " " << p.b;
    }
}

// The benchmark times the frames it was asked for, after the warm-up, says so on one line and
// quits by itself, at every quality.
TEST(WindowBenchmark, PrintsItsFiguresAndExits) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    for (const char* quality : {"low", "high"}) {
        TempDir dir;
        const std::string out = (dir.path() / "out.txt").string();
        const std::string command = "xvfb-run -a -s '-screen 0 800x600x24' env SDL_AUDIODRIVER=dummy '" +
                                    std::string(GROUNDWORKS_BINARY) +
                                    "' --scene PlayroundView_2022 --mission 17 --window 800x600 --vsync off --benchmark 12"
                                    " --quality " + quality + " --data-dir '" + (dir.path() / "data").string() +
                                    "' > '" + out + "' 2>/dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << " failed";
        std::FILE* f = std::fopen(out.c_str(), "r");
        ASSERT_NE(f, nullptr);
        char line[256] = {};
        std::string text;
        while (std::fgets(line, sizeof line, f)) text += line;
        std::fclose(f);
        EXPECT_NE(text.find("benchmark: 800x600, frames 12, median "), std::string::npos) << text;
        EXPECT_NE(text.find(" ms per frame\n"), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowScreenshotTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gw::test
