#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Engine {
class World;
}

namespace Platform::Native {

// The worker thread of a plug-in: runs jobs one at a time in due order (equal times in the order
// scheduled). The thread starts with the first job. Stop drops pending jobs and joins the thread; after
// it nothing more runs, so a stopped plug-in can be freed safely.
//
// Delays are measured on the wall clock, unless a headless world took the workers' clock over
// (FollowWorld): then on that world's unscaled clock. At the start of each of its frames the jobs that
// fell due run, on their own workers, while the frame waits for them, so their replies reach the same
// frame in every run with the same seed. A world in real-time mode leaves the wall clock in charge.
class NativeWorker {
public:
    // Call before the plug-ins schedule anything; it lasts until the world goes.
    static void FollowWorld(Engine::World& world);
    static bool FollowsWorld();

    NativeWorker();
    ~NativeWorker();
    NativeWorker(const NativeWorker&) = delete;
    NativeWorker& operator=(const NativeWorker&) = delete;

    // Ignored once stopped. A throwing job is logged.
    void Schedule(std::chrono::milliseconds delay, std::function<void()> job);
    // True when no job is pending or running within the timeout (real time; a job due on a followed
    // world's clock waits for that world's frames).
    bool WaitIdle(std::chrono::milliseconds timeout);
    void Stop();
    bool IsWorkerThread() const;

    struct State;

private:
    class ClockModule;
    // Runs the jobs due at `now` on the followed clock and waits for them (the world's main thread).
    static void AdvanceTo(int64_t now);
    static void Run(const std::shared_ptr<State>& state);

    // Shared with the thread, which may outlive this object only when it stopped itself from a job.
    std::shared_ptr<State> state_;
    std::thread thread_; // started under the state lock
    std::mutex joinMutex_;
};

} // namespace Platform::Native
