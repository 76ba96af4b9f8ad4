#pragma once
#include <optional>

#include "app/Options.h"
#include "app/Replay.h"
#include "app/Script.h"

namespace gw {

// Runs the game in a window (the scene, its interface, the controls and sound) until it quits.
// A script given with --script plays in it as in a headless run. The exit code: 0, 2 when the
// window cannot be opened (the message says how to run headless), 3 on bad scene data.
int RunWindow(const Options& options, std::optional<ScriptPlayer> script, RunTape tape = {});

} // namespace gw
