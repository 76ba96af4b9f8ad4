#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <climits>
#include <optional>
#include <random>
#include <set>
#include <thread>

namespace gw {
namespace {

constexpr int kIntKind = 0;
constexpr int kStringKind = 1;

// Two copies of the game may create the store at the same moment: the table is created inside one
// write transaction, and only if the other copy has not done it first.
constexpr const char* kCreateTable = "BEGIN IMMEDIATE;"
                                     "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER, "
                                     "ivalue INTEGER, svalue TEXT);"
                                     "COMMIT";
constexpr const char* kSelectAll = "SELECT key, kind, ivalue, svalue FROM prefs";
constexpr const char* kSelectForward = "SELECT key, kind, ivalue, svalue FROM prefs ORDER BY rowid";
constexpr const char* kSelectBackward = "SELECT key, kind, ivalue, svalue FROM prefs ORDER BY rowid DESC";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs(key, kind, ivalue, svalue) VALUES(?1, ?2, ?3, ?4)";

// name, declared type, position in the primary key: what PRAGMA table_info reports for kCreateTable.
const std::vector<std::vector<std::string>> kExpectedColumns = {
    {"key", "TEXT", "1"}, {"kind", "INTEGER", "0"}, {"ivalue", "INTEGER", "0"}, {"svalue", "TEXT", "0"}};

// Long enough to outwait a storm of other copies of the game writing to the same folder; a write
// that still finds the store busy stays pending and is tried again, so nothing waits forever.
constexpr int kBusyTimeoutMs = 10000;

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;
using Rows = std::vector<std::vector<std::string>>;

std::string FirstCell(const Rows& rows) {
    return rows.empty() || rows.front().empty() ? "" : rows.front().front();
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// A string_view's data may be null when empty, and SQLite binds a null pointer as NULL, not "".
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

int Prepare(sqlite3* db, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    statement.reset(raw);
    return rc;
}

// Runs one statement and collects every column of every row as text.
int Query(sqlite3* db, const char* sql, Rows& rows) {
    Statement statement(nullptr, &sqlite3_finalize);
    int rc = Prepare(db, sql, statement);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        auto& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement.get()); ++column)
            row.push_back(ColumnText(statement.get(), column));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The engine's integers are 32 bits; a wider number in the file (written by hand or by another
// program) is clamped, and said so, instead of being cut down to its low bits.
int ClampedInt(sqlite3_stmt* row, const std::string& key, std::vector<std::string>* notes) {
    const sqlite3_int64 stored = sqlite3_column_int64(row, 2);
    if (stored >= INT_MIN && stored <= INT_MAX) return static_cast<int>(stored);
    const int clamped = stored < 0 ? INT_MIN : INT_MAX;
    if (notes)
        notes->push_back("Saved key \"" + key + "\" holds " + std::to_string(stored) +
                         ", outside the 32-bit range; it reads as " + std::to_string(clamped));
    return clamped;
}

// Collects rows until the end of the table or the first error, which it returns.
int ReadRows(sqlite3* db, const char* sql, PrefEntries& entries, std::vector<std::string>* notes) {
    Statement statement(nullptr, &sqlite3_finalize);
    int rc = Prepare(db, sql, statement);
    if (rc != SQLITE_OK) return rc;
    sqlite3_stmt* row = statement.get();
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        // Rows of a kind this game never writes are left alone; the key reads as absent.
        switch (sqlite3_column_int(row, 1)) {
        case kIntKind: {
            std::string key = ColumnText(row, 0);
            const int value = ClampedInt(row, key, notes);
            entries.emplace_back(std::move(key), value);
            break;
        }
        case kStringKind:
            entries.emplace_back(ColumnText(row, 0), ColumnText(row, 3));
            break;
        default:
            break;
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Only damage says the file must go; a lock, a permission or a full disk must never cost the
// player their settings.
PrefsDatabase::Status Classify(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? PrefsDatabase::Status::Unreadable
                                                                 : PrefsDatabase::Status::Failed;
}

using Opened = PrefsDatabase::Opened;
using Status = PrefsDatabase::Status;
using Refusal = std::optional<Opened>;

Opened Refuse(Status status, std::string error) {
    Opened opened;
    opened.status = status;
    opened.error = std::move(error);
    return opened;
}

Opened RefuseWithSqliteError(sqlite3* db, int rc) {
    Opened opened = Refuse(Classify(rc), sqlite3_errmsg(db));
    opened.busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    return opened;
}

Refusal CheckIntact(sqlite3* db) {
    Rows check;
    // The full check, not the quick one: the store is small, and an index that disagrees with its
    // table (which quick_check passes) makes every later write fail as "malformed".
    if (const int rc = Query(db, "PRAGMA integrity_check", check); rc != SQLITE_OK)
        return RefuseWithSqliteError(db, rc);
    if (check != Rows{{"ok"}}) return Refuse(Status::Unreadable, "integrity_check: " + FirstCell(check));
    return std::nullopt;
}

// A file from another program or an older layout is refused rather than half understood.
Refusal CheckLayout(sqlite3* db, bool& hasTable) {
    Rows objectType;
    int rc = Query(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs'", objectType);
    if (rc != SQLITE_OK) return RefuseWithSqliteError(db, rc);
    hasTable = !objectType.empty();
    if (!hasTable) return std::nullopt;
    Rows columns;
    rc = Query(db, "SELECT name, type, pk FROM pragma_table_info('prefs')", columns);
    if (rc != SQLITE_OK) return RefuseWithSqliteError(db, rc);
    if (objectType != Rows{{"table"}} || columns != kExpectedColumns)
        return Refuse(Status::Unreadable, "prefs has a different layout");
    return std::nullopt;
}

// WAL with a full sync makes each commit durable at the cost of one sync of the log.
Refusal MakeWritesDurable(sqlite3* db, bool hasTable) {
    Rows mode;
    int rc = Query(db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return RefuseWithSqliteError(db, rc);
    if (mode != Rows{{"wal"}}) return Refuse(Status::Failed, "journal mode stays " + FirstCell(mode));
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && !hasTable) {
        rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            Opened refused = RefuseWithSqliteError(db, rc);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return Refusal(std::move(refused));
        }
        // Another copy may have won the race with a table of its own making.
        return CheckLayout(db, hasTable);
    }
    if (rc != SQLITE_OK) return RefuseWithSqliteError(db, rc);
    return std::nullopt;
}

// Percent-encodes a path for a file: URI, so that no character of it is read as a URI parameter.
std::string FileUri(const std::filesystem::path& file, const char* parameters) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + parameters;
}

void Distrust(sqlite3* db) {
    // The file is untrusted input: whatever views or triggers it carries must not run our functions.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

// A connection that can never change the file. A WAL store whose folder cannot be written has no
// room for its shared-memory index, so the second try reads the file as it stands.
Connection OpenForReading(const std::filesystem::path& file, int& rc, bool damaged = false) {
    for (const char* parameters : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* raw = nullptr;
        rc = sqlite3_open_v2(FileUri(file, parameters).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             nullptr);
        Connection db(raw, &sqlite3_close_v2);
        if (rc != SQLITE_OK) continue;
        Distrust(db.get());
        // A damaged schema (a root page past the end of a cut-off file) would stop every query
        // before it reaches the rows that are still there; the connection is read-only either way.
        if (damaged) {
            sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
            sqlite3_db_config(db.get(), SQLITE_DBCONFIG_WRITABLE_SCHEMA, 1, nullptr);
        }
        sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
        Rows probe;
        rc = Query(db.get(), "SELECT type FROM sqlite_schema WHERE name = 'prefs'", probe);
        if (rc == SQLITE_OK && probe == Rows{{"table"}}) return db;
        if (rc == SQLITE_OK) rc = SQLITE_NOTFOUND;
    }
    return Connection(nullptr, &sqlite3_close_v2);
}

} // namespace

PrefsDatabase::PrefsDatabase(sqlite3* connection, sqlite3_stmt* upsert)
    : connection_(connection), upsert_(upsert) {}

PrefsDatabase::~PrefsDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(connection_);
}

PrefsDatabase::Opened PrefsDatabase::Open(const std::filesystem::path& file) {
    // Two copies opening a fresh store together can each hold a read lock the other needs to turn
    // it into a WAL store; SQLite then answers one of them "busy" at once, without waiting. A short,
    // uneven pause and a fresh start settles it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    std::minstd_rand jitter(static_cast<unsigned>(getpid()));
    for (;;) {
        Opened opened = OpenOnce(file);
        if (!opened.busy || std::chrono::steady_clock::now() >= deadline) return opened;
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + jitter() % 20));
    }
}

