#include "game/ads/AnalyticsHandler.h"

#include <exception>

#include "engine/core/Application.h"
#include "engine/core/BuildSettings.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "game/ads/HttpGet.h"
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
    instance = this;
}

void AnalyticsHandler::Start() {
    if (Application::internetReachability() != NetworkReachability::NotReachable) {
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
    StartCoroutine(ConnectivityCheck());
    return NetworkService;
}

Coroutine AnalyticsHandler::ConnectivityCheck() {
    std::shared_ptr<HttpGet> request = HttpGet::Send(BuildSettings::GetString("connectivityCheck"));
    // Headless runs take the answer within the frame, so a replay does not depend on the network's speed.
    if (Application::isHeadless()) request->Wait();
    // Named, not a temporary: GCC 12 mishandles temporaries with destructors inside co_await.
    WaitUntil finished{[request] { return request->isDone(); }};
    co_await std::move(finished);
    NetworkService = request->succeeded();
}

void AnalyticsHandler::Send(const std::string& eventName, const std::string& logLine) {
    try {
        AnalyticsService::LogEvent(eventName);
        Debug::Log(logLine);
    } catch (const std::exception& e) {
        Debug::Log(std::string("Analytics: Error in Analytics: ") + e.what());
    }
}

void AnalyticsHandler::logLevelStarted(std::string Mode) {
    if (!CheckInternet()) return;
    Send("Mode_started_" + Mode, "Analytics: level_started" + Mode);
}

void AnalyticsHandler::logLevelStarted(std::string Mode, std::string levelNo) {
    if (!CheckInternet()) return;
    Send("Mode_started_" + Mode + "level_started_" + levelNo,
         "Analytics: level_started" + Mode + "_" + levelNo);
}

void AnalyticsHandler::logLevelCompleted(std::string levelNo) {
    if (!CheckInternet()) return;
    Send("Level_completed_" + levelNo, "Analytics: level_completed_" + levelNo);
}

void AnalyticsHandler::logLevelCompleted(std::string Mode, std::string levelNo) {
    if (!CheckInternet()) return;
    Send("Mode_completed_" + Mode + "Level_completed_" + levelNo,
         "Analytics: level_completed_" + Mode + "_" + levelNo);
}

void AnalyticsHandler::logLevelFailed(int levelNo) {
    if (!CheckInternet()) return;
    Send("level_failed_" + std::to_string(levelNo), "Analytics: level_failed_" + std::to_string(levelNo));
}

void AnalyticsHandler::logLevelFailed(std::string Mode, std::string levelNo) {
    if (!CheckInternet()) return;
    Send("Mode_Failed_" + Mode + "Level_Failed_" + levelNo,
         "Analytics: level_Failed_" + Mode + "_" + levelNo);
}

} // namespace gw
