#pragma once
#include <string>

#include "engine/core/Component.h"

namespace gw {

// Brings the analytics handlers' mission events to the gameplay scene's buttons and panels. A
// button's arguments are fixed in the scene, but the events name the mission being played, so
// these operations read it from the game state and pass it on to `AnalyticsHandler::instance`
// and `GAnalytics::Instance` (whichever exist). On a result panel, `reportOnEnable` sends the
// mission's outcome when the panel opens.
class MissionAnalytics : public Component {
  public:
    std::string mode = "Mission"; // the game mode the events name
    std::string reportOnEnable;   // "Completed", "Failed" or "" (nothing on enable)

    void OnEnable() override;

    void Started();
    void Completed();
    void Failed();
    void Paused();
    void Next();
    void BackToMenu();
};

} // namespace gw
