#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"

namespace gw::test {

// Runs the game's real scenes in code: the build order from assets/, a world with physics, a
// clean in-memory store of saved keys, and every log line kept for the test to read.
class GameplayFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a scene of the build by name and runs its first frame (Awake, OnEnable, Start).
    void LoadScene(const std::string& name);
    void StepFrames(int frames);
    void Simulate(double seconds) { StepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
    GameObject* Find(const std::string& path) const { return world_->Find(path); }
    bool Logged(const std::string& line) const;

    std::unique_ptr<World> world_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<std::string> log_;

private:
    Debug::Sink previousSink_;
};

} // namespace gw::test
