#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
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

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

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
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

int CountRows(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    int rows = -1;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        rows = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// A real store, written through PlayerPrefs, big enough to span many pages.
void WriteRealStore(const fs::path& file) {
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetInt("coins", 500);
    for (int i = 0; i < 40; ++i)
        PlayerPrefs::SetString("mission" + std::to_string(i),
                               std::string(1000, static_cast<char>('a' + i % 26)));
    PlayerPrefs::Close();
}

class PlayerPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gw-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        previousSink_ = Debug::SetSink([this](std::string_view line) { logged_.emplace_back(line); });
    }

    void TearDown() override {
        PlayerPrefs::Close();
        Debug::SetSink(std::move(previousSink_));
        fs::remove_all(dir_);
    }

    fs::path StoreFile() const { return dir_ / "prefs.sqlite3"; }

    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(StoreFile()));
    }

    std::vector<std::string> DirectoryNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    std::vector<std::string> logged_;
    Debug::Sink previousSink_;
};

TEST_F(PlayerPrefsTest, KeysSurviveCloseAndOpenInNewFolders) {
    const fs::path file = dir_ / "data" / "groundworks" / "prefs.sqlite3";
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetInt("CurrLevelIndex", 17);
    PlayerPrefs::SetInt("lowest", INT_MIN);
    PlayerPrefs::SetInt("highest", INT_MAX);
    PlayerPrefs::SetInt("zero", 0);
    PlayerPrefs::SetInt("overwritten", 1);
    PlayerPrefs::SetInt("overwritten", 2);
    PlayerPrefs::SetString("name", "Dozer Dan");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("long", std::string(20000, 'x'));
    PlayerPrefs::SetString("unicode", "Bagger \xc3\xbc \xe2\x9c\x93");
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
    EXPECT_EQ(PlayerPrefs::GetInt("zero", 9), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("overwritten"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Dozer Dan");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("long"), std::string(20000, 'x'));
    EXPECT_EQ(PlayerPrefs::GetString("unicode"), "Bagger \xc3\xbc \xe2\x9c\x93");
    EXPECT_EQ(PlayerPrefs::GetString("becomesString"), "five");
    EXPECT_EQ(PlayerPrefs::GetInt("becomesString", -1), -1);
    EXPECT_TRUE(logged_.empty());
}

TEST_F(PlayerPrefsTest, AbsentKeysAndOtherKindReadTheDefault) {
    ASSERT_TRUE(PlayerPrefs::Open(StoreFile()));
    PlayerPrefs::SetString("result_gdpr", "1");
    PlayerPrefs::SetInt("firstTime", 1);
    Reopen();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "from the file" : "after reads");
        EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
        EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("missing", 42), 42);
        EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
        EXPECT_EQ(PlayerPrefs::GetString("missing", "fallback"), "fallback");
        EXPECT_TRUE(PlayerPrefs::HasKey("result_gdpr"));
        EXPECT_EQ(PlayerPrefs::GetInt("result_gdpr", 7), 7);
        EXPECT_EQ(PlayerPrefs::GetString("firstTime", "none"), "none");
        EXPECT_EQ(PlayerPrefs::GetInt("firstTime"), 1);
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("missing")) << "reading a default must not store it";
}

TEST_F(PlayerPrefsTest, KeysAndValuesThatLookLikeSqlAreStoredLiterally) {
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
        PlayerPrefs::SetInt(keys[i], static_cast<int>(i) + 100);
        PlayerPrefs::SetString(keys[i] + "#text", keys[i]);
    }
    Reopen();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE("key #" + std::to_string(i));
        EXPECT_EQ(PlayerPrefs::GetInt(keys[i]), static_cast<int>(i) + 100);
        EXPECT_EQ(PlayerPrefs::GetString(keys[i] + "#text"), keys[i]);
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("it''s"));
    EXPECT_EQ(CountRows(StoreFile()), static_cast<int>(keys.size() * 2));
}

