#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PrefsDatabase.h"

#include <ctime>
#include <memory>
#include <mutex>
#include <system_error>
#include <unordered_map>

namespace gw {
namespace {

namespace fs = std::filesystem;

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
// Transparent lookup: reading a key never builds a std::string.
using KeyCache = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;

// Keys may be touched from any thread; one lock keeps the memory copy and the file in step.
std::mutex& Guard() {
    static std::mutex guard;
    return guard;
}

KeyCache& Keys() {
    static KeyCache keys;
    return keys;
}

std::unique_ptr<PrefsDatabase>& Database() {
    static std::unique_ptr<PrefsDatabase> database;
    return database;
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

void LogNotKept(const fs::path& file, const std::string& reason) {
    Debug::LogError("Saved settings could not be opened at " + file.string() + " (" + reason +
                    "); changes will not be kept");
}

bool OpenLocked(const fs::path& file) {
    std::error_code error;
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), error);
    if (error) {
        LogNotKept(file, error.message());
        return false;
    }
    PrefsDatabase::Opened opened = PrefsDatabase::Open(file);
    if (opened.status == PrefsDatabase::Status::Unreadable) {
        const fs::path aside = MoveAside(file, error);
        if (error) {
            LogNotKept(file, opened.error + ", and moving it aside failed: " + error.message());
            return false;
        }
        Debug::Log("Saved settings were unreadable and were moved to " + aside.filename().string() +
                   "; starting fresh");
        opened = PrefsDatabase::Open(file);
    }
    if (opened.status != PrefsDatabase::Status::Ready) {
        LogNotKept(file, opened.error);
        return false;
    }
    for (auto& [key, value] : opened.entries)
        Keys().insert_or_assign(std::move(key), std::move(value));
    Database() = std::move(opened.database);
    return true;
}

template <typename T> T Read(std::string_view key, T defaultValue) {
    std::lock_guard lock(Guard());
    const auto found = Keys().find(key);
    if (found == Keys().end()) return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void Store(std::string_view key, PrefValue value) {
    std::lock_guard lock(Guard());
    auto found = Keys().find(key);
    // Game code often stores the same value every frame; a sync per frame would stall it.
    if (found != Keys().end() && found->second == value) return;
    std::string error;
    if (Database() && !Database()->Write(key, value, error))
        Debug::LogError("Saved settings could not be written (" + error + ")");
    if (found != Keys().end())
        found->second = std::move(value);
    else
        Keys().emplace(std::string(key), std::move(value));
}

} // namespace

bool PlayerPrefs::Open(const fs::path& file) {
    std::lock_guard lock(Guard());
    Database().reset();
    Keys().clear();
    return OpenLocked(file);
}

void PlayerPrefs::Close() {
    std::lock_guard lock(Guard());
    Database().reset();
    Keys().clear();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Read<int>(key, defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Read<std::string>(key, std::string(defaultValue));
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(Guard());
    return Keys().find(key) != Keys().end();
}

} // namespace gw
