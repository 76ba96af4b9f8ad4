#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <optional>

namespace gw {
namespace {

constexpr int kIntKind = 0;
constexpr int kStringKind = 1;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, ivalue INTEGER, svalue TEXT)";
constexpr const char* kSelectAll = "SELECT key, kind, ivalue, svalue FROM prefs";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs(key, kind, ivalue, svalue) VALUES(?1, ?2, ?3, ?4)";

// name, declared type, position in the primary key: what PRAGMA table_info reports for kCreateTable.
const std::vector<std::vector<std::string>> kExpectedColumns = {
    {"key", "TEXT", "1"}, {"kind", "INTEGER", "0"}, {"ivalue", "INTEGER", "0"}, {"svalue", "TEXT", "0"}};

// Long enough to outwait another instance of the game finishing a write, short enough not to hang.
constexpr int kBusyTimeoutMs = 2000;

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

int ReadEntries(sqlite3* db, PrefEntries& entries) {
    Statement statement(nullptr, &sqlite3_finalize);
    int rc = Prepare(db, kSelectAll, statement);
    if (rc != SQLITE_OK) return rc;
    sqlite3_stmt* row = statement.get();
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        // Rows of a kind this game never writes are left alone; the key reads as absent.
        switch (sqlite3_column_int(row, 1)) {
        case kIntKind:
            entries.emplace_back(ColumnText(row, 0), sqlite3_column_int(row, 2));
            break;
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
    return Refuse(Classify(rc), sqlite3_errmsg(db));
}

Refusal CheckIntact(sqlite3* db) {
    Rows check;
    if (const int rc = Query(db, "PRAGMA quick_check", check); rc != SQLITE_OK)
        return RefuseWithSqliteError(db, rc);
    if (check != Rows{{"ok"}}) return Refuse(Status::Unreadable, "quick_check: " + FirstCell(check));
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
    if (rc == SQLITE_OK && !hasTable) rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return RefuseWithSqliteError(db, rc);
    return std::nullopt;
}

} // namespace

PrefsDatabase::PrefsDatabase(sqlite3* connection, sqlite3_stmt* upsert)
    : connection_(connection), upsert_(upsert) {}

PrefsDatabase::~PrefsDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(connection_);
}

PrefsDatabase::Opened PrefsDatabase::Open(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw, &sqlite3_close_v2);
    if (db == nullptr) return Refuse(Status::Failed, sqlite3_errstr(rc));
    if (rc != SQLITE_OK) return RefuseWithSqliteError(db.get(), rc);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // The file is untrusted input: whatever views or triggers it carries must not run our functions.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Closing normally checkpoints the WAL into the main file and deletes it; a file about to be
    // moved aside as unreadable has to keep exactly what it had.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool hasTable = false;
    if (Refusal refused = CheckIntact(db.get())) return std::move(*refused);
    if (Refusal refused = CheckLayout(db.get(), hasTable)) return std::move(*refused);
    if (Refusal refused = MakeWritesDurable(db.get(), hasTable)) return std::move(*refused);

    Opened opened;
    if ((rc = ReadEntries(db.get(), opened.entries)) != SQLITE_OK) return RefuseWithSqliteError(db.get(), rc);
    Statement upsert(nullptr, &sqlite3_finalize);
    if ((rc = Prepare(db.get(), kUpsert, upsert)) != SQLITE_OK) return RefuseWithSqliteError(db.get(), rc);

    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    opened.status = Status::Ready;
    opened.database.reset(new PrefsDatabase(db.release(), upsert.release()));
    return opened;
}

bool PrefsDatabase::Write(std::string_view key, const PrefValue& value, std::string& error) {
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    int rc = BindText(upsert_, 1, key);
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
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(connection_);
    // Resetting at once drops the statement's hold on the key and value it was bound to.
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE;
}

} // namespace gw