TEST_F(PlayerPrefsTest, WorksInMemoryUntilOpenedAndOpenLoadsOnlyTheFile) {
    PlayerPrefs::SetInt("early", 3);
    PlayerPrefs::SetString("earlyText", "kept in memory");
    EXPECT_EQ(PlayerPrefs::GetInt("early"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("earlyText"), "kept in memory");

    ASSERT_TRUE(PlayerPrefs::Open(StoreFile()));
    EXPECT_FALSE(PlayerPrefs::HasKey("early"));
    PlayerPrefs::SetInt("stored", 4);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("stored"), 4);
    EXPECT_FALSE(PlayerPrefs::HasKey("early"));
}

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
    const std::vector<std::string> before = DirectoryNames();

    EXPECT_FALSE(PlayerPrefs::Open(file));
    ASSERT_EQ(logged_.size(), 1u);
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
                                                              WriteBytes(dir / "data", "not a folder");
                                                              return dir / "data" / "prefs.sqlite3";
                                                          }},
                                           UnopenableCase{"StoreIsAFolder",
                                                          [](const fs::path& dir) {
                                                              fs::create_directory(dir / "prefs.sqlite3");
                                                              return dir / "prefs.sqlite3";
                                                          }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CorruptCase {
    const char* name;
    void (*make)(const fs::path& file);
};

class PlayerPrefsCorruptTest : public PlayerPrefsTest, public ::testing::WithParamInterface<CorruptCase> {};

void RandomBytesWithCompanions(const fs::path& file) {
    WriteBytes(file, RandomBytes(8192, 7));
    WriteBytes(fs::path(file) += "-wal", RandomBytes(4096, 8));
    WriteBytes(fs::path(file) += "-shm", RandomBytes(32768, 9));
}

void TruncatedDatabase(const fs::path& file) {
    WriteRealStore(file);
    fs::resize_file(file, fs::file_size(file) / 2);
}

void TruncatedInsideHeader(const fs::path& file) {
    WriteRealStore(file);
    fs::resize_file(file, 60);
}

void DamagedPages(const fs::path& file) {
    WriteRealStore(file);
    std::string bytes = ReadBytes(file);
    const std::string noise = RandomBytes(4096, 11);
    bytes.replace(bytes.size() / 2, noise.size(), noise);
    WriteBytes(file, bytes);
}

void WrongColumns(const fs::path& file) {
    RunSql(file, "CREATE TABLE prefs(name TEXT PRIMARY KEY, value BLOB);"
                 "INSERT INTO prefs VALUES('coins', 500);");
}

void ExtraColumn(const fs::path& file) {
    RunSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, ivalue INTEGER, svalue TEXT, extra);"
                 "INSERT INTO prefs VALUES('coins', 0, 500, NULL, 1);");
}

void PrefsIsAView(const fs::path& file) {
    RunSql(file, "CREATE VIEW prefs(key, kind, ivalue, svalue) AS SELECT 'coins', 0, 500, NULL;");
}

