#include "engine/core/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace gw {
namespace {
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};

// Never destroyed: a worker thread may still hand in its answer while the program exits, after
// static objects are gone; what it queues then is simply never run.
Queue& TheQueue() {
    static Queue* queue = new Queue;
    return *queue;
}
} // namespace

void MainThreadQueue::Enqueue(std::function<void()> work) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.work.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> due;
    {
        Queue& q = TheQueue();
        std::lock_guard lock(q.mutex);
        due.swap(q.work);
    }
    // Work queued while draining waits for the next frame.
    for (auto& work : due)
        work();
}

void MainThreadQueue::Clear() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.work.clear();
}

} // namespace gw
