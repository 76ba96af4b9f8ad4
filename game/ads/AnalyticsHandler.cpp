/*
 * Builds an event name and a log line from the mode and level, and passes both to Send, the single
 * route to the analytics service. Start switches collection on and makes the first connectivity
 * check; NetworkService holds the latest answer and is shared by all later events.
 */
#include "game/ads/AnalyticsHandler.h"

#include <exception>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "game/ads/ConnectivityCheck.h"
#include "kits/analytics/AnalyticsService.h"

namespace gw {

// Overloads are told apart by the arity after the slash ("logLevelStarted/2"); the registry finds
// operations by name alone.
GW_COMPONENT(AnalyticsHandler) {
    t.field("NetworkService", &AnalyticsHandler::NetworkService)
        .op("logLevelStarted",
            static_cast<void (AnalyticsHandler::*)(std::string)>(&AnalyticsHandler::logLevelStarted))
        .op("logLevelStarted/2", static_cast<void (AnalyticsHandler::*)(std::string, std::string)>(
                                     &AnalyticsHandler::logLevelStarted))
        .op("logLevelCompleted",
            static_cast<void (AnalyticsHandler::*)(std::string)>(&AnalyticsHandler::logLevelCompleted))
        .op("logLevelCompleted/2", static_cast<void (AnalyticsHandler::*)(std::string, std::string)>(
                                       &AnalyticsHandler::logLevelCompleted))
        .op("logLevelFailed", static_cast<void (AnalyticsHandler::*)(int)>(&AnalyticsHandler::logLevelFailed))
        .op("logLevelFailed/2", static_cast<void (AnalyticsHandler::*)(std::string, std::string)>(
                                    &AnalyticsHandler::logLevelFailed))
        .op("CheckInternet", &AnalyticsHandler::CheckInternet);
}

void AnalyticsHandler::Awake() {
    // The handler that woke last is the one callers reach; an earlier one is replaced, not
    // destroyed.
    instance = this;
}

void AnalyticsHandler::Start() {
    if (Application::internetReachability() != NetworkReachability::NotReachable) {
        // Setup is attempted only here and only when a network is reachable. The callback captures
        // nothing, so it does not depend on this handler still existing.
        AnalyticsService::CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
            [](DependencyStatus status) {
                if (status != DependencyStatus::Available)
                    Debug::LogError("Analytics: Could not resolve all analytics dependencies: " +
                                    ToString(status));
                else
                    AnalyticsService::SetAnalyticsCollectionEnabled(true);
            });
    }
    CheckInternet();
}

bool AnalyticsHandler::CheckInternet() {
    // The answer comes in a later frame, when the handler may be gone, so the callback holds a Ref
    // and tests it instead of capturing this.
    Ref<AnalyticsHandler> self(this);
    ConnectivityCheck::Start([self](bool answer) {
        if (AnalyticsHandler* handler = self.get()) handler->NetworkService = answer;
    });
    // This is the value from before the new check: on a fresh handler the first call returns
    // false, and a yes shows from the first call after the queue has delivered it.
    return NetworkService;
}

// Every event is kept, so none is lost to a missing network; the line is written only when the
// check said the network was there.
void AnalyticsHandler::Send(const std::string& eventName, const std::string& logLine) {
    const bool online = CheckInternet();
    try {
        AnalyticsService::LogEvent(eventName);
        if (online) Debug::Log(logLine);
    } catch (const std::exception& e) {
        // An exception from the service stops here, so a failing event cannot interrupt the game
        // code that reported it.
        Debug::Log(std::string("Analytics: Error in Analytics: ") + e.what());
    }
}

void AnalyticsHandler::logLevelStarted(std::string Mode) {
    // Mode "Sniper" gives the event "Mode_started_Sniper".
    Send("Mode_started_" + Mode, "Analytics: level_started" + Mode);
}

void AnalyticsHandler::logLevelStarted(std::string Mode, std::string levelNo) {
    // The two parts join without a separator: "Sniper" and "3" give
    // "Mode_started_Sniperlevel_started_3".
    Send("Mode_started_" + Mode + "level_started_" + levelNo,
         "Analytics: level_started" + Mode + "_" + levelNo);
}

// The single string is a level here, whereas in logLevelStarted it is a mode.
void AnalyticsHandler::logLevelCompleted(std::string levelNo) {
    Send("Level_completed_" + levelNo, "Analytics: level_completed_" + levelNo);
}

void AnalyticsHandler::logLevelCompleted(std::string Mode, std::string levelNo) {
    Send("Mode_completed_" + Mode + "Level_completed_" + levelNo,
         "Analytics: level_completed_" + Mode + "_" + levelNo);
}

// The int overload writes "level_failed_4" in lower case; the two-string one uses "Level_Failed_",
// so the two are distinct event names.
void AnalyticsHandler::logLevelFailed(int levelNo) {
    Send("level_failed_" + std::to_string(levelNo), "Analytics: level_failed_" + std::to_string(levelNo));
}

void AnalyticsHandler::logLevelFailed(std::string Mode, std::string levelNo) {
    Send("Mode_Failed_" + Mode + "Level_Failed_" + levelNo,
         "Analytics: level_Failed_" + Mode + "_" + levelNo);
}

} // namespace gw
