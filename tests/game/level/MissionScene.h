#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "tests/game/FlowFixture.h"
#include "tests/game/level/FakeTerrainKeeper.h"
#include "tests/game/level/SceneLoadCounter.h"

namespace gw::test {

// A gameplay scene made of the shipped mission panels (assets/scenes/parts/panels.json) and
// doubles for what the director's author adds: a director whose orbit camera follows "Truck"
// (sound object at child 6), a terrain keeper, the driving canvas, game and mobile controls and a
// main camera with its ambience playing.
class MissionScene : public FlowFixture {
  protected:
    static constexpr const char* kCanvas = "MissionCanvas";
    static constexpr const char* kVictory = "MissionCanvas/VictoryPanel";
    static constexpr const char* kFailed = "MissionCanvas/FailedPanel";
    static constexpr const char* kPaused = "MissionCanvas/PausedPanel";
    static constexpr const char* kPause = "MissionCanvas/PauseButton";
    static constexpr const char* kPlay = "MissionCanvas/Briefing/PlayButton";
    static constexpr const char* kTruckSound = "Truck/Sounds";

    MissionScene() {
        FakeTerrainKeeper::restores = 0;
        SceneLoadCounter::loads = 0;
    }

    static nlohmann::json Node(const std::string& name, int id,
                               nlohmann::json components = nlohmann::json::array(),
                               nlohmann::json children = nlohmann::json::array()) {
        return {{"id", id}, {"name", name}, {"components", components}, {"children", children}};
    }

    // The panels with the doubles wired in; `withGameControls` false leaves that reference unset.
    static nlohmann::json Objects(bool withGameControls = true) {
        nlohmann::json objects = ReadJson(SourceScenes() / "parts/panels.json");
        nlohmann::json truckParts = nlohmann::json::array();
        for (int i = 0; i < 6; ++i)
            truckParts.push_back(Node("Part " + std::to_string(i), 120 + i));
        truckParts.push_back(Node("Sounds", 126));
        objects.push_back(
            Node("Director", 100, {{{"type", "FakeDirector"}, {"fields", {{"vehicle", 101}}}}}));
        objects.push_back(Node("Truck", 101, nlohmann::json::array(), truckParts));
        objects.push_back(Node("Terrain", 102, {{{"type", "FakeTerrainKeeper"}}}));
        objects.push_back(Node("VKTCanvas", 103));
        objects.push_back(Node("GameControls", 104));
        objects.push_back(Node("MobileControls", 105));
        nlohmann::json camera =
            Node("Main Camera", 106,
                 {{{"type", "AudioSource"}, {"fields", {{"clip", "ambience"}, {"loop", true}}}}});
        camera["tag"] = "MainCamera";
        objects.push_back(camera);
        objects.push_back(Node("LoadCounter", 107, {{{"type", "SceneLoadCounter"}}}));
        for (auto& o : objects)
            for (auto& c : o["components"])
                if (c["type"] == "Panels_Vorel") {
                    c["fields"]["VktCanvas"] = 103;
                    if (withGameControls) c["fields"]["GameControls"] = 104;
                    c["fields"]["mobileControls"] = 105;
                    c["fields"]["ExcavatorManager"] = 102;
                }
        return objects;
    }

    // Opens the gameplay scene at `mission` and runs past the half-second intro.
    void StartMission(int mission, bool withGameControls = true) {
        SetGameplayObjects(Objects(withGameControls));
        GlobalScripts::CurrLevelIndex = mission;
        Open(kGameplay);
        Run(0.6);
        manager()->StartGame();
    }

    Manager_Vorel* manager() const { return Manager_Vorel::instance.get(); }
    Panels_Vorel* panels() const { return Panels_Vorel::instance.get(); }
};

} // namespace gw::test
