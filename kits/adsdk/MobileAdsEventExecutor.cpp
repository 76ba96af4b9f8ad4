/*
 * Forwards each action to the engine's main-thread queue, keeping none itself.
 */
#include "kits/adsdk/MobileAdsEventExecutor.h"

#include "engine/core/MainThreadQueue.h"

namespace gw {

void MobileAdsEventExecutor::ExecuteInUpdate(std::function<void()> action) {
    MainThreadQueue::Enqueue(std::move(action));
}

} // namespace gw
