#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace gw {

class HttpGet;

// Starts the analytics service and sends the mission events, but only after a connectivity check
// (a GET of the settings' "connectivityCheck" address) has answered 200. Each event also starts a
// new check; the answer an event sees is the previous check's.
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
    Coroutine ConnectivityCheck();
    void Send(const std::string& eventName, const std::string& logLine);
};

} // namespace gw
