#pragma once
#include <functional>
#include <optional>

namespace gw {

// The connectivity check behind AnalyticsHandler. A check is a web GET of the settings'
// "connectivityCheck" address on a thread of its own; its answer (true for a 200) reaches the
// caller on the main thread through the main-thread queue, so no frame waits for the network.
// A headless run fixes the answer instead (from its ad network profile), so its output never
// depends on a real network or its speed.
class ConnectivityCheck {
  public:
    // `done` runs on the main thread, in a later frame's drain of the queue.
    static void Start(std::function<void(bool)> done);
    // A fixed answer for every later check, or none to ask the web page. Offline, every check
    // answers false whatever is fixed. Until this is called every check answers false.
    static void SetAnswer(std::optional<bool> answer);
};

} // namespace gw
