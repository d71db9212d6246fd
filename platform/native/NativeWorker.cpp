#include "platform/native/NativeWorker.h"

#include "engine/log/Log.h"

#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>

namespace Platform::Native {

using Clock = std::chrono::steady_clock;

struct NativeWorker::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::multimap<Clock::time_point, std::function<void()>> jobs; // equal times keep their order
    bool stopped = false;
    bool busy = false;
    std::thread::id threadId;
};

NativeWorker::NativeWorker() : state_(std::make_shared<State>()) {}

NativeWorker::~NativeWorker() {
    Stop();
}

void NativeWorker::Schedule(std::chrono::milliseconds delay, std::function<void()> job) {
    if (!job) return;
    std::lock_guard lock(state_->mutex);
    if (state_->stopped) return;
    state_->jobs.emplace(Clock::now() + delay, std::move(job));
    if (!thread_.joinable()) {
        thread_ = std::thread(Run, state_);
        state_->threadId = thread_.get_id();
    }
    state_->changed.notify_all();
}

void NativeWorker::Run(const std::shared_ptr<State>& state) {
    std::unique_lock lock(state->mutex);
    while (!state->stopped) {
        if (state->jobs.empty()) {
            state->changed.wait(lock);
            continue;
        }
        auto due = state->jobs.begin()->first;
        if (Clock::now() < due) {
            state->changed.wait_until(lock, due);
            continue;
        }
        auto job = std::move(state->jobs.begin()->second);
        state->jobs.erase(state->jobs.begin());
        state->busy = true;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("Plug-in job failed: ") + e.what());
        } catch (...) {
            Engine::Log::Error("Plug-in job failed");
        }
        job = nullptr; // what the job captured goes before the worker counts as idle
        lock.lock();
        state->busy = false;
        state->changed.notify_all();
    }
}

bool NativeWorker::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, timeout, [&] { return state_->jobs.empty() && !state_->busy; });
}

void NativeWorker::Stop() {
    std::multimap<Clock::time_point, std::function<void()>> dropped;
    {
        std::lock_guard lock(state_->mutex);
        state_->stopped = true;
        dropped.swap(state_->jobs);
        state_->changed.notify_all();
    }
    dropped.clear();
    std::lock_guard join(joinMutex_);
    if (!thread_.joinable()) return;
    if (thread_.get_id() == std::this_thread::get_id())
        thread_.detach(); // stopped from one of its own jobs: the thread only touches the shared state
    else
        thread_.join();
}

bool NativeWorker::IsWorkerThread() const {
    std::lock_guard lock(state_->mutex);
    return state_->threadId == std::this_thread::get_id();
}

} // namespace Platform::Native
