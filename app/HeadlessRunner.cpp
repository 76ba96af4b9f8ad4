#include "app/HeadlessRunner.h"

#include <cstdio>

#include "app/GameWorld.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace gw {

int RunHeadless(const Options& options, std::optional<ScriptPlayer> script, RunTape tape) {
    GameWorld game;
    World& world = game.world();
    int exitCode = 0;
    SceneManager::onFatalError = [&](const std::string& message) {
        std::fprintf(stderr, "%s\n", message.c_str());
        exitCode = 3;
        Application::Quit();
    };
    // After bad scene data the run is over; nothing more of the script may run or print.
    if (script)
        world.onInput = [&] {
            if (exitCode == 0) script->RunDue(world, Time::unscaledTimeAsDouble);
        };
    if (tape.recorder) tape.recorder->Hook(world, script ? &*script : nullptr);

    const double step = 1.0 / options.fps;
    const double limit = options.seconds.value_or(script && script->hasQuit() ? 1e300 : 60.0);
    for (long long frame = 0;; ++frame) {
        double seconds = step;
        if (tape.durations) {
            // A replay runs the frames it recorded, each as long as it was.
            if (static_cast<size_t>(frame) >= tape.durations->size()) break;
            seconds = (*tape.durations)[static_cast<size_t>(frame)];
        } else if (static_cast<double>(frame) / options.fps + kTimeEpsilon >= limit) {
            // Whole frames only: frame n starts at exactly n / fps seconds.
            break;
        }
        if (tape.recorder) tape.recorder->Frame(seconds);
        world.Frame(seconds);
        if (Application::quitRequested()) break;
    }
    std::fflush(stdout);
    if (exitCode == 3) return 3;
    game.Quit();
    std::fflush(stdout);
    if (tape.recorder) tape.recorder->Finish();
    return script && script->failed() ? 2 : 0;
}

} // namespace gw
