#pragma once
#include <functional>

namespace gw {

// The SDK's hand-over to the engine's main thread: an action queued here runs on the main
// thread during the next drain of the main-thread queue (once per frame), in arrival order.
struct MobileAdsEventExecutor {
    static void ExecuteInUpdate(std::function<void()> action);
};

} // namespace gw
