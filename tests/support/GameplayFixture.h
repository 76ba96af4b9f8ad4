#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/WorldTestBase.h"

namespace gw::test {

// Runs the game's real scenes in code: the build order from assets/, a world with physics, a
// clean in-memory store of saved keys, and every log line kept for the test to read.
class GameplayFixture : public WorldTestBase {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a scene of the build by name and runs its first frame (Awake, OnEnable, Start).
    void LoadScene(const std::string& name);
    // Loads the gameplay scene on mission `index` (0-based), with the missions up to it unlocked.
    void LoadMission(int index);
    void Simulate(double seconds) { StepSeconds(seconds); }
    GameObject* Find(const std::string& path) const { return world.Find(path); }

    std::unique_ptr<PhysicsWorld> physics_;
};

} // namespace gw::test
