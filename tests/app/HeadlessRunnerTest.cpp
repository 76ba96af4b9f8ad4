#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using ::testing::StartsWith;

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Runs the real program headless with `args`, with the given environment variables added, and
// collects its exit code and both output streams (through files, so no pipe can fill and stall).
RunResult RunGame(const std::vector<std::string>& args, const fs::path& scratch,
                  const std::vector<std::pair<std::string, std::string>>& env = {}) {
    const fs::path outFile = scratch / "stdout.txt";
    const fs::path errFile = scratch / "stderr.txt";
    std::vector<std::string> argv = {GROUNDWORKS_BINARY, "--headless"};
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        std::vector<char*> raw;
        for (auto& a : argv)
            raw.push_back(a.data());
        raw.push_back(nullptr);
        execv(raw[0], raw.data());
        _exit(127);
    }
    RunResult result;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    result.out = ReadFile(outFile);
    result.err = ReadFile(errFile);
    return result;
}

class HeadlessRunnerTest : public ::testing::Test {
  protected:
    // Runs `script` with a data directory that does not exist yet.
    RunResult RunScript(const std::string& script, std::vector<std::string> extra = {},
                        const std::vector<std::pair<std::string, std::string>>& env = {}) {
        scriptFile = dir.Write("play.gws", script);
        std::vector<std::string> args = {"--data-dir", dataDir.string(), "--script", scriptFile.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunGame(args, dir.path(), env);
    }

    // An assets folder with the build's settings and one small scene of this test's own, so that
    // what the runner does is not mixed up with what the game's scenes do and log.
    std::vector<std::pair<std::string, std::string>> StageAssets() {
        const fs::path assets = dir.path() / "stage-assets";
        fs::create_directories(assets);
        fs::copy_file(fs::path(GROUNDWORKS_SOURCE_DIR) / "assets" / "settings.json",
                      assets / "settings.json");
        dir.Write("stage-assets/scenes/build.json",
                  R"({"scenes": [{"name": "Stage", "file": "Stage.json"}]})");
        dir.Write("stage-assets/scenes/Stage.json",
                  R"({"objects": [{"name": "Canvas", "children": [{"name": "Panel", "active": false}]}]})");
        return {{"GROUNDWORKS_ASSETS", assets.string()}};
    }

    TempDir dir;
    fs::path dataDir = dir.path() / "data";
    fs::path scriptFile;
};

struct UsageCase {
    const char* name;
    std::vector<std::string> options;
    std::string script;
    std::string option;  // the option the line must name; empty when the fault is in the script
    const char* problem; // for script faults this starts with ":<line>:", right after the script's path
};

void PrintTo(const UsageCase& c, std::ostream* out) {
    *out << c.name;
}

class UsageErrorTest : public HeadlessRunnerTest, public ::testing::WithParamInterface<UsageCase> {};

// A usage error stops the run before anything happens: exit code 2, exactly one line on standard
// error naming where the problem is, nothing on standard output, no data directory created.
TEST_P(UsageErrorTest, ExitsWithTwoAndOneLineAndWritesNothing) {
    const auto& c = GetParam();
    const RunResult run = RunScript(c.script, c.options);

    EXPECT_EQ(run.exitCode, 2);
    ASSERT_THAT(Lines(run.err), SizeIs(1)) << run.err;
    if (c.option.empty()) {
        EXPECT_THAT(run.err, StartsWith(scriptFile.string() + c.problem));
    } else {
        EXPECT_THAT(run.err, HasSubstr(c.option));
        EXPECT_THAT(run.err, HasSubstr(c.problem));
    }
    EXPECT_THAT(run.out, IsEmpty());
    EXPECT_FALSE(fs::exists(dataDir));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsageErrorTest,
    ::testing::Values(
        UsageCase{"UnknownOption", {"--warp", "9"}, "quit\n", "--warp", "unknown option"},
        UsageCase{"BadNumberOption", {"--fps", "fast"}, "quit\n", "--fps", "bad number"},
        UsageCase{"OptionWithoutValue", {"--seconds"}, "quit\n", "--seconds", "needs a value"},
        UsageCase{"MissionOutOfRange", {"--mission", "44"}, "quit\n", "--mission", "bad number"},
        UsageCase{"BadNumberInScript", {}, "print scene\naxis Horizontal fast\n", "", ":2: bad number"},
        UsageCase{"BadTime", {}, "at soon quit\n", "", ":1: usage: at"},
        UsageCase{"TimeGoesBack",
                  {},
                  "at 2 print scene\nprint scene\nat 1.5 quit\n",
                  "",
                  ":3: time 1.5 is earlier"},
        UsageCase{"UnknownCommand", {}, "# warm up\n\nprint scene\njump high\n", "", ":4: unknown command"},
        UsageCase{"UnterminatedQuote", {}, "pref set GameId \"half a name\n", "", ":1: unterminated quote"},
        UsageCase{"BadIndexInReference", {}, "print active #Button.targets[x]\n", "", ":1: bad reference"},
        UsageCase{"ReferenceFromTheRootSlash", {}, "quit\nshow /Canvas\n", "", ":2: bad reference"},
        UsageCase{"CommandAfterBadWords", {}, "key Jump sideways\n", "", ":1: usage: key"},
        UsageCase{
            "PrefBeyond32Bits", {}, "pref set coinsreward 99999999999\n", "", ":1: integer \"99999999999\""},
        UsageCase{"ScriptIsAFolder", {"--script", "/tmp"}, "quit\n", "/tmp", ": is a folder, not a file"},
        UsageCase{"SettingsIsAFolder", {"--settings", "/tmp"}, "quit\n", "/tmp", ": is a folder, not a file"},
        UsageCase{"UnreadableSettings",
                  {"--settings", "/nonexistent/s.json"},
                  "quit\n",
                  "/nonexistent/s.json",
                  "cannot be read"},
        UsageCase{
            "AdNetworkIsAFolder", {"--ads-network", "/tmp"}, "quit\n", "/tmp", ": is a folder, not a file"},
        UsageCase{"UnreadableAdNetwork",
                  {"--ads-network", "/nonexistent/n.json"},
                  "quit\n",
                  "/nonexistent/n.json",
                  "cannot be read"},
        UsageCase{"UnreadableScript",
                  {"--script", "/nonexistent/x.gws"},
                  "quit\n",
                  "/nonexistent/x.gws",
                  "cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DanglingCase {
    const char* name;
    const char* command;
};

void PrintTo(const DanglingCase& c, std::ostream* out) {
    *out << c.name;
}

class DanglingReferenceTest : public HeadlessRunnerTest,
                              public ::testing::WithParamInterface<DanglingCase> {};

// A well-formed reference that finds nothing in the running scene ends the run with exit code 2 and
// one line naming the script line; what ran before it stands, nothing after it runs.
TEST_P(DanglingReferenceTest, EndsTheRunWithTwoNamingTheLine) {
    const RunResult run =
        RunScript(std::string("print active Canvas/Panel\n# the next line points at nothing\n") +
                      GetParam().command + "\nprint scene\nquit\n",
                  {}, StageAssets());

    EXPECT_EQ(run.exitCode, 2);
    ASSERT_THAT(Lines(run.err), SizeIs(1)) << run.err;
    EXPECT_THAT(run.err, StartsWith(scriptFile.string() + ":3: "));
    EXPECT_THAT(Lines(run.out), ElementsAre("active Canvas/Panel = false"));
}

INSTANTIATE_TEST_SUITE_P(Cases, DanglingReferenceTest,
                         ::testing::Values(DanglingCase{"Path", "show Canvas/Missing"},
                                           DanglingCase{"PathAtALaterTime", "at 0.5 print active Nobody"},
                                           DanglingCase{"FirstOfType", "hide #Button"},
                                           DanglingCase{"UnknownType", "print pos #NoSuchComponent"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadDataCase {
    const char* name;
    const char* file; // below the assets copy
    const char* contents;
    const char* where; // JSON path in the message
};

void PrintTo(const BadDataCase& c, std::ostream* out) {
    *out << c.name;
}

class BadDataTest : public HeadlessRunnerTest, public ::testing::WithParamInterface<BadDataCase> {};

// Broken scene or settings data ends the program with exit code 3 and a message naming the file,
// the JSON path and the reason.
TEST_P(BadDataTest, ExitsWithThreeNamingFileAndPath) {
    const fs::path assets = dir.path() / "assets";
    fs::copy(fs::path(GROUNDWORKS_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    const fs::path broken = dir.Write(fs::path("assets") / GetParam().file, GetParam().contents);

    const RunResult run = RunScript("print scene\nquit\n", {}, {{"GROUNDWORKS_ASSETS", assets.string()}});

    EXPECT_EQ(run.exitCode, 3);
    ASSERT_THAT(Lines(run.err), SizeIs(1)) << run.err;
    EXPECT_THAT(run.err, StartsWith(broken.string() + ": " + GetParam().where + ": "));
    EXPECT_THAT(run.out, IsEmpty()) << "nothing of the script runs on bad data";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDataTest,
    ::testing::Values(
        BadDataCase{"UnknownComponentType", "scenes/ConsentView.json",
                    R"({"objects": [{"name": "Splash", "components": [{"type": "NoSuchThing"}]}]})",
                    "/objects/0/components/0/type"},
        BadDataCase{"SceneNotJson", "scenes/ConsentView.json", "{\"objects\": [", "/"},
        BadDataCase{"UnknownId", "scenes/ConsentView.json",
                    R"({"objects": [{"name": "A", "components": [{"type": "Button",
                                      "fields": {"onClick": [{"target": 5, "component": "GameObject",
                                      "op": "SetActive", "args": [true]}]}}]}]})",
                    "/objects/0/components/0/fields/onClick/0/target"},
        BadDataCase{"SettingsNotJson", "settings.json", "{\"urls\": ", "/"},
        BadDataCase{"BuildOrderWithoutScenes", "scenes/build.json", "{}", "/scenes"},
        BadDataCase{"BuildOrderLeadingOut", "scenes/build.json",
                    R"({"scenes": [{"name": "Away", "file": "../../../etc/passwd"}]})", "/scenes/0/file"},
        BadDataCase{"SceneNumberBeyondADouble", "scenes/ConsentView.json",
                    R"({"objects": [{"name": "Splash", "position": [0, 1e400, 0]}]})", "/"},
        BadDataCase{"SettingsNumberBeyondADouble", "settings.json",
                    R"({"urls": {}, "ads": {"scale": 1e400}})", "/"},
        // Read loosely, "yes" meant false: the production ad units.
        BadDataCase{"TestAdsSwitchThatIsNotABoolean", "settings.json", R"({"ads": {"useTestAds": "yes"}})",
                    "/ads/useTestAds"},
        BadDataCase{"AdUnitThatIsNotText", "settings.json", R"({"ads": {"test": {"ADMOB_APP_ID": 7}}})",
                    "/ads/test/ADMOB_APP_ID"}),
    [](const auto& info) { return std::string(info.param.name); });

// A profile of the simulated ad network given on the command line: bad data ends the run with 3.
TEST_F(HeadlessRunnerTest, AnAdNetworkProfileWithBadNumbersIsRefusedNamingThePath) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"latency": 1e400})", "/"},
        {R"({"adapters": {"adsdk.MobileAds": {"state": 4294967297}}})", "/adapters/adsdk.MobileAds/state"},
    };
    for (const auto& [profile, where] : cases) {
        SCOPED_TRACE(profile);
        const fs::path file = dir.Write("network.json", profile);
        const RunResult run = RunScript("print scene\nquit\n", {"--ads-network", file.string()});
        EXPECT_EQ(run.exitCode, 3);
        ASSERT_THAT(Lines(run.err), SizeIs(1)) << run.err;
        EXPECT_THAT(run.err, StartsWith(file.string() + ": " + where + ": "));
        EXPECT_THAT(run.out, IsEmpty());
    }
}

