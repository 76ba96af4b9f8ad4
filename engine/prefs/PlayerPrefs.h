#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace gw {

// The game's saved keys. Every key holds an int or a string; asking for the other kind reads the
// default. Reads come from memory; every write is on disk by the time the call returns.
// Until Open succeeds (and after Close) the keys live in memory only, so game code can always
// call in without checking anything first.
class PlayerPrefs {
  public:
    // Opens or creates the store at `file` (the caller passes <data dir>/prefs.sqlite3), creating
    // its folders, and loads every key, replacing whatever was held in memory. An unreadable file is
    // moved aside and the store starts empty. Returns false when nothing will reach the disk.
    static bool Open(const std::filesystem::path& file);
    // Closes the file and forgets every key.
    static void Close();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);

    // Kept for the game code that asks for its keys to be written now: each Set is already
    // committed and synced when it returns, so there is never anything left to write.
    static void Save() {}
};

} // namespace gw
