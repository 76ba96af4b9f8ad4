/*
 * Builds the window game, opens it and plays it to its exit code; a nonzero code from opening is
 * reported on stderr and returned without playing.
 */
#include "app/window/WindowRunner.h"

#include <cstdio>

#include "app/window/WindowGame.h"

namespace gw {

int RunWindow(const Options& options, std::optional<ScriptPlayer> script, RunTape tape) {
    WindowGame game(options, std::move(script), tape);
    std::string error;
    if (int code = game.Open(error); code != 0) {
        std::fprintf(stderr,
                     "groundworks: cannot open the window (%s); to play without one run ./run --headless\n",
                     error.c_str());
        return code;
    }
    return game.Run();
}

} // namespace gw
