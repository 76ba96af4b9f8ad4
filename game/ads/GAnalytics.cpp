/*
 * Gives scene buttons and mission code named operations that each pass an event name directly to
 * AnalyticsService, without the connectivity check AnalyticsHandler makes. Awake keeps one
 * instance alive across scene loads, and that instance is the only state.
 */
#include "game/ads/GAnalytics.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "kits/analytics/AnalyticsService.h"

namespace gw {

GW_COMPONENT(GAnalytics) {
    t.op("LogEvent", &GAnalytics::LogEvent)
        .op("OpenGarageEventLog", &GAnalytics::OpenGarageEventLog)
        .op("OpenShopEventLog", &GAnalytics::OpenShopEventLog)
        .op("MissionOrLevelStartedEventLog", &GAnalytics::MissionOrLevelStartedEventLog)
        .op("MissionOrLevelCompletedEventLog", &GAnalytics::MissionOrLevelCompletedEventLog)
        .op("PauseEventLog", &GAnalytics::PauseEventLog)
        .op("BackToMenuFromPauseEventLog", &GAnalytics::BackToMenuFromPauseEventLog)
        .op("BackToMenuFromMissionResultEventLog", &GAnalytics::BackToMenuFromMissionResultEventLog)
        .op("NextFromMissionResultEventLog", &GAnalytics::NextFromMissionResultEventLog)
        .op("InitializeGameAnalytics", &GAnalytics::InitializeGameAnalytics)
        .op("LogResourceEvent", &GAnalytics::LogResourceEvent);
}

// The first one lives for the run; the copy a scene brings back later removes itself, so copies
// do not pile up with every visit to the menu.
void GAnalytics::Awake() {
    if (Instance && Instance.get() != this) {
        // Destroys the whole object, including any other components on it. The return that follows
        // keeps Instance pointing at the first one.
        World::Current().Destroy(gameObject());
        return;
    }
    Instance = this;
    World::Current().DontDestroyOnLoad(gameObject());
}

void GAnalytics::LogEvent(std::string Message) {
    AnalyticsService::LogEvent(Message);
}
void GAnalytics::OpenGarageEventLog() {
    AnalyticsService::LogEvent("OpenGarage");
}
void GAnalytics::OpenShopEventLog() {
    AnalyticsService::LogEvent("OpenShop");
}

void GAnalytics::MissionOrLevelStartedEventLog(int LevelNumber, std::string GameMode) {
    // Mode and number are joined directly: level 3 of "Sniper" gives
    // "LevelStarted_GameMode_Sniper3".
    AnalyticsService::LogEvent("LevelStarted_GameMode_" + GameMode + std::to_string(LevelNumber));
}

// The unnamed int is the score, which is accepted for the callers but not sent.
void GAnalytics::MissionOrLevelCompletedEventLog(std::string GameMode, int LevelNumber, int,
                                                 bool IsMissionSuccessful) {
    // Both outcomes start with an underscore, so a failed level 3 of "Sniper" becomes
    // "LC_Sniper3_MS__Failed", with two underscores in a row.
    AnalyticsService::LogEvent("LC_" + GameMode + std::to_string(LevelNumber) + "_MS_" +
                               (IsMissionSuccessful ? "_Successfull" : "_Failed"));
}

void GAnalytics::PauseEventLog() {
    AnalyticsService::LogEvent("GamePaused");
}
// Sends nothing, but remains registered so that a button bound to it still finds its operation.
void GAnalytics::BackToMenuFromPauseEventLog() {}
void GAnalytics::BackToMenuFromMissionResultEventLog() {
    AnalyticsService::LogEvent("BackToMenuFromMission");
}
void GAnalytics::NextFromMissionResultEventLog() {
    AnalyticsService::LogEvent("NextMissionFromGameOver");
}

} // namespace gw
