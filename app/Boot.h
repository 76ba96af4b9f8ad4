#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "app/Options.h"

namespace gw {

// The folder this program's file lies in, symlinks resolved (an installed program finds its
// assets and its window module from there); "." when the system cannot say.
std::filesystem::path ProgramFolder();

// What every run does before its first frame: find the assets, read the build settings and the
// build order, choose the data directory and open the saved keys.
struct Boot {
    std::filesystem::path assets;
    std::filesystem::path dataDir;
    int firstScene = 0;

    // Checks everything that can be checked without writing anything. Returns the exit code to end
    // with (2 usage, 3 bad data), or 0 to go on; `error` carries the message.
    int Prepare(const Options& options, std::string& error);
    // Opens the saved keys and applies the run's options to the game state; `keysOpen` runs once
    // the saved keys are open, before the first scene loads (a replay sets its keys there).
    void Start(const Options& options, const std::function<void()>& keysOpen = {});
};

} // namespace gw
