#include "engine/threads/MainThread.h"

#include "engine/log/Log.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

namespace {

struct Queue {
    std::atomic<std::thread::id> mainId{}; // a default id matches no thread
    std::mutex mutex;
    std::vector<std::function<void()>> callbacks;
    // The batch being run. The two lists trade storage at every drain, so a steady frame reuses
    // their capacity instead of allocating. Main thread only.
    std::vector<std::function<void()>> running;
    bool draining = false;
};

Queue& State() {
    static Queue queue;
    return queue;
}

} // namespace

void MainThread::Record() {
    State().mainId.store(std::this_thread::get_id(), std::memory_order_release);
}

bool MainThread::IsMainThread() {
    return State().mainId.load(std::memory_order_acquire) == std::this_thread::get_id();
}

void MainThread::Post(std::function<void()> callback) {
    if (!callback) return;
    Queue& q = State();
    std::lock_guard lock(q.mutex);
    q.callbacks.push_back(std::move(callback));
}

void MainThread::Drain() {
    Queue& q = State();
    // A callback that drains again runs the newer callbacks from a list of its own.
    std::vector<std::function<void()>> nested;
    std::vector<std::function<void()>>& batch = q.draining ? nested : q.running;
    {
        std::lock_guard lock(q.mutex);
        batch.swap(q.callbacks);
    }
    const bool outer = !q.draining;
    q.draining = true;
    for (auto& callback : batch) {
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error(std::string("Main-thread callback failed: ") + e.what());
        } catch (...) {
            Log::Error("Main-thread callback failed with an unknown exception");
        }
    }
    batch.clear();
    if (outer) q.draining = false;
}

std::size_t MainThread::PendingCount() {
    Queue& q = State();
    std::lock_guard lock(q.mutex);
    return q.callbacks.size();
}

void MainThread::ResetForTests() {
    Queue& q = State();
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(q.mutex);
        dropped.swap(q.callbacks);
    }
    q.mainId.store(std::thread::id{}, std::memory_order_release);
}

} // namespace Engine
