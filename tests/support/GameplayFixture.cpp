#include "tests/support/GameplayFixture.h"

#include <filesystem>

#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/shell/GlobalScripts.h"

namespace gw::test {

// A test may tear down and set up again to start a fresh mission in the same world.
void GameplayFixture::SetUp() {
    ResetEngine();
    log.clear();
    const std::filesystem::path scenes = std::filesystem::path(GROUNDWORKS_SOURCE_DIR) / "assets" / "scenes";
    SceneManager::SetBuildScenes({{"ConsentView", scenes / "ConsentView.json"},
                                  {"Mainmenu", scenes / "MainMenuView.json"},
                                  {"SelectionView_2022", scenes / "SelectionView_2022.json"},
                                  {"PlayroundView_2022", scenes / "PlayroundView_2022.json"}});
    SceneManager::onFatalError = [](const std::string& message) { FAIL() << message; };
    physics_ = std::make_unique<PhysicsWorld>(world);
    FollowSceneLoads();
}

void GameplayFixture::TearDown() {
    // The scene's bodies leave while their physics world is still there.
    world.onSceneChange = nullptr;
    world.DestroyAll();
    physics_.reset();
}

void GameplayFixture::LoadScene(const std::string& name) {
    SceneManager::LoadScene(name);
    StepFrames(1);
}

void GameplayFixture::LoadMission(int index) {
    PlayerPrefs::SetInt("Tank1", index + 1);
    GlobalScripts::CurrLevelIndex = index;
    LoadScene("PlayroundView_2022");
}

} // namespace gw::test
