#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace gw {

class AdObject;

// One SDK event of an ad object. Handlers have the shape (sender, arguments) and are added, never
// replaced: binding twice runs the handler twice, as the game's waterfall relies on. The SDK raises
// events on its own thread while the game adds handlers on the main thread, hence the lock.
template <class Args> class AdEvent {
  public:
    using Handler = std::function<void(AdObject* sender, const Args& args)>;

    AdEvent& operator+=(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
        return *this;
    }

    // Runs every handler in binding order, on the calling thread.
    void Raise(AdObject* sender, const Args& args) const {
        std::vector<Handler> handlers;
        {
            std::lock_guard lock(mutex_);
            handlers = handlers_;
        }
        for (const Handler& h : handlers)
            h(sender, args);
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

} // namespace gw
