/*
 * Turns the command line into an Options value by looking each option up in one table of names and
 * readers. A reader takes its values through OptionValues, which shares Parse's position in argv,
 * so a consumed value is not seen again as an option. The first failure ends the parse with a
 * message in error. Replay::ApplyTo sends a replay's run line through the same path.
 */
#include "app/Options.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/TypeRegistry.h"

namespace gw {

const char* Options::Usage() {
    return "usage: groundworks [--headless] [--scene NAME|INDEX] [--mission N] [--script FILE] [--seconds "
           "S]\n"
           "                  [--fps N] [--data-dir DIR] [--settings FILE] [--ads-network FILE]\n"
           "                  [--offline] [--memory-mb N]\n"
           "                  [--window WxH] [--fullscreen] [--screenshot FILE] [--vsync on|off]\n"
           "                  [--benchmark FRAMES] [--quality low|medium|high]\n"
           "                  [--record FILE] [--replay FILE]\n";
}

namespace {

// The words after an option, read one at a time; each reader sets `error` when it fails.
struct OptionValues {
    int argc;
    char** argv;
    // Parse's own loop index. With "--fps 30" as words 1 and 2, text() moves it to 2 and the loop
    // goes on at 3.
    int& i;
    std::string arg;
    std::string& error;

    // Takes the next word whatever it looks like: in "--scene --offline" the scene's name is
    // "--offline".
    std::optional<std::string> text() {
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        return std::string(argv[++i]);
    }
    // Both bounds are allowed values. The range is checked before the cast, so the number fits an
    // int.
    std::optional<int> integer(int min, int max) {
        auto v = text();
        if (!v) return std::nullopt;
        auto n = detail::ParseInteger(*v);
        if (!n || *n < min || *n > max) {
            error = arg + ": bad number \"" + *v + "\"";
            return std::nullopt;
        }
        return static_cast<int>(*n);
    }
    // When the word is missing, out keeps the value it had.
    bool path(std::filesystem::path& out) {
        auto v = text();
        if (v) out = *v;
        return v.has_value();
    }
};

// The reader is a plain function pointer, so it captures nothing and works through its two
// arguments. A flag's reader returns the value of its own assignment, which is true and so also
// reports success.
struct OptionRule {
    std::string_view name;
    // Reads the option's values into the options; false on a usage error.
    bool (*read)(Options&, OptionValues&);
};

// The one table of the command line's options.
const OptionRule kOptions[] = {
    {"--headless", [](Options& o, OptionValues&) { return o.headless = true; }},
    {"--scene",
     [](Options& o, OptionValues& v) {
         auto s = v.text();
         if (s) o.scene = *s;
         return s.has_value();
     }},
    {"--mission",
     [](Options& o, OptionValues& v) {
         auto n = v.integer(0, 43);
         if (n) o.mission = *n;
         return n.has_value();
     }},
    {"--script", [](Options& o, OptionValues& v) { return v.path(o.script); }},
    {"--seconds",
     [](Options& o, OptionValues& v) {
         auto t = v.text();
         if (!t) return false;
         auto s = detail::ParseFloat(*t);
         // Zero is accepted; a headless run that is not a replay then stops before its first
         // frame.
         if (!s || *s < 0) {
             v.error = v.arg + ": bad number \"" + *t + "\"";
             return false;
         }
         o.seconds = *s;
         return true;
     }},
    {"--fps",
     [](Options& o, OptionValues& v) {
         auto n = v.integer(1, 1000);
         if (n) o.fps = *n;
         return n.has_value();
     }},
    {"--data-dir", [](Options& o, OptionValues& v) { return v.path(o.dataDir); }},
    {"--settings", [](Options& o, OptionValues& v) { return v.path(o.settings); }},
    {"--ads-network", [](Options& o, OptionValues& v) { return v.path(o.adsNetwork); }},
    {"--offline", [](Options& o, OptionValues&) { return o.offline = true; }},
    {"--memory-mb",
     [](Options& o, OptionValues& v) {
         // Zero is a value like any other here: memoryMb is optional, so Boot::Start can tell it
         // from no option at all.
         auto n = v.integer(0, 1 << 30);
         if (n) o.memoryMb = *n;
         return n.has_value();
     }},
    {"--window",
     [](Options& o, OptionValues& v) {
         auto s = v.text();
         if (!s) return false;
         // "1280x720" has its x at 4, which gives "1280" and "720". Without an x both sides stay
         // empty, because npos + 1 would wrap to 0 and read the whole word as the height.
         const size_t x = s->find('x');
         auto w = x == std::string::npos ? std::nullopt : detail::ParseInteger(s->substr(0, x));
         auto h = x == std::string::npos ? std::nullopt : detail::ParseInteger(s->substr(x + 1));
         // The tests for empty come first, since the comparisons after them dereference both
         // numbers.
         if (!w || !h || *w < 64 || *h < 64 || *w > 16384 || *h > 16384) {
             v.error = v.arg + ": expected WIDTHxHEIGHT, got \"" + *s + "\"";
             return false;
         }
         o.windowWidth = static_cast<int>(*w);
         o.windowHeight = static_cast<int>(*h);
         return true;
     }},
    {"--fullscreen", [](Options& o, OptionValues&) { return o.fullscreen = true; }},
    {"--screenshot", [](Options& o, OptionValues& v) { return v.path(o.screenshot); }},
    {"--vsync",
     [](Options& o, OptionValues& v) {
         auto s = v.text();
         if (!s) return false;
         if (*s != "on" && *s != "off") {
             v.error = v.arg + ": expected on or off";
             return false;
         }
         o.vsync = *s == "on";
         return true;
     }},
    {"--benchmark",
     [](Options& o, OptionValues& v) {
         auto n = v.integer(1, 1000000);
         if (n) o.benchmarkFrames = *n;
         return n.has_value();
     }},
    {"--quality",
     [](Options& o, OptionValues& v) {
         auto s = v.text();
         if (!s) return false;
         if (*s != "low" && *s != "medium" && *s != "high") {
             v.error = v.arg + ": expected low, medium or high";
             return false;
         }
         o.quality = *s;
         return true;
     }},
    {"--record", [](Options& o, OptionValues& v) { return v.path(o.record); }},
    {"--replay", [](Options& o, OptionValues& v) { return v.path(o.replay); }},
    {"--help", [](Options& o, OptionValues&) { return o.help = true; }},
    {"-h", [](Options& o, OptionValues&) { return o.help = true; }},
};

} // namespace

// Starts at word 1 because word 0 is the program's name. An option given twice keeps its last
// value, since the readers simply assign.
std::optional<Options> Options::Parse(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        OptionValues values{argc, argv, i, argv[i], error};
        const OptionRule* rule = nullptr;
        for (const OptionRule& r : kOptions)
            if (values.arg == r.name) rule = &r;
        if (!rule) {
            error = "unknown option " + values.arg;
            return std::nullopt;
        }
        // The reader has already put its message in error.
        if (!rule->read(o, values)) return std::nullopt;
    }
    return o;
}

} // namespace gw
