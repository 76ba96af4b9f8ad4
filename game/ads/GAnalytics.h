#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace gw {

// Menu and mission events for scene buttons to bind; each sends one named event.
class GAnalytics : public Component {
  public:
    static inline Ref<GAnalytics> Instance;

    void Awake() override;

    void LogEvent(std::string Message);
    void OpenGarageEventLog();
    void OpenShopEventLog();
    void MissionOrLevelStartedEventLog(int LevelNumber, std::string GameMode);
    void MissionOrLevelCompletedEventLog(std::string GameMode, int LevelNumber, int LevelScore,
                                         bool IsMissionSuccessful);
    void PauseEventLog();
    void BackToMenuFromPauseEventLog();
    void BackToMenuFromMissionResultEventLog();
    void NextFromMissionResultEventLog();
    // Kept for scene bindings made for other analytics services; this game sends nothing here.
    void InitializeGameAnalytics() {}
    void LogResourceEvent(bool, float, std::string) {}
};

} // namespace gw
