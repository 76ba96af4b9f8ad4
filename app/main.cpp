#include <cstdio>
#include <cstdlib>

#include "app/AdNetworkSetup.h"
#include "app/Boot.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/Script.h"
#include "engine/core/TextFile.h"
#ifdef GROUNDWORKS_WINDOW
#include "app/window/WindowRunner.h"
#endif

using namespace gw;

namespace {
// One line, as every usage error is; --help prints the full list of options.
int Usage(const std::string& message) {
    std::fprintf(stderr, "groundworks: %s (groundworks --help lists the options)\n", message.c_str());
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = Options::Parse(argc, argv, error);
    if (!options) return Usage(error);
    if (options->help) {
        std::fputs(Options::Usage(), stdout);
        return 0;
    }
    if (!options->headless) {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((!display || !*display) && (!wayland || !*wayland)) {
            std::fprintf(stderr, "groundworks needs a display for its window; to play without one run "
                                 "./run --headless [--script FILE] [--seconds S]\n");
            return 2;
        }
#ifndef GROUNDWORKS_WINDOW
        std::fprintf(stderr, "groundworks: this build has no window runner; run ./run --headless\n");
        return 2;
#endif
    }

    // A file named on the command line that cannot be read is a usage error, whatever it holds.
    for (const std::filesystem::path* file : {&options->script, &options->settings, &options->adsNetwork})
        if (!file->empty() && !CheckReadableFile(*file, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }

    RegisterAdScriptVerb();
    std::optional<ScriptPlayer> player;
    if (!options->script.empty()) {
        auto script = Script::Load(options->script, error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        player.emplace(std::move(*script), options->script.string());
    }
    Boot boot;
    if (int code = boot.Prepare(*options, error); code != 0) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return code;
    }
    if (int code = LoadAdNetworkProfile(*options, error); code != 0) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return code;
    }
    boot.Start(*options);
#ifdef GROUNDWORKS_WINDOW
    if (!options->headless) return RunWindow(*options, std::move(player));
#endif
    return RunHeadless(*options, std::move(player));
}
