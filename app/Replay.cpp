/*
 * Writes a run down as text and reads it back to be played again. ReplayRecorder puts out a
 * header, the saved keys, the frames with the commands that fell in them, and "end"; Replay::Parse
 * turns that into durations, start keys and a script indexed by frame, so the two must agree on
 * the format. ApplyTo has to run before the durations are used. The rest paces playback, names and
 * prunes kept replays, and manages a temporary folder.
 */
#include "app/Replay.h"

#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextFile.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"

namespace gw {
namespace {

// The whole text must be a number: "0.5s" stops at the s and fails. The test !(v >= 0.0) also
// turns away NaN.
std::optional<double> Seconds(const std::string& text) {
    double v = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size() || !(v >= 0.0) || v > 1e6) return std::nullopt;
    return v;
}

// The shortest text that reads back as the same double.
std::string SecondsText(double v) {
    char buffer[40];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc{} ? std::string(buffer, end) : "0";
}

// 64-bit FNV-1a. Passing an earlier result as hash carries on from it, so several strings can be
// hashed as one. The product wraps, as unsigned arithmetic does.
std::uint64_t Fnv(const std::string& bytes, std::uint64_t hash = 0xcbf29ce484222325ull) {
    for (unsigned char c : bytes)
        hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

// The options a replay carries: those that shape what the game does, not how it is shown.
std::vector<std::string> RunOptions(const Options& o) {
    // Replay::ApplyTo copies back this same set, so an option added here has to be added there
    // too.
    std::vector<std::string> run;
    if (!o.scene.empty()) run.insert(run.end(), {"--scene", o.scene});
    if (o.mission) run.insert(run.end(), {"--mission", std::to_string(*o.mission)});
    run.insert(run.end(), {"--fps", std::to_string(o.fps)});
    if (!o.settings.empty()) run.insert(run.end(), {"--settings", o.settings.string()});
    if (!o.adsNetwork.empty()) run.insert(run.end(), {"--ads-network", o.adsNetwork.string()});
    if (o.offline) run.emplace_back("--offline");
    if (o.memoryMb) run.insert(run.end(), {"--memory-mb", std::to_string(*o.memoryMb)});
    return run;
}

std::string Words(const std::vector<std::string>& words) {
    std::vector<ScriptWord> w;
    for (const auto& s : words)
        w.push_back({s, false});
    return Script::Format(w);
}

} // namespace

std::string GameVersion() {
    return GROUNDWORKS_VERSION;
}

// Runs one hash through each scene's name and file text in build order, so reordering the scenes
// changes it too. A file that cannot be read counts as empty text.
std::string ScenesHash() {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const BuildScene& scene : SceneManager::buildScenes()) {
        std::string ignored;
        hash = Fnv(scene.name, hash);
        hash = Fnv(ReadTextFile(scene.file, ignored).value_or(""), hash);
    }
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// --- reading -------------------------------------------------------------------------------------

std::optional<Replay> Replay::Load(const std::filesystem::path& file, std::string& error) {
    const auto text = ReadTextFile(file, error);
    if (!text) return std::nullopt;
    return Parse(*text, file.string(), error);
}

// One pass over the lines. frame stays -1 until the first frame line and then holds the latest
// frame's index, which decides whether a command is a start key or part of the script.
std::optional<Replay> Replay::Parse(const std::string& text, const std::string& name, std::string& error) {
    Replay replay;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool header = false, ended = false;
    long long frame = -1; // the frame the lines below belong to
    auto fail = [&](const std::string& why) {
        error = name + ":" + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        std::vector<ScriptWord> w;
        std::string problem;
        // Header and frame lines first; everything else is a script command.
        const std::string first = line.substr(0, line.find(' '));
        const bool own = first == "replay" || first == "game" || first == "scenes" || first == "run" ||
                         first == "frame" || first == "frames" || first == "end";
        if (own) {
            std::istringstream words(line);
            std::string word;
            while (words >> word)
                w.push_back({word, false});
        } else if (!Script::ParseCommand(line, w, problem)) {
            return fail(problem);
        }
        // A line that yields no words is skipped before the checks below, so it may stand ahead of
        // the header or after "end".
        if (w.empty()) continue;
        const std::string& verb = w[0].text;
        if (ended) return fail("nothing may follow \"end\"");
        if (!header) {
            if (verb != "replay" || w.size() != 2) return fail("not a replay (it starts with \"replay 1\")");
            if (w[1].text != std::to_string(kFormat))
                return fail("replay format " + w[1].text + " is not known here");
            header = true;
        } else if (verb == "game" || verb == "scenes") {
            if (w.size() != 2) return fail("usage: " + verb + " TEXT");
            (verb == "game" ? replay.game : replay.scenes) = w[1].text;
        } else if (verb == "run") {
            if (frame >= 0) return fail("\"run\" belongs before the first frame");
            for (size_t i = 1; i < w.size(); ++i)
                replay.run.push_back(w[i].text);
        } else if (verb == "frame") {
            if (w.size() > 2) return fail("usage: frame [SECONDS]");
            // Seconds() returns no negative number, so this mark cannot be mistaken for a recorded
            // length.
            std::optional<double> s = -1.0; // the run's 1/fps, filled in by ApplyTo
            if (w.size() == 2 && !(s = Seconds(w[1].text))) return fail("bad number \"" + w[1].text + "\"");
            replay.durations.push_back(*s);
            ++frame;
        } else if (verb == "frames") {
            if (w.size() < 2 || w.size() > 3) return fail("usage: frames COUNT [SECONDS]");
            const auto n = detail::ParseInteger(w[1].text);
            if (!n || *n < 1 || *n > 100000000) return fail("bad number \"" + w[1].text + "\"");
            std::optional<double> s = -1.0;
            if (w.size() == 3 && !(s = Seconds(w[2].text))) return fail("bad number \"" + w[2].text + "\"");
            // After "frame" and "frames 3" there are four durations and frame is 3, so a command
            // on the next line belongs to the last of the four.
            replay.durations.insert(replay.durations.end(), static_cast<size_t>(*n), *s);
            frame += *n;
        } else if (verb == "end") {
            if (w.size() != 1) return fail("usage: end");
            ended = true;
        } else if (frame < 0) {
            if (verb != "pref" || w.size() < 2 || w[1].text != "set")
                return fail("before the first frame only the saved keys (pref set KEY VALUE) may come");
            replay.startKeys.push_back({number, 0.0, -1, std::move(w)});
        } else {
            replay.script.Add({number, 0.0, frame, std::move(w)});
        }
    }
    if (!header) return fail("not a replay (it is empty)");
    // A file cut short (a crash, a copy that stopped) has lost its last frames.
    if (!ended) return fail("the replay stops here without its \"end\" line: the file is cut short");
    return replay;
}

// Parses the run line as a command line of its own, then copies only the options a replay carries;
// the data folder and window options stay the player's. Copied values replace the player's even
// where the recording left them unset.
bool Replay::ApplyTo(Options& options, std::string& error) {
    std::vector<std::string> words{"groundworks"};
    words.insert(words.end(), run.begin(), run.end());
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    auto recorded = Options::Parse(static_cast<int>(argv.size()), argv.data(), error);
    if (!recorded) {
        error = "the replay's run line: " + error;
        return false;
    }
    options.scene = recorded->scene;
    options.mission = recorded->mission;
    options.fps = recorded->fps;
    options.settings = recorded->settings;
    options.adsNetwork = recorded->adsNetwork;
    options.offline = recorded->offline;
    options.memoryMb = recorded->memoryMb;
    // Needs options.fps from above: at 60, a marked frame becomes 1.0 / 60, the same step the
    // recorder compared against.
    for (double& d : durations)
        if (d < 0.0) d = 1.0 / options.fps;
    return true;
}

std::string Replay::Mismatch() const {
    std::string differs;
    if (game != GameVersion()) differs = "game " + game + ", this is " + GameVersion();
    if (scenes != ScenesHash()) {
        if (!differs.empty()) differs += "; ";
        differs += "scene files " + scenes + ", these are " + ScenesHash();
    }
    if (differs.empty()) return {};
    return "groundworks: this replay was recorded with another build (" + differs +
           "); it plays, but may not end alike";
}

// The quotes carry the type: ReplayRecorder::Start writes strings quoted and integers bare, so a
// string "5" comes back as a string.
void Replay::SetStartKeys() const {
    for (const ScriptCommand& c : startKeys) {
        if (c.words[3].quoted)
            PlayerPrefs::SetString(c.words[2].text, c.words[3].text);
        else
            PlayerPrefs::SetInt(c.words[2].text, static_cast<int>(*detail::ParseInteger(c.words[3].text)));
    }
}

// --- writing -------------------------------------------------------------------------------------

std::optional<ReplayRecorder> ReplayRecorder::Open(const std::filesystem::path& file, const Options& options,
                                                   std::string& error) {
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out) {
        error = "--record: cannot write " + file.string();
        return std::nullopt;
    }
    // The same 1.0 / fps that RunHeadless computes, so Frame can compare lengths exactly.
    return ReplayRecorder(out, file, RunOptions(options), 1.0 / options.fps);
}

