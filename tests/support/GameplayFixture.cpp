#include "tests/support/GameplayFixture.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Application.h"

namespace gw::test {

void GameplayFixture::SetUp() {
    Time::Reset();
    Input::Reset();
    PlayerPrefs::Close();
    Application::ResetQuit();
    SceneManager::Reset();
    const std::filesystem::path scenes = std::filesystem::path(GROUNDWORKS_SOURCE_DIR) / "assets" / "scenes";
    SceneManager::SetBuildScenes({{"ConsentView", scenes / "ConsentView.json"},
                                  {"Mainmenu", scenes / "MainMenuView.json"},
                                  {"SelectionView_2022", scenes / "SelectionView_2022.json"},
                                  {"PlayroundView_2022", scenes / "PlayroundView_2022.json"}});
    SceneManager::onFatalError = [](const std::string& message) { FAIL() << message; };
    log_.clear();
    previousSink_ = Debug::SetSink([this](std::string_view line) { log_.emplace_back(line); });
    world_ = std::make_unique<World>();
    physics_ = std::make_unique<PhysicsWorld>(*world_);
    world_->onSceneChange = [this] { SceneManager::ProcessPending(*world_); };
}

void GameplayFixture::TearDown() {
    physics_.reset();
    world_.reset();
    Debug::SetSink(previousSink_);
    SceneManager::onFatalError = nullptr;
    SceneManager::Reset();
    PlayerPrefs::Close();
    Time::Reset();
    Input::Reset();
}

void GameplayFixture::LoadScene(const std::string& name) {
    SceneManager::LoadScene(name);
    StepFrames(1);
}

void GameplayFixture::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) world_->Frame(1.0 / 60.0);
}

bool GameplayFixture::Logged(const std::string& line) const {
    return std::find(log_.begin(), log_.end(), line) != log_.end();
}

} // namespace gw::test
