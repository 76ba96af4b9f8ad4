#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"

namespace gw::test {

// The one way a test builds and runs a world: the engine's clocks, input, scene list and saved
// keys start clean and are cleaned again afterwards, every log line is kept for the test to read,
// and frames advance by a fixed duration (1/60 s unless a fixture sets frameSeconds).
class WorldTestBase : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    WorldTestBase() {
        ResetEngine();
        previousSink_ = Debug::SetSink([this](std::string_view line) { log.emplace_back(line); });
    }
    ~WorldTestBase() override {
        world.onSceneChange = nullptr;
        world.DestroyAll();
        Debug::SetSink(previousSink_);
        SceneManager::SetBuildScenes({});
        SceneManager::onFatalError = nullptr;
        ResetEngine();
    }

    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            world.Frame(frameSeconds);
    }
    void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds / frameSeconds + 0.5)); }

    // Scene loads asked for during a frame happen at the engine's scene-change point, as in the game.
    void FollowSceneLoads() {
        world.onSceneChange = [this] { SceneManager::ProcessPending(world); };
    }

    long Logged(std::string_view line) const { return std::count(log.begin(), log.end(), line); }

    static void ResetEngine() {
        Time::Reset();
        Input::Reset();
        SceneManager::Reset();
        Application::ResetQuit();
        PlayerPrefs::Close();
    }

    double frameSeconds = kFrame;
    World world;
    std::vector<std::string> log;

  private:
    Debug::Sink previousSink_;
};

} // namespace gw::test
