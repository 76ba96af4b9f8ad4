/*
 * Turns parameterless scene calls into analytics events by adding the mode and the current mission
 * index. Start, completion and failure go to both handlers, while pause, next and back to menu go
 * to GAnalytics alone. Each handler is looked up at the moment of the call and skipped when it is
 * null, so one missing handler does not silence the other.
 */
#include "game/ads/MissionAnalytics.h"

#include "engine/core/TypeRegistry.h"
#include "game/ads/AnalyticsHandler.h"
#include "game/ads/GAnalytics.h"
#include "game/shell/GlobalScripts.h"

namespace gw {

GW_COMPONENT(MissionAnalytics) {
    t.field("mode", &MissionAnalytics::mode)
        .field("reportOnEnable", &MissionAnalytics::reportOnEnable)
        .op("Started", &MissionAnalytics::Started)
        .op("Completed", &MissionAnalytics::Completed)
        .op("Failed", &MissionAnalytics::Failed)
        .op("Paused", &MissionAnalytics::Paused)
        .op("Next", &MissionAnalytics::Next)
        .op("BackToMenu", &MissionAnalytics::BackToMenu);
}

namespace {
int Mission() {
    return GlobalScripts::CurrLevelIndex;
}
} // namespace

// The match is exact and case-sensitive, and other text sends nothing. The event is sent again
// each time the object is enabled.
void MissionAnalytics::OnEnable() {
    if (reportOnEnable == "Completed") Completed();
    if (reportOnEnable == "Failed") Failed();
}

void MissionAnalytics::Started() {
    // This handler takes the mission index as text after the mode, while GAnalytics takes it as a
    // number.
    if (AnalyticsHandler* h = AnalyticsHandler::instance.get())
        h->logLevelStarted(mode, std::to_string(Mission()));
    if (GAnalytics* g = GAnalytics::Instance.get()) g->MissionOrLevelStartedEventLog(Mission(), mode);
}

void MissionAnalytics::Completed() {
    if (AnalyticsHandler* h = AnalyticsHandler::instance.get())
        h->logLevelCompleted(mode, std::to_string(Mission()));
    // Completed and Failed share this GAnalytics call, and only the last argument tells them
    // apart.
    if (GAnalytics* g = GAnalytics::Instance.get())
        g->MissionOrLevelCompletedEventLog(mode, Mission(), 0, true);
}

void MissionAnalytics::Failed() {
    if (AnalyticsHandler* h = AnalyticsHandler::instance.get())
        h->logLevelFailed(mode, std::to_string(Mission()));
    if (GAnalytics* g = GAnalytics::Instance.get())
        g->MissionOrLevelCompletedEventLog(mode, Mission(), 0, false);
}

void MissionAnalytics::Paused() {
    if (GAnalytics* g = GAnalytics::Instance.get()) g->PauseEventLog();
}

void MissionAnalytics::Next() {
    if (GAnalytics* g = GAnalytics::Instance.get()) g->NextFromMissionResultEventLog();
}

void MissionAnalytics::BackToMenu() {
    if (GAnalytics* g = GAnalytics::Instance.get()) g->BackToMenuFromMissionResultEventLog();
}

} // namespace gw
