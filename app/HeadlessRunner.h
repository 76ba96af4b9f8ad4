#pragma once
#include <optional>

#include "app/Options.h"
#include "app/Replay.h"
#include "app/Script.h"

namespace gw {

// Runs the game with no window, audio device or GPU on a simulated clock: every frame advances
// unscaled time by exactly 1/fps (or, replaying, by the recorded frame's duration), so the same
// inputs give the same output.
int RunHeadless(const Options& options, std::optional<ScriptPlayer> script, RunTape tape = {});

} // namespace gw
