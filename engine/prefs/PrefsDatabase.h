#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gw {

// A saved key holds either an int or a string; which one it holds decides what the getters see.
using PrefValue = std::variant<int, std::string>;
using PrefEntries = std::vector<std::pair<std::string, PrefValue>>;

// The SQLite file behind PlayerPrefs. Every write is its own transaction, committed with a full
// sync in WAL mode, so a write that returned survives a crash or a power cut.
class PrefsDatabase {
  public:
    enum class Status {
        Ready,      // checked, loaded and writable
        Unreadable, // not a database, damaged, or a different table layout: only moving it aside helps
        Failed,     // could not be opened for another reason (permissions, locks, disk); left untouched
    };

    struct Opened {
        Status status = Status::Failed;
        std::unique_ptr<PrefsDatabase> database; // set when Ready
        PrefEntries entries;                     // every stored key, when Ready
        std::string error;                       // SQLite's reason, when not Ready
        std::vector<std::string> notes;          // one line per stored value that had to be clamped
        bool busy = false;                       // refused only because another connection held a lock
    };

    // Opens or creates the file. The connection is closed again unless the file passes every check,
    // and a file that fails them is left byte for byte as it was, ready to be moved aside.
    static Opened Open(const std::filesystem::path& file);
    // Reads every key of a store this process cannot write (a read-only folder or file), without
    // changing anything on disk. Ready with no database when the keys could be read.
    static Opened ReadOnly(const std::filesystem::path& file);
    // The rows of a damaged store that can still be read, scanning from both ends of the table.
    static PrefEntries Salvage(const std::filesystem::path& file);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Stores the keys durably, all or none. On failure fills in SQLite's reason, and `damaged`
    // says whether the reason is damage to the file; the file keeps its old values.
    bool Write(const PrefEntries& entries, std::string& error, bool* damaged = nullptr);

  private:
    PrefsDatabase(sqlite3* connection, sqlite3_stmt* upsert);
    static Opened OpenOnce(const std::filesystem::path& file);

    sqlite3* connection_;
    sqlite3_stmt* upsert_;
};

} // namespace gw
