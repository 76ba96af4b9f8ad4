#pragma once
#include <functional>
#include <future>

#include "kits/analytics/DependencyStatus.h"

namespace gw {

// The running dependency check of the analytics service. It works on the service's own thread;
// its continuation runs on the main thread at the next drain of the main-thread queue, which waits
// for the check to finish so that the continuation's frame does not depend on the machine's speed.
class DependencyCheck {
  public:
    explicit DependencyCheck(std::future<DependencyStatus> result) : result_(std::move(result).share()) {}
    void ContinueWithOnMainThread(std::function<void(DependencyStatus)> continuation) const;

  private:
    std::shared_future<DependencyStatus> result_;
};

} // namespace gw
