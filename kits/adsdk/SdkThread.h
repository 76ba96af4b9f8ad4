#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace gw {

// The SDK's own thread. It works in lock-step with the game so that headless runs stay
// deterministic: posted work and timed events run only while the main thread waits in AdvanceTo,
// in post order and then in (due time, order of scheduling) order. Whatever the events do on
// this thread therefore happens at the same simulated moment, in the same order, every run.
class SdkThread {
  public:
    using Task = std::function<void()>;

    SdkThread() = default;
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    // Any thread: runs `task` on the SDK thread at the next advance.
    void Post(Task task);
    // The SDK thread (from a task): runs `task` once the clock reaches `due`.
    void Schedule(double due, Task task);

    // Main thread: runs everything posted and everything due at or before `now` on the SDK
    // thread and waits for it. Returns when the earliest timed work still waiting is due
    // (infinity when none is).
    double AdvanceTo(double now);

  private:
    void Run();
    void RunDue();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<Task> inbox_;
    std::map<std::pair<double, std::uint64_t>, Task> timeline_;
    std::uint64_t order_ = 0;
    double now_ = 0.0;
    bool advancing_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace gw
