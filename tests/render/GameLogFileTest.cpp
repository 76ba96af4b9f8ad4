/*
 * Writes to a log in a temporary folder until it is full, then checks that the old lines moved to
 * a ".1" file and that a second log on the same path appends.
 */
#include "app/window/GameLogFile.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace gw::test {
namespace {

// Binary, so line ends are compared byte for byte; a file that cannot be opened reads as empty.
std::string Read(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GameLogFileTest, LinesGoToTheFileAndAFullFileMakesWayForANewOne) {
    TempDir dir;
    const auto file = dir.path() / "data" / "game.log";
    const std::string line(1000, 'x');
    {
        GameLogFile log(file);
        log.Write("first");
        EXPECT_EQ(Read(file), "first\n") << "on disk at once";
        // Counts bytes as the file should: 6 for "first" and its newline, 1001 a line. With a
        // limit of 3000 it would write twice and stop at 2008.
        for (long written = 6; written + 1001 <= GameLogFile::kLimitBytes; written += 1001)
            log.Write(line);
        log.Write(line); // does not fit any more
    }
    EXPECT_EQ(Read(file), line + "\n");
    const std::string older = Read(file.string() + ".1");
    EXPECT_TRUE(older.starts_with("first\n"));
    EXPECT_LE(static_cast<long>(older.size()), GameLogFile::kLimitBytes);
    // A new run goes on where the last one stopped.
    GameLogFile again(file);
    again.Write("next run");
    EXPECT_EQ(Read(file), line + "\nnext run\n");
}

} // namespace
} // namespace gw::test