ReplayRecorder::ReplayRecorder(std::FILE* out, std::filesystem::path file, std::vector<std::string> run,
                               double step)
    : out_(out), file_(std::move(file)), run_(std::move(run)), step_(step) {}

// The source gives up its file, so its destructor writes nothing. Move a recorder only before
// Hook, whose callbacks keep its address.
ReplayRecorder::ReplayRecorder(ReplayRecorder&& o) noexcept
    : out_(std::exchange(o.out_, nullptr)), file_(std::move(o.file_)), run_(std::move(o.run_)),
      step_(o.step_), idle_(o.idle_), frameOpen_(o.frameOpen_), frameSeconds_(o.frameSeconds_) {}

ReplayRecorder::~ReplayRecorder() {
    Finish();
}

// Call it with the saved keys open and before the first frame: Parse takes pref lines as start
// keys only ahead of the first frame line.
void ReplayRecorder::Start() {
    std::fprintf(out_, "# A Groundworks replay: play it with groundworks --replay FILE [--headless]\n");
    std::fprintf(out_, "replay %d\ngame %s\nscenes %s\nrun %s\n", Replay::kFormat, GameVersion().c_str(),
                 ScenesHash().c_str(), Words(run_).c_str());
    for (const auto& [key, value] : PlayerPrefs::Entries()) {
        std::vector<ScriptWord> w{{"pref", false}, {"set", false}, {key, false}};
        if (const int* n = std::get_if<int>(&value))
            w.push_back({std::to_string(*n), false});
        else
            w.push_back({std::get<std::string>(value), true});
        std::fprintf(out_, "%s\n", Script::Format(w).c_str());
    }
}

