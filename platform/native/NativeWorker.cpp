#include "platform/native/NativeWorker.h"

#include "engine/threads/MainThread.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <vector>

namespace Platform::Native {

using Clock = std::chrono::steady_clock;

struct NativeWorker::State {
    std::mutex mutex;
    std::condition_variable changed;
    // Due times in nanoseconds of the workers' clock; equal times keep their order.
    std::multimap<int64_t, std::function<void()>> jobs;
    bool stopped = false;
    bool busy = false;
    std::thread::id threadId;

    // Nothing is due at `now`: no job pending for then and none running.
    bool IdleAt(int64_t now) const {
        return stopped || (!busy && (jobs.empty() || jobs.begin()->first > now));
    }
};

namespace {

// The workers' clock: the wall clock, or the unscaled clock of the followed world.
struct WorkerClock {
    std::atomic<bool> followed{false};
    std::atomic<int64_t> now{0};
    std::mutex mutex;
    const void* follower = nullptr;
    std::vector<std::weak_ptr<NativeWorker::State>> workers;

    int64_t Now() const {
        if (followed.load(std::memory_order_acquire)) return now.load(std::memory_order_acquire);
        return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    }
    std::vector<std::shared_ptr<NativeWorker::State>> Workers() {
        std::lock_guard lock(mutex);
        std::erase_if(workers, [](const auto& w) { return w.expired(); });
        std::vector<std::shared_ptr<NativeWorker::State>> out;
        for (const auto& w : workers)
            if (auto state = w.lock()) out.push_back(std::move(state));
        return out;
    }
    void WakeAll() {
        for (const auto& state : Workers()) {
            std::lock_guard lock(state->mutex);
            state->changed.notify_all();
        }
    }
};

// Never freed: worker threads may read it while the process ends.
WorkerClock& TheClock() {
    static WorkerClock* clock = new WorkerClock();
    return *clock;
}

int64_t Nanoseconds(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * 1e9));
}

// How long a frame waits for the jobs due in it before it goes on without them.
constexpr std::chrono::seconds kDueJobsLimit{5};

} // namespace

// Lets the followed world's frames drive the workers.
class NativeWorker::ClockModule final : public Engine::WorldModule {
public:
    explicit ClockModule(Engine::World& world) : WorldModule(world) {}
    ~ClockModule() override {
        WorkerClock& clock = TheClock();
        {
            std::lock_guard lock(clock.mutex);
            if (clock.follower != this) return;
            clock.follower = nullptr;
        }
        // Back on the wall clock, whatever was still waiting falls due at once.
        clock.followed.store(false, std::memory_order_release);
        clock.WakeAll();
    }
    void FrameStart() override {
        // Only the world followed last drives the clock.
        {
            WorkerClock& clock = TheClock();
            std::lock_guard lock(clock.mutex);
            if (clock.follower != this) return;
        }
        AdvanceTo(Nanoseconds(world().clock().unscaledTime));
    }
};

void NativeWorker::FollowWorld(Engine::World& world) {
    if (world.options().realtime) return;
    WorkerClock& clock = TheClock();
    ClockModule& module = world.Module<ClockModule>();
    {
        std::lock_guard lock(clock.mutex);
        clock.follower = &module;
    }
    clock.now.store(Nanoseconds(world.clock().unscaledTime), std::memory_order_release);
    clock.followed.store(true, std::memory_order_release);
    clock.WakeAll();
}

bool NativeWorker::FollowsWorld() {
    return TheClock().followed.load(std::memory_order_acquire);
}

void NativeWorker::AdvanceTo(int64_t now) {
    WorkerClock& clock = TheClock();
    clock.now.store(now, std::memory_order_release);
    const auto deadline = Clock::now() + kDueJobsLimit;
    // A job may schedule more work that is already due, on its own worker or another: go round until
    // a whole pass finds every worker idle.
    for (bool waited = true; waited;) {
        waited = false;
        for (const auto& state : clock.Workers()) {
            std::unique_lock lock(state->mutex);
            if (state->IdleAt(now)) continue;
            waited = true;
            state->changed.notify_all();
            if (!state->changed.wait_until(lock, deadline, [&] { return state->IdleAt(now); })) {
                Engine::Log::Warning("Plug-in jobs due in this frame are still running; the frame goes on");
                return;
            }
        }
    }
}

NativeWorker::NativeWorker() : state_(std::make_shared<State>()) {
    WorkerClock& clock = TheClock();
    std::lock_guard lock(clock.mutex);
    clock.workers.push_back(state_);
}

NativeWorker::~NativeWorker() {
    Stop();
}

void NativeWorker::Schedule(std::chrono::milliseconds delay, std::function<void()> job) {
    if (!job) return;
    std::lock_guard lock(state_->mutex);
    if (state_->stopped) return;
    WorkerClock& clock = TheClock();
    int64_t due = clock.Now() + std::chrono::duration_cast<std::chrono::nanoseconds>(delay).count();
    // Following a world, workers run only while a frame start waits for them. Work the game asks for
    // during a frame falls due at the next frame start at the earliest; run at once, its reply would
    // reach this frame or the next one depending on how busy the machine is.
    if (clock.followed.load(std::memory_order_acquire) && Engine::MainThread::IsMainThread())
        due = std::max(due, clock.now.load(std::memory_order_acquire) + 1);
    state_->jobs.emplace(due, std::move(job));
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
        const int64_t due = state->jobs.begin()->first;
        WorkerClock& clock = TheClock();
        if (clock.Now() < due) {
            // A followed clock moves only when its world's frame says so, and wakes the workers then.
            if (clock.followed.load(std::memory_order_acquire))
                state->changed.wait(lock);
            else
                state->changed.wait_until(lock, Clock::time_point(std::chrono::nanoseconds(due)));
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
    std::multimap<int64_t, std::function<void()>> dropped;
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
