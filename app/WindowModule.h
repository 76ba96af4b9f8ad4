#pragma once
#include <optional>

#include "app/Options.h"
#include "app/Replay.h"
#include "app/Script.h"

namespace gw {

// The window runner lives in a module of its own, groundworks-window.so next to the program, so
// that a headless run never loads the window, sound and graphics libraries it links. The program
// opens it only for a window run and calls its one entry point, which runs RunWindow.
inline constexpr const char* kWindowModuleFile = "groundworks-window.so";
inline constexpr const char* kWindowModuleEntry = "groundworks_run_window";
using WindowModuleEntry = int(const Options* options, std::optional<ScriptPlayer>* script,
                              const RunTape* tape);

} // namespace gw