TEST_F(HeadlessRunnerTest, CorruptPrefsStoreIsMovedAsideAndTheGameStartsFresh) {
    fs::create_directories(dataDir);
    std::mt19937 rng(20240611);
    std::string noise(8192, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(rng() & 0xff);
    std::ofstream(dataDir / "prefs.sqlite3", std::ios::binary) << noise;

    // The game's own scenes run, and log what they log; the answers are ours. What the store says
    // about saving goes to standard error, away from the run's deterministic output.
    const RunResult run = RunScript("print pref Tank1\npref set Tank1 0\nprint pref Tank1\nquit\n");

    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> answers;
    for (const std::string& line : Lines(run.out))
        if (line.starts_with("pref ")) answers.push_back(line);
    EXPECT_THAT(run.out, Not(HasSubstr("prefs.sqlite3")));
    ASSERT_THAT(Lines(run.err), SizeIs(1)) << run.err;
    EXPECT_THAT(run.err, HasSubstr("moved to prefs.sqlite3.corrupt-"));
    EXPECT_THAT(run.err, HasSubstr("; 0 keys were recovered"));
    EXPECT_THAT(answers, ElementsAre("pref Tank1 = 0", "pref Tank1 = 0"));

    // The next run finds a healthy store holding the 0 that was written, and says nothing about it.
    const RunResult again = RunScript("print pref Tank1\nquit\n");
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_THAT(again.out, HasSubstr("pref Tank1 = 0\n"));
    EXPECT_THAT(again.err, IsEmpty());
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dataDir))
        if (entry.path().filename() != "prefs.sqlite3" &&
            entry.path().filename().string().starts_with("prefs"))
            aside += ReadFile(entry.path()) == noise;
    EXPECT_EQ(aside, 1) << "the unreadable bytes are kept, once, beside the new store";
}

