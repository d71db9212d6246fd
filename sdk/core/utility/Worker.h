/*
 * Queues tasks and runs them in order inside one routine on the loop host. Registering a task or
 * releasing the last lock starts the routine if none is running; it then prunes the queue, takes
 * the head, executes it and polls its state each frame until it is finished. When the queue is
 * empty the routine ends, and the next registration starts another.
 */
#pragma once

#include "engine/core/Routine.h"
#include "sdk/core/host/ILoopHostService.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/logging/Log.h"
#include "sdk/core/utility/ManagedQueue.h"
#include "sdk/core/utility/Semaphore.h"

#include <iterator>
#include <memory>
#include <optional>

namespace Velmora::Worker {

// One unit of work of a Worker. A task is finished once it succeeded, failed or was aborted.
class Task {
public:
    enum class State { Idle = 0, Running = 1, Succeded = 2, Failed = 3, Aborted = 4 };
    virtual ~Task() = default;

    State CurrentState = State::Idle;

    // Only marks the task as running. A derived task must reach Success, Fail or Abort, during
    // Execute or later, or the worker waits on it forever.
    virtual void Execute() { CurrentState = State::Running; }
    virtual void Abort() { CurrentState = State::Aborted; }
    virtual bool IsValidTask() const { return true; }
    // True when this task undoes `other` (both can be dropped when this one follows it).
    virtual bool WouldCancel(const Task& other) const = 0;
    virtual bool IsTheSameAs(const Task& other) const = 0;

    void Fail() { CurrentState = State::Failed; }
    void Success() { CurrentState = State::Succeded; }
    bool IsFinished() const {
        return CurrentState == State::Succeded || CurrentState == State::Failed || CurrentState == State::Aborted;
    }
};

// Runs queued tasks one at a time on the engine-loop host, a frame apart at least while one runs.
// Before each task it drops cancelling neighbours and collapses A, B, A' to A'. Main thread only.
template <class T = Task> class Worker {
public:
    using TaskPtr = std::shared_ptr<T>;

    ~Worker() {
        // Process uses this object's members whenever it resumes, so an unfinished routine is
        // stopped before they are gone.
        if (routine_)
            if (auto host = Core::LoopHost()) host->StopRoutine(*routine_);
    }

    const ManagedQueue<TaskPtr>& Tasks() const { return tasks_; }
    int LockDepth() const { return semaphore_.Value(); }
    bool IsLocked() const { return semaphore_.IsLocked(); }
    const TaskPtr& CurrentTask() const { return currentTask_; }
    bool IsRunning() const { return running_; }

    bool RegisterTask(TaskPtr task) {
        if (!task) return false;
        // A repeat of the current task is refused only while nothing is queued behind it; with
        // other tasks waiting it is accepted.
        if (tasks_.Count() == 0 && currentTask_ && currentTask_->IsTheSameAs(*task)) return false;
        // Compares pointers, so this catches the same task object, not an equal one.
        if (tasks_.Contains(task)) {
            Log::Error("Task already registered!");
            return false;
        }
        tasks_.Enqueue(std::move(task));
        TryRunTasks();
        return true;
    }
    // Reaches queued tasks only: the current one has left the queue and runs on.
    void RemoveTask(const TaskPtr& task) { tasks_.Remove(task); }
    void ClearTasks() { tasks_.Clear(); }

    // Holds back the next task; one already executing is not interrupted. Locks nest, so each
    // needs its own Unlock.
    void Lock() { semaphore_.Raise(); }
    void Unlock() {
        semaphore_.Release();
        if (semaphore_.IsUnlocked()) TryRunTasks();
    }

    void TryRunTasks() {
        // While a routine runs, its own loop picks up new tasks and notices an unlock, so a second
        // one is never started.
        if (IsLocked() || running_ || tasks_.Count() == 0) return;
        std::shared_ptr<Host::ILoopHostService> host = Core::LoopHost();
        if (!host) {
            Log::Warning("Worker has no engine-loop host to run its tasks on; they stay queued.");
            return;
        }
        // Set before the start, because Process may run at once and clear the flag itself; setting
        // it afterwards would leave it true with no routine alive.
        running_ = true;
        Engine::Coroutine handle = host->StartRoutine(Process());
        if (!handle) {
            running_ = false; // the host object is gone, or the routine already ran to its end
            return;
        }
        // Stored only if Process has not already ended, as it would have reset the handle before
        // this line.
        if (running_) routine_ = handle;
    }

private:
    Engine::Routine Process() {
        while (tasks_.Count() > 0) {
            while (IsLocked())
                co_await Engine::NextFrame();
            // Pruned after the lock wait, so tasks added or removed meanwhile are taken into
            // account. Pruning can empty the queue, hence the second count check.
            RemoveCancellingPairs();
            CollapseRepeats();
            if (tasks_.Count() == 0) break;
            currentTask_ = tasks_.Dequeue();
            if (currentTask_->IsValidTask()) {
                currentTask_->Execute();
                // A task that finishes inside Execute skips this wait, and the next can start in
                // the same frame.
                while (!currentTask_->IsFinished())
                    co_await Engine::NextFrame();
            } else {
                currentTask_->Abort();
            }
            currentTask_.reset();
        }
        running_ = false;
        routine_.reset();
    }

    void RemoveCancellingPairs() {
        auto& list = tasks_.List();
        for (auto it = list.begin(); it != list.end() && std::next(it) != list.end();) {
            auto next = std::next(it);
            if ((*next)->WouldCancel(**it)) {
                // Both iterators were taken beforehand, and erasing a list node leaves the others
                // valid. The walk restarts because the removal creates new neighbours: in A, B,
                // undo B, undo A, dropping the middle two brings the outer two together.
                list.erase(it);
                list.erase(next);
                it = list.begin();
            } else {
                ++it;
            }
        }
    }

    void CollapseRepeats() {
        auto& list = tasks_.List();
        for (auto a = list.begin(); a != list.end();) {
            auto b = std::next(a);
            if (b == list.end()) break;
            auto c = std::next(b);
            if (c == list.end()) break;
            // Looks at three tasks in a row and keeps the last, so A, B, A', B' becomes A', B'.
            // Fewer than three are left as they are.
            if ((*c)->IsTheSameAs(**a)) {
                list.erase(a);
                list.erase(b);
                a = list.begin();
            } else {
                ++a;
            }
        }
    }

    Semaphore semaphore_;
    ManagedQueue<TaskPtr> tasks_;
    std::optional<Engine::Coroutine> routine_;
    TaskPtr currentTask_;
    bool running_ = false;
};

} // namespace Velmora::Worker
