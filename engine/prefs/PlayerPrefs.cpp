#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PrefsDatabase.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <unordered_map>
#include <utility>

namespace gw {
namespace {

namespace fs = std::filesystem;

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
// Transparent lookup: reading a key never builds a std::string.
using KeyCache = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;

constexpr auto kRetryEvery = std::chrono::seconds(1);
constexpr int kCloseAttempts = 3;

// Keys may be touched from any thread; one lock keeps the memory copy and the file in step.
std::mutex& Guard() {
    static std::mutex guard;
    return guard;
}

KeyCache& Keys() {
    static KeyCache keys;
    return keys;
}

// Everything about the file behind the keys. Keys whose newest value has not reached the file
// are pending: they are written again on the next write and at Close.
struct Store {
    fs::path file;
    std::unique_ptr<PrefsDatabase> database;
    std::set<std::string, std::less<>> pending;
    std::optional<std::string> problem; // why progress cannot be saved, while it cannot
    bool told = false;                  // the player hears about it once a run
    std::chrono::steady_clock::time_point lastTry;
};

Store& TheStore() {
    static Store store;
    return store;
}

void ToStandardError(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

PlayerPrefs::MessageSink& Messages() {
    static PlayerPrefs::MessageSink sink = ToStandardError;
    return sink;
}

void Say(const std::string& line) {
    if (Messages()) Messages()(line);
}

// A leftover WAL or journal would be replayed into the fresh file, so they travel with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path UnusedAsideName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    fs::path candidate = base;
    std::error_code ignored;
    for (int n = 2; fs::exists(candidate, ignored); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

fs::path WithSuffix(fs::path file, const char* suffix) {
    file += suffix;
    return file;
}

// Moves the file and its companions to a timestamped name next to it; returns that name.
fs::path MoveAside(const fs::path& file, std::error_code& error) {
    const fs::path aside = UnusedAsideName(file);
    fs::rename(file, aside, error);
    if (error) return {};
    for (const char* suffix : kCompanionSuffixes) {
        fs::rename(WithSuffix(file, suffix), WithSuffix(aside, suffix), error);
        if (error && error != std::errc::no_such_file_or_directory) return {};
    }
    error.clear();
    return aside;
}

std::string FolderOf(const fs::path& file) {
    return file.parent_path().empty() ? std::string(".") : file.parent_path().string();
}

// Remembers why nothing reaches the disk and tells the player the first time in a run.
void CannotSave(const std::string& reason) {
    Store& store = TheStore();
    store.problem = "Progress cannot be saved in " + FolderOf(store.file) + " (" + reason + ")";
    if (store.told) return;
    store.told = true;
    Say(*store.problem + "; it is kept and saving is tried again on every change and at quit");
}

void LoadEntries(PrefsDatabase::Opened& opened) {
    for (const std::string& note : opened.notes)
        Say(note);
    for (auto& [key, value] : opened.entries)
        Keys().insert_or_assign(std::move(key), std::move(value));
}

// A store that cannot be written may still be read: a read-only data folder shows the player's
// progress, and their new progress waits in memory.
void OpenForReadingOnly(const fs::path& file, const std::string& reason) {
    PrefsDatabase::Opened readable = PrefsDatabase::ReadOnly(file);
    if (readable.status == PrefsDatabase::Status::Ready) LoadEntries(readable);
    CannotSave(reason);
}

// Every key held in memory, to be written again.
void MarkEverythingPending() {
    for (const auto& entry : Keys())
        TheStore().pending.insert(entry.first);
}

struct Afresh {
    fs::path aside;            // where the damaged file went; empty when it could not be moved
    std::size_t recovered = 0; // keys read back from it
    bool saved = false;        // the fresh store holds every key and takes writes
};

// A damaged store, met at opening or at a write: the file goes aside, and a fresh store gets what
// of it can still be read together with every key this run holds (the run's values are newer, so
// they win). Whatever could not be written stays pending.
Afresh StartAfresh(const std::string& damage) {
    Store& store = TheStore();
    store.database.reset();
    Afresh afresh;
    std::error_code error;
    afresh.aside = MoveAside(store.file, error);
    if (error) {
        MarkEverythingPending();
        CannotSave(damage + ", and moving it aside failed: " + error.message());
        return afresh;
    }
    PrefEntries salvaged = PrefsDatabase::Salvage(afresh.aside);
    afresh.recovered = salvaged.size();
    for (auto& [key, value] : salvaged)
        Keys().try_emplace(std::move(key), std::move(value));
    PrefsDatabase::Opened opened = PrefsDatabase::Open(store.file);
    if (opened.status != PrefsDatabase::Status::Ready) {
        MarkEverythingPending();
        CannotSave(opened.error);
        return afresh;
    }
    for (auto& [key, value] : opened.entries) // another copy of the game may have been first
        Keys().try_emplace(std::move(key), std::move(value));
    const PrefEntries everything(Keys().begin(), Keys().end());
    std::string written;
    if (!opened.database->Write(everything, written)) {
        MarkEverythingPending();
        CannotSave(written);
        return afresh;
    }
    store.database = std::move(opened.database);
    store.pending.clear();
    store.problem.reset();
    afresh.saved = true;
    return afresh;
}

bool OpenLocked(const fs::path& file) {
    Store& store = TheStore();
    store.file = file;
    std::error_code error;
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), error);
    if (error) {
        CannotSave(error.message());
        return false;
    }
    PrefsDatabase::Opened opened = PrefsDatabase::Open(file);
    if (opened.status == PrefsDatabase::Status::Unreadable) {
        const Afresh afresh = StartAfresh(opened.error);
        if (!afresh.aside.empty())
            Say("Saved settings were unreadable and were moved to " + afresh.aside.filename().string() +
                "; " + std::to_string(afresh.recovered) +
                (afresh.recovered == 1 ? " key was" : " keys were") + " recovered");
        return afresh.saved;
    }
    if (opened.status != PrefsDatabase::Status::Ready) {
        OpenForReadingOnly(file, opened.error);
        return false;
    }
    LoadEntries(opened);
    store.database = std::move(opened.database);
    return store.database != nullptr;
}

// Damage the checks at opening could not see (the file changed under the game, or was damaged
// while the store had to be opened again): the run's keys must not wait for a store that can
// never take them.
bool SaveAfreshAfterDamage(const std::string& damage) {
    const Afresh afresh = StartAfresh(damage);
    if (!afresh.aside.empty())
        Say("Saved settings were found damaged while saving and were moved to " +
            afresh.aside.filename().string() +
            (afresh.saved ? "; all " + std::to_string(Keys().size()) + " keys of this run were saved afresh"
                          : ""));
    return afresh.saved;
}

// Writes every pending key in one transaction. A store that could not be opened for writing is
// opened again first, so a folder made writable again starts saving without a restart.
bool Flush() {
    Store& store = TheStore();
    if (store.pending.empty() || store.file.empty()) return true;
    store.lastTry = std::chrono::steady_clock::now();
    std::string error;
    if (!store.database) {
        PrefsDatabase::Opened opened = PrefsDatabase::Open(store.file);
        if (opened.status == PrefsDatabase::Status::Unreadable) return SaveAfreshAfterDamage(opened.error);
        if (opened.status != PrefsDatabase::Status::Ready) {
            CannotSave(opened.error);
            return false;
        }
        store.database = std::move(opened.database);
    }
    PrefEntries entries;
    for (const std::string& key : store.pending)
        entries.emplace_back(key, Keys().find(key)->second);
    bool damaged = false;
    if (!store.database->Write(entries, error, &damaged)) {
        if (damaged) return SaveAfreshAfterDamage(error);
        CannotSave(error);
        return false;
    }
    store.pending.clear();
    store.problem.reset();
    return true;
}

void Forget() {
    Store& store = TheStore();
    store.database.reset();
    store.pending.clear();
    store.problem.reset();
    store.file.clear();
    store.told = false;
    Keys().clear();
}

template <typename T> T Read(std::string_view key, T defaultValue) {
    std::lock_guard lock(Guard());
    const auto found = Keys().find(key);
    if (found == Keys().end()) return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void Put(std::string_view key, PrefValue value) {
    std::lock_guard lock(Guard());
    Store& store = TheStore();
    auto found = Keys().find(key);
    const bool unchanged = found != Keys().end() && found->second == value;
    // Game code often stores the same value every frame; a sync per frame would stall it. While a
    // value waits for the disk, the same value asks again, at most once a second.
    if (unchanged &&
        (store.pending.empty() || std::chrono::steady_clock::now() - store.lastTry < kRetryEvery))
        return;
    if (!unchanged) {
        if (found != Keys().end())
            found->second = std::move(value);
        else
            Keys().emplace(std::string(key), std::move(value));
    }
    if (store.file.empty()) return; // not opened: the keys live in memory only
    if (store.pending.find(key) == store.pending.end()) store.pending.emplace(key);
    Flush();
}

} // namespace

bool PlayerPrefs::Open(const fs::path& file) {
    std::lock_guard lock(Guard());
    Forget();
    return OpenLocked(file);
}

void PlayerPrefs::Close() {
    std::lock_guard lock(Guard());
    // The last chance for pending keys; a store still busy with another copy gets a few more tries.
    for (int attempt = 0; attempt < kCloseAttempts && !Flush(); ++attempt) {
    }
    Forget();
}

void PlayerPrefs::Save() {
    std::lock_guard lock(Guard());
    Flush();
}

std::optional<std::string> PlayerPrefs::SaveProblem() {
    std::lock_guard lock(Guard());
    return TheStore().problem;
}

PlayerPrefs::MessageSink PlayerPrefs::SetMessageSink(MessageSink sink) {
    std::lock_guard lock(Guard());
    return std::exchange(Messages(), sink ? std::move(sink) : ToStandardError);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Read<int>(key, defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Put(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Read<std::string>(key, std::string(defaultValue));
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(Guard());
    return Keys().find(key) != Keys().end();
}

std::vector<std::pair<std::string, std::variant<int, std::string>>> PlayerPrefs::Entries() {
    std::vector<std::pair<std::string, std::variant<int, std::string>>> entries;
    {
        std::lock_guard lock(Guard());
        for (const auto& [key, value] : Keys())
            entries.emplace_back(key, value);
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

} // namespace gw
