#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace gw {

// Starts the analytics service and sends the mission events. The service keeps every event in
// analytics.jsonl, network or not; the event's log line says it went out while the connectivity
// check (ConnectivityCheck) last answered yes. Each event also starts a new check; the answer an
// event sees is the previous check's, which arrives through the main-thread queue.
class AnalyticsHandler : public Component {
  public:
    static inline Ref<AnalyticsHandler> instance;
    bool NetworkService = false;

    void Awake() override;
    void Start() override;

    bool CheckInternet();
    void logLevelStarted(std::string Mode);
    void logLevelStarted(std::string Mode, std::string levelNo);
    void logLevelCompleted(std::string levelNo);
    void logLevelCompleted(std::string Mode, std::string levelNo);
    void logLevelFailed(int levelNo);
    void logLevelFailed(std::string Mode, std::string levelNo);

  private:
    void Send(const std::string& eventName, const std::string& logLine);
};

} // namespace gw