// Wraps the onInput the world already has, so that must be set first; one assigned later would
// drop the recording. The recorder must outlive these callbacks.
void ReplayRecorder::Hook(World& world, ScriptPlayer* script) {
    if (script) script->onRun = [this](const std::vector<ScriptWord>& w) { Line(Script::Format(w)); };
    auto step = std::move(world.onInput);
    world.onInput = [this, step = std::move(step)] {
        Input::SetRecorder([this](const std::string& line) { Line(line); });
        if (step) step();
        Input::SetRecorder(nullptr);
    };
}

void ReplayRecorder::FlushIdle() {
    if (idle_ == 1) std::fprintf(out_, "frame\n");
    if (idle_ > 1) std::fprintf(out_, "frames %lld\n", idle_);
    idle_ = 0;
}

// Works one frame behind, because a frame's line depends on whether commands follow it. Three
// silent frames of normal length and a command in the fourth give "frames 3", "frame", then the
// command.
void ReplayRecorder::Frame(double seconds) {
    if (!out_) return;
    if (frameOpen_) {
        // The frame before told nothing.
        if (frameSeconds_ == step_) {
            ++idle_;
        } else {
            FlushIdle();
            std::fprintf(out_, "frame %s\n", SecondsText(frameSeconds_).c_str());
        }
    }
    frameOpen_ = true;
    frameSeconds_ = seconds;
}

