#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Script.h"

namespace gw {

class World;

// A recorded run, as written by --record and read by --replay: a header (the format, the build
// it came from, the options that shaped the run), the saved keys as they stood at the start,
// then frame by frame what the game was told from outside, in the script's own commands, and
// each frame's duration.
//
//   replay 1
//   game 1.0.0
//   scenes 5c0f9a3e1b2d4c6f
//   run --scene PlayroundView_2022 --mission 17 --fps 60
//   pref set Tank1 18              (saved keys at the start)
//   frames 59                      (59 frames of 1/fps with nothing told)
//   frame                          (one frame of 1/fps; the lines below run in its input step)
//   key Return down
//   frame 0.016712                 (a frame of that many seconds, as a window measured it)
//   end
struct Replay {
    static constexpr int kFormat = 1;

    std::string game;                     // the game's version when it was recorded
    std::string scenes;                   // the hash of the scene files it was recorded with
    std::vector<std::string> run;         // the options that shape the run
    std::vector<ScriptCommand> startKeys; // "pref set" lines for the saved keys at the start
    std::vector<double> durations;        // one per frame
    Script script;                        // the frame's commands, by frame

    // Reads a replay; a damaged file (truncated, a bad number, an unknown command) gives nothing and
    // a message naming the line.
    static std::optional<Replay> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<Replay> Parse(const std::string& text, const std::string& name, std::string& error);

    // Applies the replay's run options over the command line's (and gives the frames of the run's
    // own 1/fps their length); false with a message when they are not valid options.
    bool ApplyTo(Options& options, std::string& error);
    // Empty when this build is the one it was recorded with, else the line that says how it differs.
    std::string Mismatch() const;
    // Sets the saved keys it started with.
    void SetStartKeys() const;
};

// This build's version and the hash of its scene files (set once the build order is read).
std::string GameVersion();
std::string ScenesHash();

// Writes a replay while the run goes. Only the input step is listened to: what the game writes
// to Input by itself is its own doing and comes back on replay by itself.
class ReplayRecorder {
  public:
    // Nothing when the file cannot be written (the message says why).
    static std::optional<ReplayRecorder> Open(const std::filesystem::path& file, const Options& options,
                                              std::string& error);
    ReplayRecorder(ReplayRecorder&& other) noexcept;
    ReplayRecorder& operator=(ReplayRecorder&&) = delete;
    ~ReplayRecorder();

    // The header and the saved keys as they are now (call once they are open, before the first scene).
    void Start();
    // Listens to the input step of `world` (call after the runner set its onInput) and to `script`.
    void Hook(World& world, ScriptPlayer* script);
    // A frame of this many seconds begins (call before World::Frame).
    void Frame(double seconds);
    // Writes the rest and closes the file.
    void Finish();
    const std::filesystem::path& file() const { return file_; }

  private:
    ReplayRecorder(std::FILE* out, std::filesystem::path file, std::vector<std::string> run, double step);
    void Line(const std::string& line);
    void FlushIdle();

    std::FILE* out_ = nullptr;
    std::filesystem::path file_;
    std::vector<std::string> run_;
    double step_;
    long long idle_ = 0; // frames of the default step with nothing told, not yet written
    bool frameOpen_ = false;
    double frameSeconds_ = 0.0;
};

// What a runner does about replays: feeds a recorder, plays recorded frame durations, or both.
struct RunTape {
    ReplayRecorder* recorder = nullptr;
    const std::vector<double>* durations = nullptr; // set when replaying: the frames to run
};

// A window replay's clock: each frame plays when its recorded duration, over the speed, has
// passed since the one before; paused, none play. Times are seconds on any steady clock.
class ReplayPace {
  public:
    double speed() const { return speed_; }
    bool paused() const { return paused_; }
    void SetSpeed(double speed, double now);
    void TogglePause(double now);
    // How long to wait from `now` before the next frame may play.
    double Wait(double now) const { return paused_ ? 0.0 : std::max(0.0, due_ - now); }
    // A frame of `seconds` of game time was played at `now`.
    void Played(double seconds, double now);

  private:
    double speed_ = 1.0;
    bool paused_ = false;
    double due_ = 0.0;
};

// The window keeps the replays of its last few runs in <data dir>/replays, so "send us your last
// replay" works after a surprise; the saved key turns it off (0).
inline constexpr const char* kKeepReplaysKey = "gw.window.keepReplays";
inline constexpr size_t kKeptReplays = 5;
inline constexpr std::uintmax_t kKeptReplayBytes = 64ull << 20;
// Whether this run keeps its replay: a window run of the game itself (not a replay, screenshot or
// benchmark) with the switch on. Reads the saved keys, so they must be open.
bool KeepsReplay(const Options& options);
// The file the next kept replay goes to: replays/replay-NNNNNN.gwr, numbered on from the newest.
std::filesystem::path NextKeptReplay(const std::filesystem::path& dataDir);
// Deletes the oldest kept replays until at most `count` files and `bytes` bytes remain (the newest
// always stays).
void PruneReplays(const std::filesystem::path& folder, size_t count, std::uintmax_t bytes);

// A folder of its own under the system's temporary folder, removed with everything in it when
// it goes.
class TempFolder {
  public:
    static std::optional<TempFolder> Make(std::string& error);
    TempFolder(TempFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    TempFolder& operator=(TempFolder&&) = delete;
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }

  private:
    explicit TempFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

} // namespace gw
