/*
 * Lets code that is not a coroutine complete a Task by hand. The source and its tasks point to one
 * shared state, where the first completion wins; later Set calls throw and later TrySet calls
 * return false.
 */
#pragma once

#include "engine/threads/Task.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Engine {

// The producer side of a Task. Copies share one task, so a callback may carry it by value.
template <class T> class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<State>()) {}

    Task<T> GetTask() const { return Task<T>(state_); }

    void SetResult(detail::TaskArg<T> value) requires(!std::is_void_v<T>) {
        if (!TrySetResult(std::move(value))) throw std::logic_error("Task already completed");
    }
    bool TrySetResult(detail::TaskArg<T> value) requires(!std::is_void_v<T>) {
        // Stored continuations run inside this call, on the calling thread, so a lock held here is
        // still held while they run.
        return state_->TrySetResult(std::move(value));
    }
    void SetResult() requires std::is_void_v<T> {
        if (!TrySetResult()) throw std::logic_error("Task already completed");
    }
    bool TrySetResult() requires std::is_void_v<T> { return state_->TrySetResult(); }

    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) throw std::logic_error("Task already completed");
    }
    // A null error throws std::invalid_argument instead of returning false.
    bool TrySetException(std::exception_ptr error) { return state_->TrySetException(std::move(error)); }

private:
    using State = detail::TaskState<T>;
    std::shared_ptr<State> state_;
};

} // namespace Engine