PrefsDatabase::Opened PrefsDatabase::OpenOnce(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw, &sqlite3_close_v2);
    if (db == nullptr) return Refuse(Status::Failed, sqlite3_errstr(rc));
    if (rc != SQLITE_OK) return RefuseWithSqliteError(db.get(), rc);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    Distrust(db.get());
    // Closing normally checkpoints the WAL into the main file and deletes it; a file about to be
    // moved aside as unreadable has to keep exactly what it had.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool hasTable = false;
    if (Refusal refused = CheckIntact(db.get())) return std::move(*refused);
    if (Refusal refused = CheckLayout(db.get(), hasTable)) return std::move(*refused);
    if (Refusal refused = MakeWritesDurable(db.get(), hasTable)) return std::move(*refused);

    Opened opened;
    if ((rc = ReadRows(db.get(), kSelectAll, opened.entries, &opened.notes)) != SQLITE_OK)
        return RefuseWithSqliteError(db.get(), rc);
    Statement upsert(nullptr, &sqlite3_finalize);
    if ((rc = Prepare(db.get(), kUpsert, upsert)) != SQLITE_OK) return RefuseWithSqliteError(db.get(), rc);

    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    opened.status = Status::Ready;
    opened.database.reset(new PrefsDatabase(db.release(), upsert.release()));
    return opened;
}

