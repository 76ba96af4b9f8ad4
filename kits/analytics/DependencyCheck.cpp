/*
 * Queues an action with its own copy of the shared future, so this object may be destroyed first.
 */
#include "kits/analytics/DependencyCheck.h"

#include "engine/core/MainThreadQueue.h"

namespace gw {

void DependencyCheck::ContinueWithOnMainThread(std::function<void(DependencyStatus)> continuation) const {
    MainThreadQueue::Enqueue(
        [result = result_, continuation = std::move(continuation)] { continuation(result.get()); });
}

} // namespace gw
