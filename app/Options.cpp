#include "app/Options.h"

#include <cstdlib>

#include "engine/core/TypeRegistry.h"

namespace gw {

const char* Options::Usage() {
    return "usage: groundworks [--headless] [--scene NAME|INDEX] [--mission N] [--script FILE] [--seconds S]\n"
           "                  [--fps N] [--data-dir DIR] [--settings FILE] [--ads-network FILE]\n"
           "                  [--offline] [--memory-mb N]\n"
           "                  [--window WxH] [--fullscreen] [--screenshot FILE] [--vsync on|off]\n"
           "                  [--benchmark FRAMES] [--quality low|medium|high]\n";
}

std::optional<Options> Options::Parse(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        auto integer = [&](int min, int max) -> std::optional<int> {
            auto v = value();
            if (!v) return std::nullopt;
            auto n = detail::ParseInteger(*v);
            if (!n || *n < min || *n > max) {
                error = arg + ": bad number \"" + *v + "\"";
                return std::nullopt;
            }
            return static_cast<int>(*n);
        };
        auto path = [&](std::filesystem::path& out) {
            auto v = value();
            if (v) out = *v;
            return v.has_value();
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--scene") {
            auto v = value();
            if (!v) return std::nullopt;
            o.scene = *v;
        } else if (arg == "--mission") {
            auto n = integer(0, 43);
            if (!n) return std::nullopt;
            o.mission = *n;
        } else if (arg == "--script") {
            if (!path(o.script)) return std::nullopt;
        } else if (arg == "--seconds") {
            auto v = value();
            if (!v) return std::nullopt;
            auto s = detail::ParseFloat(*v);
            if (!s || *s < 0) {
                error = arg + ": bad number \"" + *v + "\"";
                return std::nullopt;
            }
            o.seconds = *s;
        } else if (arg == "--fps") {
            auto n = integer(1, 1000);
            if (!n) return std::nullopt;
            o.fps = *n;
        } else if (arg == "--data-dir") {
            if (!path(o.dataDir)) return std::nullopt;
        } else if (arg == "--settings") {
            if (!path(o.settings)) return std::nullopt;
        } else if (arg == "--ads-network") {
            if (!path(o.adsNetwork)) return std::nullopt;
        } else if (arg == "--offline") {
            o.offline = true;
        } else if (arg == "--memory-mb") {
            auto n = integer(0, 1 << 30);
            if (!n) return std::nullopt;
            o.memoryMb = *n;
        } else if (arg == "--window") {
            auto v = value();
            if (!v) return std::nullopt;
            const size_t x = v->find('x');
            auto w = x == std::string::npos ? std::nullopt : detail::ParseInteger(v->substr(0, x));
            auto h = x == std::string::npos ? std::nullopt : detail::ParseInteger(v->substr(x + 1));
            if (!w || !h || *w < 64 || *h < 64 || *w > 16384 || *h > 16384) {
                error = arg + ": expected WIDTHxHEIGHT, got \"" + *v + "\"";
                return std::nullopt;
            }
            o.windowWidth = static_cast<int>(*w);
            o.windowHeight = static_cast<int>(*h);
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--screenshot") {
            if (!path(o.screenshot)) return std::nullopt;
        } else if (arg == "--vsync") {
            auto v = value();
            if (!v) return std::nullopt;
            if (*v != "on" && *v != "off") {
                error = arg + ": expected on or off";
                return std::nullopt;
            }
            o.vsync = *v == "on";
        } else if (arg == "--benchmark") {
            auto n = integer(1, 1000000);
            if (!n) return std::nullopt;
            o.benchmarkFrames = *n;
        } else if (arg == "--quality") {
            auto v = value();
            if (!v) return std::nullopt;
            if (*v != "low" && *v != "medium" && *v != "high") {
                error = arg + ": expected low, medium or high";
                return std::nullopt;
            }
            o.quality = *v;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    return o;
}

} // namespace gw
