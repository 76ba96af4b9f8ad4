#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace gw {

// The command line. Unknown options and bad values are usage errors (exit code 2).
struct Options {
    bool headless = false;
    std::string scene; // name or build index; empty: build index 0
    std::optional<int> mission;
    std::filesystem::path script;
    std::optional<double> seconds;
    int fps = 60;
    std::filesystem::path dataDir;
    std::filesystem::path settings;
    std::filesystem::path adsNetwork;
    bool offline = false;
    std::optional<int> memoryMb;
    // Window runs.
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    std::filesystem::path screenshot;
    bool vsync = true;
    // Frames to time and report, then exit; 0: play normally.
    int benchmarkFrames = 0;
    // low, medium or high; empty: the saved setting.
    std::string quality;
    // Replays: write this run down, or play one back.
    std::filesystem::path record;
    std::filesystem::path replay;
    bool help = false;

    // Returns nothing and a message on a usage error.
    static std::optional<Options> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};

} // namespace gw
