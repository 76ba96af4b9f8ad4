#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace gw {

// The game's saved keys. Every key holds an int or a string; asking for the other kind reads the
// default. Reads come from memory; every write is on disk by the time the call returns, unless
// the disk refuses it (full, read-only, locked by another copy of the game): then the value stays
// pending in memory, is written again with the next change and at Close, and SaveProblem says why.
// Until Open (and after Close) the keys live in memory only, so game code can always call in
// without checking anything first.
class PlayerPrefs {
  public:
    // Opens or creates the store at `file` (the caller passes <data dir>/prefs.sqlite3), creating
    // its folders, and loads every key, replacing whatever was held in memory. A damaged file is
    // moved aside and what could still be read of it goes into the fresh store. A file that can be
    // read but not written still loads. Returns false when writes cannot reach the disk for now.
    static bool Open(const std::filesystem::path& file);
    // Tries once more to write what is pending, closes the file and forgets every key.
    static void Close();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    // Every key with its value, in key order (a replay starts from them).
    static std::vector<std::pair<std::string, std::variant<int, std::string>>> Entries();

    // Writes whatever is still pending; each Set has already tried.
    static void Save();

    // Why progress cannot be saved right now ("Progress cannot be saved in FOLDER (REASON)"), or
    // nothing while every key is on disk. The window shows it as a notice.
    static std::optional<std::string> SaveProblem();

    // Where the store's messages go (one line each; standard error by default): the first failure
    // of a run, damaged files moved aside, stored numbers out of range. A null sink means standard
    // error again. Returns the previous sink.
    using MessageSink = std::function<void(std::string_view)>;
    static MessageSink SetMessageSink(MessageSink sink);
};

} // namespace gw
