#pragma once

#include "engine/threads/Task.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace Velmora::Utility {

// Thrown into (or set on) a task to report that it was cancelled rather than failed.
class TaskCanceledException : public std::runtime_error {
public:
    TaskCanceledException() : std::runtime_error("A task was canceled.") {}
};

// The service core's main thread, its queue of callbacks for that thread, and jobs on new threads.
//
// The queue is separate from the engine's own: the loop host component drains it once per frame.
class ThreadUtility {
public:
    // A job's thread. Jobs are joined at shutdown (JoinWorkerThreads); at process exit they get a
    // grace period and are then left running, so a job that never ends cannot hold the exit.
    class WorkerThread {
    public:
        WorkerThread() = default;
        ~WorkerThread();
        WorkerThread(const WorkerThread&) = delete;
        WorkerThread& operator=(const WorkerThread&) = delete;

        const std::string& Name() const { return name_; }
        std::thread::id Id() const;
        bool IsFinished() const { return finished_.load(std::memory_order_acquire); }
        // Waits for the job's end; does nothing on the job's own thread.
        void Join();

    private:
        friend class ThreadUtility;
        std::string name_;
        std::thread thread_;
        std::thread::id id_;
        std::atomic<bool> finished_{false};
        mutable std::mutex joinMutex_;
    };
    using WorkerThreadPtr = std::shared_ptr<WorkerThread>;

    // Records the calling thread as the main thread (a start hook after the first scene load).
    static void SetMainThreadId();
    static bool IsMainThread();

    // On the main thread the callback runs at once; from any other thread (and from every thread
    // before SetMainThreadId) it is queued for the next dispatch. Safe from any thread.
    static void ExecuteOnMainThread(std::function<void()> callback);
    // Runs what was queued when it began, in queue order, each callback in its own guard so one
    // failure loses no other. Callbacks queued meanwhile wait for the next dispatch.
    static void InvokeAwaitingCallbacks();
    static bool WasDispatched() { return wasDispatched.load(std::memory_order_acquire); }

    // Runs the target on a new thread named after it (cut to the platform's limit), with "Started"
    // and "Result" log lines; the callback then runs on that thread. A failing target is logged and
    // the callback still runs.
    static WorkerThreadPtr RunMethodInThread(std::string methodName, std::function<void()> target,
                                             std::function<void()> callback = {});
    // The same with a target returning a task, which the new thread waits for; a task that fails
    // with TaskCanceledException reports "Async task cancelled." without an error line.
    static WorkerThreadPtr RunMethodInThreadAsync(std::string methodName,
                                                  std::function<Engine::Task<>()> target,
                                                  std::function<void()> callback = {});
    // Joins every job thread started so far (and those they start), except the calling one.
    static void JoinWorkerThreads();
    // The same within `grace`: jobs still running then are detached, each with a warning line.
    // Returns how many were left.
    static size_t JoinWorkerThreads(std::chrono::milliseconds grace);

    // Forgets the main thread and the first dispatch, and drops the queue unrun.
    static void ResetForTests();

private:
    static WorkerThreadPtr Start(std::string methodName, std::function<void(WorkerThread&)> body);
    static inline std::atomic<std::thread::id> mainThreadId{};
    static inline std::atomic<bool> wasDispatched{false};
};

} // namespace Velmora::Utility
