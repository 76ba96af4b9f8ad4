#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/Recorder.h"
#include "tests/support/WorldTestBase.h"

namespace gw::test {

// A world built in code, run at a fixed 60 frames per second, with the clock, the scene manager
// and the shared recorder log reset around every test.
class WorldFixture : public WorldTestBase {
  protected:
    WorldFixture() {
        // One fixed step in every frame keeps recorded sequences exact.
        Time::fixedDeltaTime = static_cast<float>(kFrame);
        Recorder::log.clear();
    }

    GameObject* MakeRecorder(std::string name, Transform* parent = nullptr) {
        GameObject* o = world.CreateGameObject(std::move(name), parent);
        o->AddComponent<Recorder>();
        return o;
    }

    // The recorded hooks of one object, in order, as bare hook names.
    static std::vector<std::string> LogOf(std::string_view object) {
        const std::string prefix = std::string(object) + ".";
        std::vector<std::string> hooks;
        for (const std::string& entry : Recorder::log)
            if (entry.starts_with(prefix)) hooks.push_back(entry.substr(prefix.size()));
        return hooks;
    }

    static long Count(std::string_view entry) {
        return std::count(Recorder::log.begin(), Recorder::log.end(), entry);
    }
};

} // namespace gw::test