PrefsDatabase::Opened PrefsDatabase::ReadOnly(const std::filesystem::path& file) {
    int rc = SQLITE_OK;
    Connection db = OpenForReading(file, rc);
    if (!db) return Refuse(Classify(rc), sqlite3_errstr(rc));
    if (Refusal refused = CheckIntact(db.get())) return std::move(*refused);
    bool hasTable = false;
    if (Refusal refused = CheckLayout(db.get(), hasTable)) return std::move(*refused);
    Opened opened;
    if ((rc = ReadRows(db.get(), kSelectAll, opened.entries, &opened.notes)) != SQLITE_OK)
        return RefuseWithSqliteError(db.get(), rc);
    opened.status = Status::Ready;
    return opened;
}

PrefEntries PrefsDatabase::Salvage(const std::filesystem::path& file) {
    int rc = SQLITE_OK;
    Connection db = OpenForReading(file, rc, true);
    PrefEntries salvaged;
    if (!db) return salvaged;
    // Reading stops at the first damaged page; coming from the other end reaches the rows behind it.
    PrefEntries forward, backward;
    ReadRows(db.get(), kSelectForward, forward, nullptr);
    ReadRows(db.get(), kSelectBackward, backward, nullptr);
    std::set<std::string> seen;
    for (PrefEntries* part : {&forward, &backward})
        for (auto& entry : *part)
            if (seen.insert(entry.first).second) salvaged.push_back(std::move(entry));
    return salvaged;
}

bool PrefsDatabase::Write(const PrefEntries& entries, std::string& error, bool* damaged) {
    const bool batch = entries.size() > 1;
    int rc = batch ? sqlite3_exec(connection_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) : SQLITE_OK;
    for (auto it = entries.begin(); rc == SQLITE_OK && it != entries.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        rc = BindText(upsert_, 1, key);
        if (rc == SQLITE_OK) {
            if (const int* number = std::get_if<int>(&value)) {
                rc = sqlite3_bind_int(upsert_, 2, kIntKind);
                if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 3, *number);
            } else {
                rc = sqlite3_bind_int(upsert_, 2, kStringKind);
                if (rc == SQLITE_OK) rc = BindText(upsert_, 4, std::get<std::string>(value));
            }
        }
        if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        // Resetting at once drops the statement's hold on the key and value it was bound to.
        if (rc != SQLITE_OK) error = sqlite3_errmsg(connection_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (batch) {
        if (rc == SQLITE_OK) rc = sqlite3_exec(connection_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            if (error.empty()) error = sqlite3_errmsg(connection_);
            sqlite3_exec(connection_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    if (damaged) *damaged = rc != SQLITE_OK && Classify(rc) == Status::Unreadable;
    return rc == SQLITE_OK;
}

} // namespace gw