// The first line told in a frame writes the frame's own line ahead of it; clearing frameOpen_ lets
// later lines of that frame follow directly.
void ReplayRecorder::Line(const std::string& line) {
    if (!out_) return;
    if (frameOpen_) {
        FlushIdle();
        if (frameSeconds_ == step_)
            std::fprintf(out_, "frame\n");
        else
            std::fprintf(out_, "frame %s\n", SecondsText(frameSeconds_).c_str());
        frameOpen_ = false;
    }
    std::fprintf(out_, "%s\n", line.c_str());
}

// Calling it again does nothing, which lets the destructor call it after an explicit Finish.
void ReplayRecorder::Finish() {
    if (!out_) return;
    // Settles the last frame if it was silent. The 0.0 opens a frame that is not written, as the
    // next line closes it.
    Frame(0.0);
    frameOpen_ = false;
    FlushIdle();
    std::fprintf(out_, "end\n");
    std::fclose(out_);
    out_ = nullptr;
}

// Starting over from now drops time owed at the old speed. The speed must not be zero, since
// Played divides by it.
void ReplayPace::SetSpeed(double speed, double now) {
    speed_ = speed;
    due_ = now;
}

void ReplayPace::TogglePause(double now) {
    paused_ = !paused_;
    due_ = now;
}

// At speed 2 a frame of 0.02 s moves due_ on by 0.01. With due_ at 10 and now at 11, counting
// starts from 10.75.
void ReplayPace::Played(double seconds, double now) {
    // A slow machine falls behind a little, never by more than a quarter second it then rushes.
    due_ = std::max(due_, now - 0.25) + seconds / speed_;
}

// The saved key is read last, so the keys must be open by then. A missing key counts as 1: replays
// are kept by default.
bool KeepsReplay(const Options& options) {
    return !options.headless && options.replay.empty() && options.screenshot.empty() &&
           options.benchmarkFrames == 0 && PlayerPrefs::GetInt(kKeepReplaysKey, 1) != 0;
}

// Goes one past the highest number found, so gaps left by pruning are not filled. A missing or
// empty folder gives replay-000001.gwr.
std::filesystem::path NextKeptReplay(const std::filesystem::path& dataDir) {
    const auto folder = dataDir / "replays";
    long long newest = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("replay-", 0) == 0)
            if (auto n = detail::ParseInteger(name.substr(7))) newest = std::max(newest, *n);
    }
    char name[40];
    std::snprintf(name, sizeof name, "replay-%06lld.gwr", newest + 1);
    return folder / name;
}

// Deletes the oldest first until both limits hold, but the newest file stays even if it alone is
// over bytes. With five small files and a count of 3, two go.
void PruneReplays(const std::filesystem::path& folder, size_t count, std::uintmax_t bytes) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && entry.path().extension() == ".gwr") files.push_back(entry.path());
    // Their names carry a running number, so name order is age order.
    std::sort(files.begin(), files.end());
    std::uintmax_t total = 0;
    for (const auto& f : files)
        total += std::filesystem::file_size(f, error);
    for (size_t i = 0; i + 1 < files.size() && (files.size() - i > count || total > bytes); ++i) {
        total -= std::filesystem::file_size(files[i], error);
        std::filesystem::remove(files[i], error);
    }
}

} // namespace gw

namespace gw {

std::optional<TempFolder> TempFolder::Make(std::string& error) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "groundworks-replay-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern then holds the real folder's name.
    if (ec || !mkdtemp(pattern.data())) {
        error = "cannot make a temporary data folder for the replay";
        return std::nullopt;
    }
    return TempFolder(pattern);
}

// Deletes the folder with all its contents; the error_code form reports a failure without
// throwing. An empty path means there is no folder to delete.
TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

} // namespace gw