TEST_F(HeadlessRunnerTest, CommentsBlankLinesAndQuotedWordsAreReadAsWritten) {
    const RunResult run = RunScript("#opening note\n   # indented note\n\n"
                                    "print active Canvas/Panel # trailing note\n"
                                    "pref set GameId \"two # words\"\n"
                                    "print pref GameId\n"
                                    "at 0.5 show Canvas/Panel\n"
                                    "print active Canvas/Panel\n"
                                    "quit\n",
                                    {}, StageAssets());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, IsEmpty());
    EXPECT_THAT(Lines(run.out), ElementsAre("active Canvas/Panel = false", "pref GameId = two # words",
                                            "active Canvas/Panel = true"));
}

TEST_F(HeadlessRunnerTest, RunWithoutAScriptEndsCleanlyAfterTheGivenSeconds) {
    const RunResult run = RunGame({"--data-dir", dataDir.string(), "--seconds", "2"}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, IsEmpty());
}

// A headless start loads no window, sound, picture or network library: they come with the
// window module and on first use only. The loader's own report lists every file it opens.
TEST_F(HeadlessRunnerTest, AHeadlessStartLoadsNoWindowSoundPictureOrNetworkLibrary) {
    const RunResult run =
        RunGame({"--data-dir", dataDir.string(), "--seconds", "0"}, dir.path(), {{"LD_DEBUG", "files"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_THAT(run.err, HasSubstr("libstdc++")) << "the loader reported what it opened";
    for (const char* library : {"groundworks-window", "libSDL2", "libcurl", "libasound", "libpulse",
                                "libepoxy", "libGL", "libX11", "libpng", "libjpeg"})
        EXPECT_THAT(run.err, Not(HasSubstr(library)));
}

} // namespace
} // namespace gw::test
