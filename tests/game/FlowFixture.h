#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/BuildSettings.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/level/Manager_Vorel.h"
#include "game/level/Panels_Vorel.h"
#include "game/level/StatmentView.h"
#include "game/shell/GlobalScripts.h"
#include "game/shell/MainMenu.h"
#include "game/shell/SideModeLink.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTestBase.h"

namespace gw::test {

inline std::filesystem::path SourceScenes() {
    return std::filesystem::path(GROUNDWORKS_SOURCE_DIR) / "assets/scenes";
}

inline nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// The game's flow between scenes, run in-process at 60 frames per second: the real build order
// (consent, menu, selection, gameplay), saved keys in memory, the log captured, the audio
// recorder emptied, and the game's process-wide values back at their start values around each test.
class FlowFixture : public WorldTestBase {
  protected:
    static constexpr int kMenu = 1;
    static constexpr int kSelection = 2;
    static constexpr int kGameplay = 3;

    FlowFixture() {
        ResetGameState();
        AudioRecorder::Clear();
        gameplayScene = temp.Write("PlayroundView_2022.json", "{\"objects\": []}");
        UseBuild();
        FollowSceneLoads();
    }

    ~FlowFixture() override {
        world.onSceneChange = nullptr;
        world.DestroyAll();
        AudioRecorder::Clear();
        SideModeLink::setWeaponHudGui = nullptr;
        SideModeLink::rearmBulletHitCheck = nullptr;
        ResetGameState();
    }

    static void ResetGameState() {
        GlobalScripts::CurrLevelIndex = 43;
        GlobalScripts::tweenCheck = 0;
        Panels_Vorel::rateUsFlag = false;
        Panels_Vorel::isGameOver = false;
        MainMenu::mainmenufirst = true;
    }

    void UseBuild() {
        SceneManager::SetBuildScenes({{"ConsentView", SourceScenes() / "ConsentView.json"},
                                      {"Mainmenu", SourceScenes() / "MainMenuView.json"},
                                      {"SelectionView_2022", SourceScenes() / "SelectionView_2022.json"},
                                      {"PlayroundView_2022", gameplayScene}});
    }

    // Replaces the gameplay scene with these root objects.
    void SetGameplayObjects(const nlohmann::json& objects) {
        gameplayScene = temp.Write("PlayroundView_2022.json", nlohmann::json{{"objects", objects}}.dump());
        UseBuild();
    }

    // Loads a scene by build index and runs its first frame.
    void Open(int buildIndex) {
        SceneManager::LoadScene(buildIndex);
        StepFrames(1);
    }

    // Runs whole frames for `seconds` of unscaled time.
    void Run(double seconds) { StepSeconds(seconds); }

    GameObject* Find(std::string_view path) const {
        GameObject* o = world.Find(path);
        EXPECT_NE(o, nullptr) << "no object at " << path;
        return o;
    }
    bool Active(std::string_view path) const {
        GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    template <class T> T* On(std::string_view path) const {
        GameObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    std::string scene() const { return SceneManager::GetActiveScene().name; }
    // One-shots of `clip` on the object at `path`.
    static long Played(std::string_view path, std::string_view clip) {
        return AudioRecorder::Count(AudioEvent::Kind::OneShot, path, clip);
    }

    TempDir temp;
    std::filesystem::path gameplayScene;
};

} // namespace gw::test
