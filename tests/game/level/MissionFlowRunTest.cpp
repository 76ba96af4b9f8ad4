/*
 * Runs the built game as a separate process on a script of timed clicks and prints, and compares
 * its whole standard output with the expected text. The fixture first lays out a private assets
 * tree and data directory under a temporary folder, then Play writes the script there, starts the
 * binary on it and collects output and exit code. Nothing is shared in memory with the game, so
 * what the test knows comes from those two values.
 */
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/game/FlowFixture.h"
#include "tests/support/TempDir.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

// The whole mission flow played by the real binary from a fresh data directory: the shipped menu
// and selection scenes, and a gameplay scene made of the shipped mission panels alone.
class MissionFlowRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path assets = temp.path() / "assets";
        fs::create_directories(assets / "scenes");
        for (const char* name :
             {"build.json", "ConsentView.json", "MainMenuView.json", "SelectionView_2022.json"})
            fs::copy_file(SourceScenes() / name, assets / "scenes" / name);
        fs::copy_file(SourceScenes().parent_path() / "settings.json", assets / "settings.json");
        // The panels file holds only an array of objects, so it is wrapped with a scene name here
        // and saved under that same name, which the script later expects to see as the loaded
        // scene.
        const nlohmann::json gameplay{{"name", "PlayroundView_2022"},
                                      {"objects", ReadJson(SourceScenes() / "parts/panels.json")}};
        temp.Write("assets/scenes/PlayroundView_2022.json", gameplay.dump());
    }

    // Runs the script and returns standard output and the exit code.
    std::pair<std::string, int> Play(const std::string& script) {
        const fs::path file = temp.Write("flow.gws", script);
        // The assets path travels as an environment variable set for this one command, the rest as
        // arguments. Single quotes keep paths with spaces in one piece.
        const std::string command = "GROUNDWORKS_ASSETS='" + (temp.path() / "assets").string() + "' '" +
                                    GROUNDWORKS_BINARY + "' --headless --scene 1 --data-dir '" +
                                    (temp.path() / "data").string() + "' --script '" + file.string() + "'";
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        // fread returns 0 at the end of the output, which ends the loop. The buffer has no
        // terminating zero, so the length is passed to append.
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        // pclose waits for the process to end and returns a wait status, not the exit code itself,
        // which WEXITSTATUS takes out of it.
        const int status = pclose(pipe);
        return {out, WEXITSTATUS(status)};
    }

    TempDir temp;
};

TEST_F(MissionFlowRunTest, MenuSelectionLoadingMissionVictoryAndNext) {
    // The times bracket the delays. The click at 6 has not changed the scene at 15.9 but has by
    // 16.2; the briefing button is off at 16.2 and on at 16.6; success reported at 20 shows no
    // panel at 24.95 and shows it at 25.05, five seconds on. The script's clock has to run on
    // while timescale is 0, or the click at 26 would not come.
    const auto [out, code] = Play(R"(
at 0.5 click MenuCanvas/MainButtons/PlayButton
at 5.55 print scene
print pref Tank1
print field "SelectionCanvas/LevelSelection/Mission 1" Button.interactable
print active "SelectionCanvas/LevelSelection/Mission 1/Newest"
print field "SelectionCanvas/LevelSelection/Mission 2" Button.interactable
print active "SelectionCanvas/LevelSelection/Mission 2/Lock"
at 6 click "SelectionCanvas/LevelSelection/Mission 1"
at 15.9 print scene
at 16.2 print scene
print active MissionCanvas/Briefing/PlayButton
at 16.6 print active MissionCanvas/Briefing/PlayButton
at 19.7 click MissionCanvas/Briefing/PlayButton
print active MissionCanvas/PauseButton
at 20 call #Manager_Vorel Manager_Vorel.OnSuccessAfter false
at 24.95 print active MissionCanvas/VictoryPanel
at 25.05 print active MissionCanvas/VictoryPanel
print timescale
print pref Tank1
at 26 click MissionCanvas/VictoryPanel/NextButton
print static GlobalScripts.CurrLevelIndex
print static GlobalScripts.tweenCheck
at 26.1 print scene
print active MissionCanvas/VictoryPanel
print timescale
quit
)");
    EXPECT_EQ(code, 0);
    // The game's own log lines are mixed with the script's prints, so their order is checked too:
    // the four lines from `misionsucess` on must fall between the two looks at the victory panel.
    EXPECT_EQ(out,
              "0\n" // tweenCheck, written as the selection screen starts
              "scene = SelectionView_2022\n"
              "pref Tank1 = 1\n"
              "field SelectionCanvas/LevelSelection/Mission 1 Button.interactable = true\n"
              "active SelectionCanvas/LevelSelection/Mission 1/Newest = true\n"
              "field SelectionCanvas/LevelSelection/Mission 2 Button.interactable = false\n"
              "active SelectionCanvas/LevelSelection/Mission 2/Lock = true\n"
              "Pro :0\n"
              "scene = SelectionView_2022\n"
              "statment value is=0\n"
              "scene = PlayroundView_2022\n"
              "active MissionCanvas/Briefing/PlayButton = false\n"
              "active MissionCanvas/Briefing/PlayButton = true\n"
              "active MissionCanvas/PauseButton = true\n"
              "active MissionCanvas/VictoryPanel = false\n"
              "misionsucess\n"
              "Tank20\n"
              "CurrLevelIndex0\n"
              "levelopenafter0\n"
              "active MissionCanvas/VictoryPanel = true\n"
              "timescale = 0\n"
              "pref Tank1 = 2\n"
              "Next Press\n"
              "1\n"
              "static GlobalScripts.CurrLevelIndex = 1\n"
              "static GlobalScripts.tweenCheck = 1\n"
              "statment value is=1\n"
              "scene = PlayroundView_2022\n"
              "active MissionCanvas/VictoryPanel = false\n"
              "timescale = 1\n");
}

} // namespace
} // namespace gw::test