TEST_P(PlayerPrefsCorruptTest, IsMovedAsideLoggedOnceAndReplacedByAFreshStore) {
    ASSERT_NO_FATAL_FAILURE(GetParam().make(StoreFile()));
    ASSERT_TRUE(logged_.empty());
    // The -shm file is SQLite's rebuildable index of the WAL and SQLite rewrites it on opening, so
    // only its move is checked; the file and its WAL must reach the new name byte for byte.
    std::map<std::string, std::string> originals;
    for (const char* suffix : {"", "-wal"})
        if (fs::exists(fs::path(StoreFile()) += suffix))
            originals[suffix] = ReadBytes(fs::path(StoreFile()) += suffix);
    const bool hadShm = fs::exists(fs::path(StoreFile()) += "-shm");

    ASSERT_TRUE(PlayerPrefs::Open(StoreFile()));
    ASSERT_EQ(logged_.size(), 1u);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(logged_[0], match,
                                 std::regex("Saved settings were unreadable and were moved to "
                                            "(prefs\\.sqlite3\\.corrupt-\\d{8}-\\d{6}); starting fresh")))
        << logged_[0];
    const fs::path aside = dir_ / match[1].str();
    for (const auto& [suffix, bytes] : originals) {
        SCOPED_TRACE("moved-aside file" + suffix);
        const fs::path moved = fs::path(aside) += suffix;
        ASSERT_TRUE(fs::exists(moved));
        EXPECT_TRUE(ReadBytes(moved) == bytes) << "the unreadable file must be kept as it was";
    }
    if (hadShm) {
        EXPECT_TRUE(fs::exists(fs::path(aside) += "-shm"));
    }

    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 0);
    PlayerPrefs::SetInt("coins", 0);
    PlayerPrefs::SetInt("CurrLevelIndex", 3);
    Reopen();
    EXPECT_TRUE(PlayerPrefs::HasKey("coins"));
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrLevelIndex"), 3);
    EXPECT_EQ(logged_.size(), 1u) << "the fresh store must open cleanly";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerPrefsCorruptTest,
                         ::testing::Values(CorruptCase{"RandomBytes", &RandomBytesWithCompanions},
                                           CorruptCase{"TruncatedDatabase", &TruncatedDatabase},
                                           CorruptCase{"TruncatedInsideHeader", &TruncatedInsideHeader},
                                           CorruptCase{"DamagedPages", &DamagedPages},
                                           CorruptCase{"WrongColumns", &WrongColumns},
                                           CorruptCase{"ExtraColumn", &ExtraColumn},
                                           CorruptCase{"PrefsIsAView", &PrefsIsAView}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs in a forked child: stores ever higher counter values, and tells the parent about each one
// only after SetInt has returned, until the parent kills it.
[[noreturn]] void WriteUntilKilled(const fs::path& file, const std::string& roundKey, int ackFd) {
    if (!PlayerPrefs::Open(file)) _exit(2);
    constexpr int kMaxWrites = 1000000; // the parent kills long before; this only bounds an orphan
    for (int next = PlayerPrefs::GetInt("counter") + 1, left = kMaxWrites; left > 0; ++next, --left) {
        PlayerPrefs::SetInt("counter", next);
        PlayerPrefs::SetInt(roundKey, next);
        if (write(ackFd, &next, sizeof next) != sizeof next) _exit(3);
    }
    _exit(0);
}

TEST_F(PlayerPrefsTest, AcknowledgedWritesSurviveTheProcessBeingKilled) {
    constexpr int kRounds = 50;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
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
        close(fds[1]);
        usleep(static_cast<useconds_t>(killAfterUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own with " << WEXITSTATUS(status);

        std::optional<int> acknowledged;
        int value = 0;
        while (read(fds[0], &value, sizeof value) == sizeof value)
            acknowledged = value;
        close(fds[0]);

        ASSERT_TRUE(PlayerPrefs::Open(StoreFile()));
        ASSERT_TRUE(logged_.empty()) << logged_.front();
        const int stored = PlayerPrefs::GetInt("counter");
        const int floor = acknowledged.value_or(counter);
        EXPECT_GE(stored, floor);
        EXPECT_LE(stored, floor + 1) << "at most the write in flight may land unacknowledged";
        if (acknowledged) {
            const int roundValue = PlayerPrefs::GetInt(roundKey, -1);
            EXPECT_GE(roundValue, *acknowledged);
            EXPECT_LE(roundValue, stored);
        }
        for (const auto& [key, value] : finished)
            EXPECT_EQ(PlayerPrefs::GetInt(key, -1), value) << key;
        if (PlayerPrefs::HasKey(roundKey)) finished[roundKey] = PlayerPrefs::GetInt(roundKey);
        counter = stored;
    }
    EXPECT_GT(counter, 0) << "no write ever landed; the kills came too early to test anything";
}

} // namespace
} // namespace gw
