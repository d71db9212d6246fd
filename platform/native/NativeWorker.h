#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Platform::Native {

// The worker thread of a plug-in: runs jobs one at a time in due order (equal times in the order
// scheduled). The thread starts with the first job. Stop drops pending jobs and joins the thread; after
// it nothing more runs, so a stopped plug-in can be freed safely.
class NativeWorker {
public:
    NativeWorker();
    ~NativeWorker();
    NativeWorker(const NativeWorker&) = delete;
    NativeWorker& operator=(const NativeWorker&) = delete;

    // Ignored once stopped. A throwing job is logged.
    void Schedule(std::chrono::milliseconds delay, std::function<void()> job);
    // True when no job is pending or running within the timeout (real time).
    bool WaitIdle(std::chrono::milliseconds timeout);
    void Stop();
    bool IsWorkerThread() const;

private:
    struct State;
    static void Run(const std::shared_ptr<State>& state);

    // Shared with the thread, which may outlive this object only when it stopped itself from a job.
    std::shared_ptr<State> state_;
    std::thread thread_; // started under the state lock
    std::mutex joinMutex_;
};

} // namespace Platform::Native
