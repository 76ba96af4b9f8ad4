/*
 * Turns a command line into one run of the game, in a window or headless. Options come first, then
 * the window module, the named files, and the script or replay that becomes a ScriptPlayer; only
 * then is Boot prepared and started. A failure on the way to Boot's start goes to standard error
 * and ends the process with a non-zero code. Whichever runner is chosen gets the recorder and the
 * replay's durations through one RunTape that points into main's own locals. Afterwards the
 * recording is finished and kept replays are pruned.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/AdNetworkSetup.h"
#include "app/Boot.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "app/Script.h"
#include "app/WindowModule.h"
#include "engine/core/SharedLibrary.h"
#include "engine/core/TextFile.h"

using namespace gw;

namespace {
// One line, as every usage error is; --help prints the full list of options.
int Usage(const std::string& message) {
    std::fprintf(stderr, "groundworks: %s (groundworks --help lists the options)\n", message.c_str());
    return 2;
}

// Where groundworks-window.so is: beside this program in a build tree, in lib/groundworks/ of an
// installed one.
std::filesystem::path WindowModulePath() {
    const std::filesystem::path here = ProgramFolder();
    // With an error_code, exists() does not throw; a failed lookup simply falls through to the
    // installed path, which is returned unchecked.
    std::error_code failed;
    if (std::filesystem::exists(here / kWindowModuleFile, failed)) return here / kWindowModuleFile;
    return (here / GROUNDWORKS_INSTALLED_WINDOW_MODULE / kWindowModuleFile).lexically_normal();
}

// The window runner's entry; null, with the reason, when there is none.
WindowModuleEntry* OpenWindowModule(std::string& error) {
    // The entry points into this library, so the object is static; a local one would be gone
    // before main made the call.
    static SharedLibrary module(WindowModulePath());
    WindowModuleEntry* entry = nullptr;
    if (!module.Bind(entry, kWindowModuleEntry))
        error = module.error().empty() ? std::string(kWindowModuleEntry) + " is missing" : module.error();
    return entry;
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
    // Stays null for a headless run, and that is what picks the runner at the end.
    WindowModuleEntry* runWindow = nullptr;
    if (!options->headless) {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        // A variable set to empty text counts as unset, and either one is enough.
        if ((!display || !*display) && (!wayland || !*wayland)) {
            std::fprintf(stderr, "groundworks needs a display for its window; to play without one run "
                                 "./run --headless [--script FILE] [--seconds S]\n");
            return 2;
        }
        runWindow = OpenWindowModule(error);
        if (!runWindow) {
            std::fprintf(stderr, "groundworks: this build has no window runner (%s); run ./run --headless\n",
                         error.c_str());
            return 2;
        }
    }

    // A file named on the command line that cannot be read is a usage error, whatever it holds.
    for (const std::filesystem::path* file :
         {&options->script, &options->replay, &options->settings, &options->adsNetwork})
        if (!file->empty() && !CheckReadableFile(*file, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }

    // Comes before any script is loaded, since parsing checks each line as a command and "ad" is a
    // verb from outside the player.
    RegisterAdScriptVerb();
    if (!options->script.empty() && !options->replay.empty())
        return Usage("--script and --replay do not go together");
    std::optional<ScriptPlayer> player;
    std::optional<Replay> replay;
    std::optional<TempFolder> replayData;
    if (!options->replay.empty()) {
        replay = Replay::Load(options->replay, error);
        if (!replay || !replay->ApplyTo(*options, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        // A replay starts from its own saved keys, never from (or over) the player's.
        if (options->dataDir.empty()) {
            // Moved into the outer optional so that the folder object lives until main returns,
            // not just to the end of this if.
            if (auto folder = TempFolder::Make(error)) replayData.emplace(std::move(*folder));
            if (!replayData) {
                std::fprintf(stderr, "groundworks: %s\n", error.c_str());
                return 2;
            }
            options->dataDir = replayData->path();
        }
        // Only the script is moved out; the replay is still needed for Mismatch, SetStartKeys and
        // the durations.
        player.emplace(std::move(replay->script), options->replay.string());
    } else if (!options->script.empty()) {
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
    // A mismatch is only reported, and the replay still plays.
    if (replay)
        if (const std::string line = replay->Mismatch(); !line.empty())
            std::fprintf(stderr, "%s\n", line.c_str());
    std::optional<ReplayRecorder> recorder;
    if (!options->record.empty()) {
        if (auto r = ReplayRecorder::Open(options->record, *options, error)) recorder.emplace(std::move(*r));
        if (!recorder) return Usage(error);
    }
    bool keptReplay = false;
    // The replay's start keys are set before the recorder starts. Failing to open an automatic
    // recording just leaves the run unrecorded, while a failing --record has already ended it
    // above.
    boot.Start(*options, [&] {
        if (replay) replay->SetStartKeys();
        if (!recorder && KeepsReplay(*options)) {
            if (auto r = ReplayRecorder::Open(NextKeptReplay(boot.dataDir), *options, error))
                recorder.emplace(std::move(*r));
            keptReplay = recorder.has_value();
        }
        if (recorder) recorder->Start();
    });
    RunTape tape{recorder ? &*recorder : nullptr, replay ? &replay->durations : nullptr};
    int code = 0;
    if (runWindow)
        code = runWindow(&*options, &player, &tape);
    else
        code = RunHeadless(*options, std::move(player), tape);
    if (recorder) recorder->Finish();
    // Only a replay kept automatically by this run leads to pruning; a --record file does not.
    if (keptReplay) PruneReplays(boot.dataDir / "replays", kKeptReplays, kKeptReplayBytes);
    return code;
}
