#pragma once
#include <functional>

namespace gw {

// Work handed to the main thread by other threads (the ad SDK's callbacks). Enqueue is safe from
// any thread; the world drains the queue once per frame, on the main thread, in arrival order.
class MainThreadQueue {
  public:
    static void Enqueue(std::function<void()> work);
    static void Drain();
    static void Clear();
};

} // namespace gw
