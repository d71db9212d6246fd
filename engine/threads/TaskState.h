#pragma once

#include "engine/log/Log.h"

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Engine::detail {

// What a void task stores in place of a value.
struct TaskNoValue {};

// Completion shared by a task's producer and its consumers: completed once, then read-only.
class TaskStateBase {
public:
    bool IsCompleted() const { return done_.load(std::memory_order_acquire); }
    bool IsFaulted() const { return IsCompleted() && error_ != nullptr; }

    // Takes the continuation and returns true, or returns false (leaving it with the caller, who runs
    // it) when the task is already complete.
    bool AddContinuation(std::function<void()>& continuation) {
        std::lock_guard lock(mutex_);
        if (done_.load(std::memory_order_relaxed)) return false;
        continuations_.push_back(std::move(continuation));
        return true;
    }

    bool TrySetException(std::exception_ptr error) {
        if (!error) throw std::invalid_argument("A task cannot fault without an exception");
        return Fault(std::move(error));
    }
    // For errors known to be set.
    bool Fault(std::exception_ptr error) {
        return Finish([&] { error_ = std::move(error); });
    }

    // Continuations run outside any task's control; one that throws is logged so the rest still run.
    static void RunGuarded(const std::function<void()>& continuation) noexcept {
        try {
            continuation();
        } catch (const std::exception& e) {
            Log::Error(std::string("Task continuation failed: ") + e.what());
        } catch (...) {
            Log::Error("Task continuation failed with an unknown exception");
        }
    }

protected:
    template <class Store> bool Finish(Store&& store) {
        std::vector<std::function<void()>> ready;
        {
            std::lock_guard lock(mutex_);
            if (done_.load(std::memory_order_relaxed)) return false;
            store();
            done_.store(true, std::memory_order_release);
            ready.swap(continuations_);
        }
        for (const auto& continuation : ready)
            RunGuarded(continuation);
        return true;
    }

    void CheckCompleted() const {
        if (!IsCompleted()) throw std::logic_error("Result read from a task that has not completed");
        if (error_) std::rethrow_exception(error_);
    }

private:
    std::mutex mutex_;
    std::atomic<bool> done_{false};
    std::exception_ptr error_;
    std::vector<std::function<void()>> continuations_;
};

template <class T> class TaskState : public TaskStateBase {
public:
    template <class U> bool TrySetResult(U&& value) {
        return Finish([&] { value_.emplace(std::forward<U>(value)); });
    }
    const T& Result() const {
        CheckCompleted();
        return *value_;
    }

    // A coroutine's value, kept until its frame is gone and then published.
    void StoreValue(T value) { value_.emplace(std::move(value)); }
    bool CompleteWithStoredValue() {
        return Finish([] {});
    }

private:
    std::optional<T> value_;
};

template <> class TaskState<void> : public TaskStateBase {
public:
    bool TrySetResult() {
        return Finish([] {});
    }
    void Result() const { CheckCompleted(); }
};

} // namespace Engine::detail
