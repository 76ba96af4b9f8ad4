/*
 * Runs the game binary on a virtual X display and turns what it leaves behind into values a test
 * can assert on. RunInWindow blocks until the program ends; after that Lines and GameLog read its
 * text and Picture loads the screenshot, all from the same TempDir, which must still exist then.
 * Picture hands its pixels as Rgb to predicates, which can be built on Hue.
 */
#pragma once
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "tests/support/TempDir.h"

namespace gw::test {

struct Rgb {
    float r, g, b;
    // Hue in degrees, saturation and value, 0..1.
    float hue() const {
        const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
        if (d <= 0.0f) return 0.0f;
        float h =
            mx == r ? std::fmod((g - b) / d, 6.0f) : (mx == g ? (b - r) / d + 2.0f : (r - g) / d + 4.0f);
        h *= 60.0f;
        // With red largest and blue above green the angle comes out negative: r 1, g 0, b 0.5
        // gives -0.5, then -30, returned as 330.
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
        // A file that cannot be loaded leaves a 0 x 0 picture without pixels: Count gives 0 and At
        // must not be called.
        if (!loaded) return;
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(loaded);
        width_ = rgb->w;
        height_ = rgb->h;
        const auto* bytes = static_cast<const Uint8*>(rgb->pixels);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                // Rows lie pitch bytes apart, which can exceed width * 3, so the padding is
                // skipped and pixels_ is packed row by row, as At expects.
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
            seen.insert((static_cast<int>(p.r * 31) << 10) | (static_cast<int>(p.g * 31) << 5) |
                        static_cast<int>(p.b * 31));
        return seen.size();
    }

  private:
    int width_ = 0, height_ = 0;
    std::vector<Rgb> pixels_;
};

inline bool Hue(const Rgb& p, float from, float to, float minSaturation, float minValue) {
    const float h = p.hue();
    // A range whose start is above its end wraps through 0: 350 to 8 accepts 355 and 5 but not
    // 180. Greys report hue 0, so only minSaturation keeps them out of such a range.
    const bool inHue = from <= to ? (h >= from && h <= to) : (h >= from || h <= to);
    return inHue && p.saturation() >= minSaturation && p.value() >= minValue;
}

// The real program in a window under Xvfb (a screen of `screen`, "1280x720"), with `args`, its
// data in dir/data, its output in dir/out.txt and, with `shot`, a screenshot at --seconds in
// dir/shot.png (the clock then steps 1/fps a frame); whether it ran and ended well.
inline bool RunInWindow(const TempDir& dir, const std::string& screen, const std::vector<std::string>& args,
                        std::string& command, bool shot = true) {
    command = "xvfb-run -a -s '-screen 0 " + screen + "x24' env SDL_AUDIODRIVER=dummy '" +
              std::string(GROUNDWORKS_BINARY) + "' --window " + screen;
    // Arguments reach the shell unquoted, so one element may hold a flag and its value, and
    // callers quote paths themselves.
    for (const std::string& a : args)
        command += " " + a;
    if (shot) command += " --screenshot '" + (dir.path() / "shot.png").string() + "'";
    command += " --data-dir '" + (dir.path() / "data").string() + "'";
    command += " > '" + (dir.path() / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // The exit code means something only after a normal exit, so that is tested first.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline bool HaveXvfb() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

// The lines a window run logged.
inline std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline std::vector<std::string> GameLog(const TempDir& dir) {
    return Lines(dir.path() / "data" / "game.log");
}

} // namespace gw::test
