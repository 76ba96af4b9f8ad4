#include "engine/core/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace gw {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
} // namespace

void MainThreadQueue::Enqueue(std::function<void()> work) {
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(g_mutex);
        due.swap(g_queue);
    }
    // Work queued while draining waits for the next frame.
    for (auto& work : due) work();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(g_mutex);
    g_queue.clear();
}

} // namespace gw
