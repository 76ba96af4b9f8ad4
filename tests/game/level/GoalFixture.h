#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/level/Manager_Vorel.h"
#include "game/level/Panels_Vorel.h"
#include "game/shell/GlobalScripts.h"
#include "kits/vehicle/VehicleController.h"
#include "tests/support/WorldTestBase.h"

namespace gw::test {

// A mission built in code, without physics, at 60 frames a second with one physics step a frame:
// the outcome manager and the result panels, machines and goal volumes made on demand, saved keys
// in memory and every log line kept. Contacts are handed to the components directly, so each case
// decides exactly which contact happens when.
class GoalFixture : public WorldTestBase {
  protected:
    GoalFixture() {
        Time::fixedDeltaTime = static_cast<float>(kFrame);
        ResetGameState();
    }
    ~GoalFixture() override {
        world.DestroyAll();
        ResetGameState();
    }

    static void ResetGameState() {
        GlobalScripts::CurrLevelIndex = 43;
        GlobalScripts::SuccessCondition = false;
        Panels_Vorel::isGameOver = false;
    }

    void Frames(int n) { StepFrames(n); }
    void Seconds(double s) { StepSeconds(s); }

    GameObject* Object(const std::string& name, const std::string& tag = "Untagged",
                       Transform* parent = nullptr) {
        GameObject* o = world.CreateGameObject(name, parent);
        o->tag = tag;
        return o;
    }

    // Something that can enter a volume: an object with a collider, a tag and a name.
    Collider& Touch(const std::string& name, const std::string& tag = "Untagged",
                    Transform* parent = nullptr) {
        return *Object(name, tag, parent)->AddComponent<BoxCollider>();
    }

    // A machine root with the vehicle kit's controller and its own collider.
    GameObject* Machine(const std::string& name, const std::string& tag = "Untagged") {
        GameObject* m = Object(name, tag);
        m->AddComponent<BoxCollider>();
        m->AddComponent<VehicleController>();
        return m;
    }
    static VehicleController& Drive(GameObject* machine) {
        return *machine->GetComponent<VehicleController>();
    }

    // The outcome manager and the result panels, with the victory and failure panels hidden.
    void Outcomes() {
        Object("MissionManager")->AddComponent<Manager_Vorel>();
        GameObject* canvas = Object("MissionCanvas");
        victory = Object("VictoryPanel", "Untagged", canvas->transform());
        failed = Object("FailedPanel", "Untagged", canvas->transform());
        paused = Object("PausedPanel", "Untagged", canvas->transform());
        for (GameObject* panel : {victory, failed, paused})
            panel->SetActive(false);
        auto* panels = canvas->AddComponent<Panels_Vorel>();
        panels->victorypanel = victory;
        panels->successPanel = victory;
        panels->failedPanel = failed;
        panels->pausedPanel = paused;
    }

    // The log from the first line equal to `from` on.
    std::vector<std::string> LogFrom(std::string_view from) const {
        auto it = std::find(log.begin(), log.end(), from);
        return {it, log.end()};
    }

    GameObject* victory = nullptr;
    GameObject* failed = nullptr;
    GameObject* paused = nullptr;
};

} // namespace gw::test
