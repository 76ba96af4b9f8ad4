/*
 * Checks that saved settings survive what can happen to their SQLite file: reopening, odd keys,
 * damage, a full disk, a read-only folder, several processes at once and sudden kills. Each test
 * gets its own temporary folder and collects PlayerPrefs messages in logged_, since how often the
 * player is told is part of what is checked. PlayerPrefs is used through static calls, so its
 * state carries over until Close, and Reopen proves that a value came from the file and not from
 * memory. Raw SQLite helpers build foreign or damaged stores and read the file as another program
 * would. Tests that change process limits or users, or get killed, run in child processes, and the
 * store has to be closed before such a fork.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace gw {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps each byte as it is. A file that can't be opened gives an empty string, so
// callers that must tell the two apart check that it exists first.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // when the function returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The standard fixes the sequence of mt19937, so one seed gives the same bytes on each run and the
// damage built from them can be repeated.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(rng() & 0xff);
    return bytes;
}

// Raw SQL against a file, for building stores this game would never write itself.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // An ASSERT returns from this helper only; callers that must stop as well wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the error text, so it is freed here; on success the pointer is null and
    // this does nothing.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Counts through a connection of its own, so only committed rows are seen. Gives -1 when opening,
// preparing or stepping fails, which can't be mistaken for an empty table.
int CountRows(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    int rows = -1;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        rows = sqlite3_column_int(statement, 0);
    // The statement has to be finalized before the close, because sqlite3_close refuses a
    // connection that still has one. Both calls accept null, so the failed paths can share them.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// A real store, written through PlayerPrefs, big enough to span many pages.
void WriteRealStore(const fs::path& file) {
    ASSERT_TRUE(PlayerPrefs::Open(file));
    // With the 40 missions this makes 41 keys, the total that the recovery bounds further down are
    // measured against.
    PlayerPrefs::SetInt("coins", 500);
    for (int i = 0; i < 40; ++i)
        PlayerPrefs::SetString("mission" + std::to_string(i),
                               std::string(1000, static_cast<char>('a' + i % 26)));
    // The callers go on to cut or overwrite the file, so no connection may be left open on it.
    PlayerPrefs::Close();
}

class PlayerPrefsTest : public ::testing::Test {
  protected:
    // Gives the test a folder of its own and catches the messages. The sink captures this, so it
    // must not outlive the fixture.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gw-prefs-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so dir_ can be set only
        // after it.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        previousSink_ =
            PlayerPrefs::SetMessageSink([this](std::string_view line) { logged_.emplace_back(line); });
    }

    // The store is closed while the test's sink is still in place, and the old sink goes back
    // before the fixture dies.
    void TearDown() override {
        PlayerPrefs::Close();
        PlayerPrefs::SetMessageSink(std::move(previousSink_));
        // Some tests take write permission from the folder, and without it remove_all could not
        // delete what is inside.
        fs::permissions(dir_, fs::perms::owner_all);
        fs::remove_all(dir_);
    }

    fs::path StoreFile() const { return dir_ / "prefs.sqlite3"; }

    // Close drops the keys held in memory, so what is read after this has come from the file.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(StoreFile()));
    }

    std::vector<std::string> DirectoryNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        // The order of a directory listing is unspecified; sorting lets two listings be compared
        // directly.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    // One entry for each message sent to the sink, in the order they arrived.
    std::vector<std::string> logged_;
    PlayerPrefs::MessageSink previousSink_;
};

TEST_F(PlayerPrefsTest, KeysSurviveCloseAndOpenInNewFolders) {
    // Neither folder exists yet, so Open has to create both levels.
    const fs::path file = dir_ / "data" / "groundworks" / "prefs.sqlite3";
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetInt("CurrLevelIndex", 17);
    PlayerPrefs::SetInt("lowest", INT_MIN);
    PlayerPrefs::SetInt("highest", INT_MAX);
    PlayerPrefs::SetInt("zero", 0);
    PlayerPrefs::SetInt("overwritten", 1);
    PlayerPrefs::SetInt("overwritten", 2);
    PlayerPrefs::SetString("name", "Dozer Dan");
    // An empty string is a stored value, and has to stay distinct from a missing key after
    // reopening.
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("long", std::string(20000, 'x'));
    PlayerPrefs::SetString("unicode", "Bagger \xc3\xbc \xe2\x9c\x93");
    // A key holds one kind at a time: the string replaces the integer, and GetInt then gives its
    // default of -1.
    PlayerPrefs::SetInt("becomesString", 5);
    PlayerPrefs::SetString("becomesString", "five");
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrLevelIndex")) << "Close must forget the keys held in memory";

    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::GetInt("CurrLevelIndex"), 17);
    EXPECT_EQ(PlayerPrefs::GetInt("lowest"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("highest"), INT_MAX);
    EXPECT_TRUE(PlayerPrefs::HasKey("zero"));
    // The default of 9 shows that the 0 was read from the store and is not a fallback.
    EXPECT_EQ(PlayerPrefs::GetInt("zero", 9), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("overwritten"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Dozer Dan");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("long"), std::string(20000, 'x'));
    EXPECT_EQ(PlayerPrefs::GetString("unicode"), "Bagger \xc3\xbc \xe2\x9c\x93");
    EXPECT_EQ(PlayerPrefs::GetString("becomesString"), "five");
    EXPECT_EQ(PlayerPrefs::GetInt("becomesString", -1), -1);
    // Neither creating the folders nor reopening the store may produce a message.
    EXPECT_TRUE(logged_.empty());
}

TEST_F(PlayerPrefsTest, AbsentKeysAndOtherKindReadTheDefault) {
    ASSERT_TRUE(PlayerPrefs::Open(StoreFile()));
    PlayerPrefs::SetString("result_gdpr", "1");
    PlayerPrefs::SetInt("firstTime", 1);
    Reopen();
    // The second pass repeats the same reads, to show that the first pass changed nothing, neither
    // by storing a default nor by converting a value to the other kind.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "from the file" : "after reads");
        EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
        EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("missing", 42), 42);
        EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
        EXPECT_EQ(PlayerPrefs::GetString("missing", "fallback"), "fallback");
        EXPECT_TRUE(PlayerPrefs::HasKey("result_gdpr"));
        // "1" looks like a number, but it was stored as a string, so GetInt gives the default of 7
        // and does not parse it.
        EXPECT_EQ(PlayerPrefs::GetInt("result_gdpr", 7), 7);
        EXPECT_EQ(PlayerPrefs::GetString("firstTime", "none"), "none");
        EXPECT_EQ(PlayerPrefs::GetInt("firstTime"), 1);
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("missing")) << "reading a default must not store it";
}

TEST_F(PlayerPrefsTest, KeysAndValuesThatLookLikeSqlAreStoredLiterally) {
    // Quotes, statement ends, wildcards, an empty key, an embedded NUL, a line break and non-ASCII
    // text. The NUL key is given its length of 10, since without it the string would stop after
    // "nul".
    const std::vector<std::string> keys = {
        "it's",
        "say \"hi\"",
        "a;b;c",
        "x'); DROP TABLE prefs; --",
        "' OR '1'='1",
        "'; DELETE FROM prefs WHERE ''='",
        "%_*?",
        "",
        std::string("nul\0inside", 10),
        "line\nbreak",
        "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",
    };
    ASSERT_TRUE(PlayerPrefs::Open(StoreFile()));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Adding 100 keeps each value away from 0, which GetInt would also give for a lost key.
        PlayerPrefs::SetInt(keys[i], static_cast<int>(i) + 100);
        // Stores each key as a value too, so both columns meet the same text.
        PlayerPrefs::SetString(keys[i] + "#text", keys[i]);
    }
    Reopen();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE("key #" + std::to_string(i));
        EXPECT_EQ(PlayerPrefs::GetInt(keys[i]), static_cast<int>(i) + 100);
        EXPECT_EQ(PlayerPrefs::GetString(keys[i] + "#text"), keys[i]);
    }
    // Doubling the quote is how SQL escapes it; the doubled form must not have become the stored
    // key.
    EXPECT_FALSE(PlayerPrefs::HasKey("it''s"));
    // 11 keys, each with its "#text" partner, make 22 rows. A key that ran as SQL, or two keys
    // that fell together, would change the number.
    EXPECT_EQ(CountRows(StoreFile()), static_cast<int>(keys.size() * 2));
}

TEST_F(PlayerPrefsTest, WorksInMemoryUntilOpenedAndOpenLoadsOnlyTheFile) {
    // No store is open at this point, so these two keys live in memory only.
    PlayerPrefs::SetInt("early", 3);
    PlayerPrefs::SetString("earlyText", "kept in memory");
    EXPECT_EQ(PlayerPrefs::GetInt("early"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("earlyText"), "kept in memory");

    ASSERT_TRUE(PlayerPrefs::Open(StoreFile()));
    // Open replaces the keys in memory with those in the file; it neither keeps nor saves the
    // early ones.
    EXPECT_FALSE(PlayerPrefs::HasKey("early"));
    PlayerPrefs::SetInt("stored", 4);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("stored"), 4);
    EXPECT_FALSE(PlayerPrefs::HasKey("early"));
}

// One way to make opening fail: make prepares the test folder before the listing is taken.
struct UnopenableCase {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make; // returns the store path to open
};

class PlayerPrefsUnopenableTest : public PlayerPrefsTest,
                                  public ::testing::WithParamInterface<UnopenableCase> {};

// A store that can't be opened for reasons other than damage is left exactly where it is, and the
// game keeps its keys in memory.
TEST_P(PlayerPrefsUnopenableTest, KeepsWorkingInMemoryAndMovesNothing) {
    const fs::path file = GetParam().make(dir_);
    // Taken after make has run, so that the case's own file or folder counts as already there.
    const std::vector<std::string> before = DirectoryNames();

    EXPECT_FALSE(PlayerPrefs::Open(file));
    ASSERT_EQ(logged_.size(), 1u);
    // The words about moving belong to damaged stores; here the file has to stay in place.
    EXPECT_EQ(logged_[0].find("moved"), std::string::npos) << logged_[0];
    PlayerPrefs::SetInt("coins", 12);
    PlayerPrefs::SetString("name", "offline");
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 12);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "offline");
    EXPECT_EQ(logged_.size(), 1u) << "writes held in memory are not failures";
    EXPECT_EQ(DirectoryNames(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerPrefsUnopenableTest,
                         ::testing::Values(UnopenableCase{"FolderIsAFile",
                                                          [](const fs::path& dir) {
                                                              // A regular file stands where the store's parent
                                                              // folder should be, so that folder can't be created.
                                                              WriteBytes(dir / "data", "not a folder");
                                                              return dir / "data" / "prefs.sqlite3";
                                                          }},
                                           UnopenableCase{"StoreIsAFolder",
                                                          [](const fs::path& dir) {
                                                              // The path exists but is a directory, which SQLite
                                                              // can't open as a database.
                                                              fs::create_directory(dir / "prefs.sqlite3");
                                                              return dir / "prefs.sqlite3";
                                                          }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A way to damage the store, with bounds on how many keys must come back. They are bounds and not
// exact counts because what survives depends on which pages the rows were in.
struct CorruptCase {
    const char* name;
    void (*make)(const fs::path& file);
    int fewestRecovered; // of the keys WriteRealStore writes (or the one row the case makes)
    int mostRecovered;
};

class PlayerPrefsCorruptTest : public PlayerPrefsTest, public ::testing::WithParamInterface<CorruptCase> {};

// Neither the store nor its companions hold valid data. Three seeds give three different contents,
// so files swapped during the move would show up in the byte comparison.
void RandomBytesWithCompanions(const fs::path& file) {
    WriteBytes(file, RandomBytes(8192, 7));
    // The += adds the suffix to a copy of the path without a separator; a / would have named a
    // file inside a folder.
    WriteBytes(fs::path(file) += "-wal", RandomBytes(4096, 8));
    WriteBytes(fs::path(file) += "-shm", RandomBytes(32768, 9));
}

void TruncatedDatabase(const fs::path& file) {
    WriteRealStore(file);
    // The header and the early pages stay while later pages are gone, so part of the keys can
    // still be read.
    fs::resize_file(file, fs::file_size(file) / 2);
}

void TruncatedInsideHeader(const fs::path& file) {
    WriteRealStore(file);
    // A SQLite header takes 100 bytes, so 60 leave no usable database and nothing to recover.
    fs::resize_file(file, 60);
}

void DamagedPages(const fs::path& file) {
    WriteRealStore(file);
    std::string bytes = ReadBytes(file);
    const std::string noise = RandomBytes(4096, 11);
    // Overwrites as many bytes as the noise holds, from the middle on, so the file keeps its
    // length and only its content is wrong.
    bytes.replace(bytes.size() / 2, noise.size(), noise);
    WriteBytes(file, bytes);
}

// A sound database whose table lacks the expected columns: the row is there but can't be read as a
// key, so none is recovered.
void WrongColumns(const fs::path& file) {
    RunSql(file, "CREATE TABLE prefs(name TEXT PRIMARY KEY, value BLOB);"
                 "INSERT INTO prefs VALUES('coins', 500);");
}

// The layout is not the expected one, but the four known columns are present, so its single row
// must be recovered.
void ExtraColumn(const fs::path& file) {
    RunSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, ivalue INTEGER, svalue TEXT, extra);"
                 "INSERT INTO prefs VALUES('coins', 0, 500, NULL, 1);");
}

// A view answers a SELECT like a table but can't take writes; the case expects it to be moved
// aside with no key recovered.
void PrefsIsAView(const fs::path& file) {
    RunSql(file, "CREATE VIEW prefs(key, kind, ivalue, svalue) AS SELECT 'coins', 0, 500, NULL;");
}

TEST_P(PlayerPrefsCorruptTest, IsMovedAsideLoggedOnceAndReplacedByAFreshStore) {
    // The makers use ASSERT inside functions of their own, which would not stop this test without
    // the wrapper.
    ASSERT_NO_FATAL_FAILURE(GetParam().make(StoreFile()));
    ASSERT_TRUE(logged_.empty());
    // The -shm file is SQLite's rebuildable index of the WAL and SQLite rewrites it on opening, so
    // only its move is checked; the file and its WAL must reach the new name byte for byte.
    std::map<std::string, std::string> originals;
    // The empty suffix stands for the database file itself. Only files that exist are recorded, as
    // some cases leave no WAL.
    for (const char* suffix : {"", "-wal"})
        if (fs::exists(fs::path(StoreFile()) += suffix))
            originals[suffix] = ReadBytes(fs::path(StoreFile()) += suffix);
    // Has to be read before Open, which may create this file itself.
    const bool hadShm = fs::exists(fs::path(StoreFile()) += "-shm");

    ASSERT_TRUE(PlayerPrefs::Open(StoreFile()));
    ASSERT_EQ(logged_.size(), 1u);
    // The match points into logged_[0], so its groups are read before any later call could add to
    // logged_.
    std::smatch match;
    ASSERT_TRUE(std::regex_match(logged_[0], match,
                                 std::regex("Saved settings were unreadable and were moved to "
                                            "(prefs\\.sqlite3\\.corrupt-\\d{8}-\\d{6}); "
                                            "(\\d+) keys? (was|were) recovered")))
        << logged_[0];
    // Group 1 is the new name with its date and time; the companions must follow it with their
    // suffixes kept, such as "-wal" after the whole name.
    const fs::path aside = dir_ / match[1].str();
    for (const auto& [suffix, bytes] : originals) {
        SCOPED_TRACE("moved-aside file" + suffix);
        const fs::path moved = fs::path(aside) += suffix;
        ASSERT_TRUE(fs::exists(moved));
        // Comparing inside EXPECT_TRUE keeps a failure from printing kilobytes of binary data.
        EXPECT_TRUE(ReadBytes(moved) == bytes) << "the unreadable file must be kept as it was";
    }
    if (hadShm) {
        EXPECT_TRUE(fs::exists(fs::path(aside) += "-shm"));
    }

    // Whatever was recovered holds exactly what was written, and reaches the fresh file.
    const int recovered = std::stoi(match[2].str());
    EXPECT_GE(recovered, GetParam().fewestRecovered);
    EXPECT_LE(recovered, GetParam().mostRecovered);
    // A write after the recovery, to show that the fresh store works; this key is not among those
    // counted below.
    PlayerPrefs::SetInt("CurrLevelIndex", 3);
    Reopen();
    // Counts the written keys that are present after reopening. The total must equal the number in
    // the message, so the player is told neither more nor less than was saved.
    int present = PlayerPrefs::HasKey("coins") ? 1 : 0;
    if (present) {
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 500);
    }
    for (int i = 0; i < 40; ++i) {
        const std::string key = "mission" + std::to_string(i);
        if (!PlayerPrefs::HasKey(key)) continue;
        ++present;
        EXPECT_EQ(PlayerPrefs::GetString(key), std::string(1000, static_cast<char>('a' + i % 26))) << key;
    }
    EXPECT_EQ(present, recovered);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrLevelIndex"), 3);
    EXPECT_EQ(logged_.size(), 1u) << "the fresh store must open cleanly";
}

// The upper bound of 40 is one below the 41 keys written, so in those cases at least one key must
// be lost, or the damage did not reach the data.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerPrefsCorruptTest,
                         ::testing::Values(CorruptCase{"RandomBytes", &RandomBytesWithCompanions, 0, 0},
                                           CorruptCase{"TruncatedDatabase", &TruncatedDatabase, 5, 40},
                                           CorruptCase{"TruncatedInsideHeader", &TruncatedInsideHeader, 0, 0},
                                           CorruptCase{"DamagedPages", &DamagedPages, 20, 40},
                                           CorruptCase{"WrongColumns", &WrongColumns, 0, 0},
                                           CorruptCase{"ExtraColumn", &ExtraColumn, 1, 1},
                                           CorruptCase{"PrefsIsAView", &PrefsIsAView, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// What another program reading the file sees: the integer stored under `key`, if any.
std::optional<long long> StoredInt(const fs::path& file, const std::string& key) {
    // Opens a separate read-only connection, so it sees what is committed and not what the game
    // holds in memory. A missing row and a failed open both give nullopt.
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::optional<long long> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT ivalue FROM prefs WHERE key = ?1", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

// Each of these runs in a child process (a changed file-size limit or user must not outlive it)
// and exits 0 when every expectation held.
#define IN_CHILD(body)                                                                                       \
    EXPECT_EXIT(                                                                                             \
        {                                                                                                    \
            body;                                                                                            \
            _exit(::testing::Test::HasFailure() ? 1 : 0);                                                    \
        },                                                                                                   \
        ::testing::ExitedWithCode(0), "")

// A full disk, simulated by the process's file-size limit: SQLite's next write to the WAL fails.
void LimitFileSize(std::optional<std::uintmax_t> bytes) {
    // Reads the current limits first, because only the soft limit is changed. The hard limit
    // stays, so a process without privileges can raise the soft one again, which nullopt does.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes ? static_cast<rlim_t>(*bytes) : limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Setting the limit to the WAL's present size makes the next append fail. Both changes then stay
// in memory: the file still has Tank1 at 3 and no coinsreward. After the limit is lifted, storing
// the same 50 again writes both pending keys, once the 1.1 second wait has passed the limit of one
// retry a second. The last part shows that Close writes what is pending, so Tank1 goes from 4 to 5
// in the file.
TEST_F(PlayerPrefsTest, AWriteTheDiskRefusesStaysPendingIsToldOnceAndIsWrittenLater) {
    // The child has its own copy of logged_ and of the PlayerPrefs state, so the checks on them
    // have to be made inside the body; only the exit code gets back to the parent.
    IN_CHILD({
        signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead of killing the process
        ASSERT_TRUE(PlayerPrefs::Open(StoreFile()));
        PlayerPrefs::SetInt("Tank1", 3);
        EXPECT_FALSE(PlayerPrefs::SaveProblem());
        const fs::path wal = fs::path(StoreFile()) += "-wal";

        LimitFileSize(fs::file_size(wal));
        PlayerPrefs::SetInt("coinsreward", 50);
        PlayerPrefs::SetInt("Tank1", 4);
        EXPECT_EQ(PlayerPrefs::GetInt("coinsreward"), 50) << "the game plays on with the new value";
        ASSERT_EQ(logged_.size(), 1u) << "the player is told once, not per write";
        EXPECT_EQ(logged_[0].rfind("Progress cannot be saved in " + dir_.string() + " (", 0), 0u)
            << logged_[0];
        ASSERT_TRUE(PlayerPrefs::SaveProblem());
        EXPECT_EQ(StoredInt(StoreFile(), "Tank1"), 3);
        EXPECT_EQ(StoredInt(StoreFile(), "coinsreward"), std::nullopt);

        // Room again: the same value stored again (as game code does every frame) writes both.
        LimitFileSize(std::nullopt);
        usleep(1100 * 1000);
        PlayerPrefs::SetInt("coinsreward", 50);
        EXPECT_FALSE(PlayerPrefs::SaveProblem());
        EXPECT_EQ(StoredInt(StoreFile(), "coinsreward"), 50);
        EXPECT_EQ(StoredInt(StoreFile(), "Tank1"), 4);

        // A value still pending at quit is written then.
        LimitFileSize(fs::file_size(wal));
        PlayerPrefs::SetInt("Tank1", 5);
        EXPECT_EQ(StoredInt(StoreFile(), "Tank1"), 4);
        LimitFileSize(std::nullopt);
        PlayerPrefs::Close();
        EXPECT_EQ(StoredInt(StoreFile(), "Tank1"), 5);
        EXPECT_EQ(logged_.size(), 1u);
    });
}

// Root ignores file modes, so the child gives itself up to an ordinary user first.
void BecomeOrdinaryUser() {
    // A user other than root is already bound by file modes and needs no change.
    if (geteuid() != 0) return;
    // The group goes first: once the user has been given up, the process no longer has the right
    // to change it.
    ASSERT_EQ(setgid(65534), 0);
    ASSERT_EQ(setuid(65534), 0);
}

TEST_F(PlayerPrefsTest, AReadOnlyDataFolderStillShowsTheSavedProgress) {
    ASSERT_TRUE(PlayerPrefs::Open(StoreFile()));
    PlayerPrefs::SetInt("Tank1", 7);
    PlayerPrefs::SetString("GameId", "quarry");
    // Closed before the fork, as a SQLite connection must not be carried into a child process.
    PlayerPrefs::Close();
    fs::permissions(StoreFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // mkdtemp makes a folder only its owner can enter, so the child's user needs read and search
    // permission here as well. No one gets write permission, so neither a new file nor a rename is
    // possible.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::vector<std::string> before = DirectoryNames();
    // Open returns false because nothing can be saved, yet the saved keys are loaded and can be
    // read. The change to 8 works in memory only, and the single message comes with SaveProblem
    // set.
    IN_CHILD({
        BecomeOrdinaryUser();
        EXPECT_FALSE(PlayerPrefs::Open(StoreFile()));
        EXPECT_EQ(PlayerPrefs::GetInt("Tank1"), 7);
        EXPECT_EQ(PlayerPrefs::GetString("GameId"), "quarry");
        PlayerPrefs::SetInt("Tank1", 8);
        EXPECT_EQ(PlayerPrefs::GetInt("Tank1"), 8);
        ASSERT_EQ(logged_.size(), 1u);
        EXPECT_EQ(logged_[0].rfind("Progress cannot be saved in " + dir_.string() + " (", 0), 0u)
            << logged_[0];
        EXPECT_TRUE(PlayerPrefs::SaveProblem());
        PlayerPrefs::Close();
    });
    // The child may not have moved the store aside or left companion files next to it.
    EXPECT_EQ(DirectoryNames(), before);
    // The child's 8 stayed in its memory, and the file keeps the 7 written before.
    EXPECT_EQ(StoredInt(StoreFile(), "Tank1"), 7);
}

// Damage that appears after the store passed its checks at opening (a disk going bad, another
// program writing into the file): every page but the first, which holds only the schema, is
// overwritten, and another connection changes the first page so that the game's connection drops
// what it had cached and meets the damage at its next write.
void DamageUnderTheGame(const fs::path& file) {
    std::string bytes = ReadBytes(file);
    // SQLite keeps the page size in bytes 16 and 17, high byte first: 0x10 and 0x00 give 16 << 8 |
    // 0 = 4096. The casts stop a byte above 127 from becoming negative.
    const std::size_t pageSize =
        static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
    // Without a second page there would be nothing to overwrite.
    ASSERT_GT(bytes.size(), pageSize);
    // The replacement has the same length, so the damage is in the content and not in the file's
    // size.
    bytes.replace(pageSize, bytes.size() - pageSize, RandomBytes(bytes.size() - pageSize, 21));
    WriteBytes(file, bytes);
    // Works because page one was left whole: this connection can still open the file and change
    // its header.
    RunSql(file, "PRAGMA user_version = 7");
}

// The one line that says a write met damage, with where the file went and, when the fresh store
// took them, how many keys it got.
bool DamagedWhileSavingLine(const std::string& line, std::smatch& match) {
    // Group 1 is the name the file was moved to and group 3 the number of keys. If the last part
    // is absent, group 3 is empty and the line still matches. The match points into line, which
    // has to outlive it.
    return std::regex_match(line, match,
                            std::regex("Saved settings were found damaged while saving and were moved to "
                                       "(prefs\\.sqlite3\\.corrupt-\\d{8}-\\d{6})"
                                       "(; all (\\d+) keys of this run were saved afresh)?"));
}

// The run's keys after a write met damage: the file is moved aside, and a fresh store holds every
// key the run had loaded and changed, not only the one being written.
void ExpectEveryKeyOfTheRun(int coins) {
    // Only the coins differ between the callers; level 9 and the 40 missions are the same for
    // both.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), coins);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrLevelIndex"), 9);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(PlayerPrefs::GetString("mission" + std::to_string(i)),
                  std::string(1000, static_cast<char>('a' + i % 26)))
            << i;
}

TEST_F(PlayerPrefsTest, DamageMetAtAWriteMovesTheFileAsideAndSavesEveryKeyOfTheRunAfresh) {
    ASSERT_NO_FATAL_FAILURE(WriteRealStore(StoreFile()));
    ASSERT_TRUE(PlayerPrefs::Open(StoreFile()));
    // Changed in this run and before the damage, so the fresh store must hold a newer value than
    // the original 500.
    PlayerPrefs::SetInt("coins", 650);
    ASSERT_NO_FATAL_FAILURE(DamageUnderTheGame(StoreFile()));

    // This write is the one that meets the damage; moving the file and saving afresh both happen
    // within the call.
    PlayerPrefs::SetInt("CurrLevelIndex", 9);
    ASSERT_EQ(logged_.size(), 1u);
    std::smatch match;
    ASSERT_TRUE(DamagedWhileSavingLine(logged_[0], match)) << logged_[0];
    EXPECT_EQ(match[3].str(), "42") << "40 missions, the coins and the key being written";
    EXPECT_TRUE(fs::exists(dir_ / match[1].str()));
    // The move succeeded and the keys are saved, so no problem may remain for the player to see.
    EXPECT_FALSE(PlayerPrefs::SaveProblem());
    EXPECT_EQ(StoredInt(StoreFile(), "CurrLevelIndex"), 9) << "the fresh store has it at once";

    PlayerPrefs::SetInt("coins", 700); // and takes later writes as usual
    Reopen();
    // The 700 shows that the fresh store took the later write and that reopening did not bring
    // back an older value.
    ExpectEveryKeyOfTheRun(700);
    EXPECT_EQ(logged_.size(), 1u) << "the fresh store must open cleanly";
}

// When the damaged file cannot be moved (the folder went read-only), nothing is lost: the keys wait
// in memory, the player is told, and once the folder can be written again the next change moves
// the file aside and saves them all (the store is opened again and found damaged then).
TEST_F(PlayerPrefsTest, DamageThatCannotBeMovedAsideKeepsTheKeysUntilItCan) {
    ASSERT_NO_FATAL_FAILURE(WriteRealStore(StoreFile()));
    // As root, the child will switch to another user, who must own the folder and its files in
    // order to write, rename and change permissions there.
    if (geteuid() == 0) {
        for (const auto& entry : fs::directory_iterator(dir_))
            ASSERT_EQ(chown(entry.path().c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(dir_.c_str(), 65534, 65534), 0);
    }
    // Renaming a file needs write permission on its folder, so taking that away makes the move
    // fail while the open store can still be written to. The first message reports the failed
    // move, and the new level stays in memory. With the permission back and the wait over, the
    // same SetInt tries again, moves the file and saves 42 keys: 40 missions, the coins and the
    // level. The coins are still 500, as this test does not change them.
    IN_CHILD({
        BecomeOrdinaryUser();
        ASSERT_TRUE(PlayerPrefs::Open(StoreFile()));
        ASSERT_NO_FATAL_FAILURE(DamageUnderTheGame(StoreFile()));
        const fs::perms writable = fs::status(dir_).permissions();
        fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);

        PlayerPrefs::SetInt("CurrLevelIndex", 9);
        ASSERT_EQ(logged_.size(), 1u);
        EXPECT_EQ(logged_[0].rfind("Progress cannot be saved in " + dir_.string() + " (", 0), 0u)
            << logged_[0];
        EXPECT_NE(logged_[0].find("moving it aside failed"), std::string::npos) << logged_[0];
        EXPECT_TRUE(PlayerPrefs::SaveProblem());
        EXPECT_EQ(PlayerPrefs::GetInt("CurrLevelIndex"), 9);

        fs::permissions(dir_, writable);
        usleep(1100 * 1000); // the same value asks again at most once a second
        PlayerPrefs::SetInt("CurrLevelIndex", 9);
        ASSERT_EQ(logged_.size(), 2u);
        std::smatch match;
        ASSERT_TRUE(DamagedWhileSavingLine(logged_[1], match)) << logged_[1];
        EXPECT_EQ(match[3].str(), "42");
        EXPECT_FALSE(PlayerPrefs::SaveProblem());
        Reopen();
        ExpectEveryKeyOfTheRun(500);
        EXPECT_EQ(logged_.size(), 2u);
    });
}

TEST_F(PlayerPrefsTest, StoredIntegersOutsideThe32BitRangeAreClampedWithOneLineEach) {
    // The table has the expected layout, so the store opens normally and only the values are out
    // of the ordinary.
    RunSql(StoreFile(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, ivalue INTEGER, svalue TEXT);"
                        "INSERT INTO prefs VALUES('coinsreward', 0, 99999999999, NULL);"
                        "INSERT INTO prefs VALUES('onfail', 0, -4294967297, NULL);"
                        "INSERT INTO prefs VALUES('Tank1', 0, 2147483647, NULL);");
    ASSERT_TRUE(PlayerPrefs::Open(StoreFile()));
    // The low 32 bits of 99999999999 would read as 1215752191, a believable but wrong amount.
    EXPECT_EQ(PlayerPrefs::GetInt("coinsreward"), INT_MAX) << "never the low 32 bits";
    // Cut to 32 bits, -4294967297 would read as -1.
    EXPECT_EQ(PlayerPrefs::GetInt("onfail"), INT_MIN);
    // This is the largest value that fits, so it is read as it stands and must not be reported.
    EXPECT_EQ(PlayerPrefs::GetInt("Tank1"), INT_MAX);
    // The messages follow the order in which rows are loaded, so they are sorted before being
    // compared.
    std::sort(logged_.begin(), logged_.end());
    EXPECT_EQ(
        logged_,
        (std::vector<std::string>{
            "Saved key \"coinsreward\" holds 99999999999, outside the 32-bit range; it reads as 2147483647",
            "Saved key \"onfail\" holds -4294967297, outside the 32-bit range; it reads as -2147483648",
        }));
}

// Copies of the game started together on one fresh data folder: each creates the store if it is
// not there yet, and every write of every copy is kept.
TEST_F(PlayerPrefsTest, CopiesStartedTogetherOnAFreshFolderKeepEveryWrite) {
    constexpr int kCopies = 8;
    constexpr int kKeysEach = 25;
    // The children block on reading this pipe, which gets end of file once every write end is
    // closed.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (int copy = 0; copy < kCopies; ++copy) {
        // The parent has no store open here, so no connection is carried into the child.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child inherits the write end too; if it kept it open, its own read would wait
            // for ever.
            close(gate[1]);
            char ignored;
            (void)read(gate[0], &ignored, 1);     // all start at once when the parent closes the gate
            PlayerPrefs::SetMessageSink(nullptr); // standard error: a copy that could not save says why
            PlayerPrefs::Open(StoreFile());
            // Values run from 1 to 25, so the 0 that GetInt gives for a missing key can't pass for
            // a written one.
            for (int key = 0; key < kKeysEach; ++key)
                PlayerPrefs::SetInt("copy" + std::to_string(copy) + "." + std::to_string(key), key + 1);
            PlayerPrefs::Close();
            // Leaves without running the fixture's TearDown, which would delete the folder the
            // other copies are still using.
            _exit(0);
        }
        children.push_back(child);
    }
    close(gate[0]);
    // The parent's is the last open write end, so this close releases all the children.
    close(gate[1]);
    // Each child is waited for before the store is read, so that all their writes are finished.
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ASSERT_TRUE(PlayerPrefs::Open(StoreFile()));
    // Goes through all 200 keys, 8 copies with 25 each. A copy that could not save shows up here
    // as missing keys.
    int missing = 0;
    for (int copy = 0; copy < kCopies; ++copy)
        for (int key = 0; key < kKeysEach; ++key)
            if (PlayerPrefs::GetInt("copy" + std::to_string(copy) + "." + std::to_string(key)) != key + 1)
                ++missing;
    EXPECT_EQ(missing, 0);
    EXPECT_TRUE(logged_.empty());
}

// Runs in a forked child: stores ever higher counter values, and tells the parent about each one
// only after SetInt has returned, until the parent kills it.
[[noreturn]] void WriteUntilKilled(const fs::path& file, const std::string& roundKey, int ackFd) {
    // The exit codes tell the parent's failure message what went wrong: 2 for a store that did not
    // open, 3 for a failed acknowledgement.
    if (!PlayerPrefs::Open(file)) _exit(2);
    constexpr int kMaxWrites = 1000000; // the parent kills long before; this only bounds an orphan
    // Continues from the stored counter, so the values keep rising from round to round.
    for (int next = PlayerPrefs::GetInt("counter") + 1, left = kMaxWrites; left > 0; ++next, --left) {
        // The order matters to the parent's checks: the counter goes first, then the round's key,
        // then the acknowledgement. At any moment the counter is therefore at least the round's
        // value, and that at least the last value acknowledged.
        PlayerPrefs::SetInt("counter", next);
        PlayerPrefs::SetInt(roundKey, next);
        if (write(ackFd, &next, sizeof next) != sizeof next) _exit(3);
    }
    _exit(0);
}

TEST_F(PlayerPrefsTest, AcknowledgedWritesSurviveTheProcessBeingKilled) {
    constexpr int kRounds = 50;
    // A different seed for each run tries other kill times; the trace prints it so that the same
    // delays can be drawn again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // Starts at 0, so a child may also be killed before or while it opens the store.
    std::uniform_int_distribution<int> killAfterUs(0, 25000);

    int counter = 0;                     // what the store held after the last kill
    std::map<std::string, int> finished; // keys of finished rounds, never written again
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string roundKey = "round" + std::to_string(round);
        PlayerPrefs::Close(); // a connection must never cross fork()
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(StoreFile(), roundKey, fds[1]);
        }
        // The parent has to give up its write end, or the read loop below would never meet the end
        // of the pipe.
        close(fds[1]);
        usleep(static_cast<useconds_t>(killAfterUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that ended by itself would prove nothing about being killed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own with " << WEXITSTATUS(status);

        // Stays empty if the child was killed before its first acknowledgement.
        std::optional<int> acknowledged;
        int value = 0;
        // The acknowledgements waited in the pipe while the child ran. They rise, so the last one
        // read is the highest.
        while (read(fds[0], &value, sizeof value) == sizeof value)
            acknowledged = value;
        close(fds[0]);

        ASSERT_TRUE(PlayerPrefs::Open(StoreFile()));
        // A kill must not leave a store that looks damaged or produces any message on opening.
        ASSERT_TRUE(logged_.empty()) << logged_.front();
        const int stored = PlayerPrefs::GetInt("counter");
        // If 120 was the last acknowledged value, the store may hold 120, or 121 when the kill
        // came between storing and acknowledging. With no acknowledgement the count starts from
        // what the round before left.
        const int floor = acknowledged.value_or(counter);
        EXPECT_GE(stored, floor);
        EXPECT_LE(stored, floor + 1) << "at most the write in flight may land unacknowledged";
        if (acknowledged) {
            const int roundValue = PlayerPrefs::GetInt(roundKey, -1);
            // A kill between the two writes of 121 leaves the counter at 121 and the round's key
            // at 120, which both limits allow.
            EXPECT_GE(roundValue, *acknowledged);
            EXPECT_LE(roundValue, stored);
        }
        // Later kills must not damage or undo what earlier rounds had stored.
        for (const auto& [key, value] : finished)
            EXPECT_EQ(PlayerPrefs::GetInt(key, -1), value) << key;
        // A round killed early may have no key. If there is one, its value is final, acknowledged
        // or not, since later rounds use other keys.
        if (PlayerPrefs::HasKey(roundKey)) finished[roundKey] = PlayerPrefs::GetInt(roundKey);
        // The next round is measured from what was found stored, which may be one more than was
        // acknowledged.
        counter = stored;
    }
    EXPECT_GT(counter, 0) << "no write ever landed; the kills came too early to test anything";
}

} // namespace
} // namespace gw
