/*
 * Runs tasks on a worker that makes progress only while AdvanceTo blocks its caller. Post fills
 * the inbox and Schedule the timeline; AdvanceTo sets the clock and the advancing flag, and the
 * worker clears the flag once RunDue finds nothing more to run. One mutex guards all this shared
 * state.
 */
#include "kits/adsdk/SdkThread.h"

#include <limits>

namespace gw {

SdkThread::~SdkThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Tasks still waiting are dropped, because Run checks stopping_ before it runs anything.
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void SdkThread::Post(Task task) {
    std::lock_guard lock(mutex_);
    inbox_.push_back(std::move(task));
    // The worker starts with the first post; until then AdvanceTo runs nothing.
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
}

void SdkThread::Schedule(double due, Task task) {
    std::lock_guard lock(mutex_);
    // The counter separates equal due times: two tasks due at 2.0 get keys (2.0, 0) and (2.0, 1).
    timeline_.emplace(std::make_pair(due, order_++), std::move(task));
}

double SdkThread::AdvanceTo(double now) {
    std::unique_lock lock(mutex_);
    if (worker_.joinable()) {
        now_ = now;
        advancing_ = true;
        wake_.notify_all();
        finished_.wait(lock, [this] { return !advancing_; });
    }
    return timeline_.empty() ? std::numeric_limits<double>::infinity() : timeline_.begin()->first.first;
}

void SdkThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return advancing_ || stopping_; });
        if (stopping_) return;
        // RunDue takes this non-recursive mutex itself.
        lock.unlock();
        RunDue();
        lock.lock();
        advancing_ = false;
        finished_.notify_all();
    }
}

void SdkThread::RunDue() {
    // Posted work first (it schedules the answers), then timed work; either may add more of both.
    for (;;) {
        Task next;
        {
            std::lock_guard lock(mutex_);
            if (!inbox_.empty()) {
                next = std::move(inbox_.front());
                inbox_.pop_front();
            } else if (!timeline_.empty() && timeline_.begin()->first.first <= now_ + 1e-9) {
                next = std::move(timeline_.begin()->second);
                timeline_.erase(timeline_.begin());
            } else {
                return;
            }
        }
        // Called unlocked so that the task can call Post or Schedule.
        next();
    }
}

} // namespace gw
