#pragma once

#include "engine/threads/MainThread.h"
#include "engine/threads/TaskState.h"

#include <atomic>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

template <class T = void> class Task;
template <class T = void> class TaskCompletionSource;
Task<> WhenAll(std::vector<Task<>> tasks);

namespace detail {
template <class T> struct TaskPromise;
template <class T> using TaskArg = std::conditional_t<std::is_void_v<T>, TaskNoValue, T>;
} // namespace detail

// The result of asynchronous work, completed once with a value or an exception. A function returning a
// Task is a coroutine that starts at once and may co_await other tasks. Awaiting on the main thread
// resumes on the main thread (through MainThread::Post when the task completes elsewhere); awaiting on
// another thread resumes on whichever thread completes the task.
template <class T> class Task {
public:
    using promise_type = detail::TaskPromise<T>;

    // An empty task: never completes, and reading or awaiting it throws std::logic_error.
    Task() = default;

    static Task FromResult(detail::TaskArg<T> value) requires(!std::is_void_v<T>) {
        auto state = std::make_shared<State>();
        state->TrySetResult(std::move(value));
        return Task(std::move(state));
    }
    static Task CompletedTask() requires std::is_void_v<T> {
        auto state = std::make_shared<State>();
        state->TrySetResult();
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<State>();
        state->TrySetException(std::move(error));
        return Task(std::move(state));
    }

    bool IsCompleted() const { return state_ && state_->IsCompleted(); }
    bool IsFaulted() const { return state_ && state_->IsFaulted(); }

    // The value (nothing for a void task), or the task's exception rethrown.
    decltype(auto) Result() const { return Checked().Result(); }

    // Runs the continuation on the completing thread, or at once if the task is already complete.
    void Then(std::function<void(const Task&)> continuation) const {
        State& state = Checked();
        if (!continuation) return;
        std::weak_ptr<State> weak = state_;
        // Weak: the completer holds the state while continuations run, and a stored continuation must
        // not keep its own task alive.
        std::function<void()> run = [weak, continuation = std::move(continuation)] {
            if (auto s = weak.lock()) continuation(Task(std::move(s)));
        };
        if (!state.AddContinuation(run)) State::RunGuarded(run);
    }

    auto operator co_await() const {
        struct Awaiter {
            std::shared_ptr<State> state;

            bool await_ready() const noexcept { return state->IsCompleted(); }
            bool await_suspend(std::coroutine_handle<> handle) const {
                // Once the continuation is stored another thread may resume and free this frame, so
                // nothing of the awaiter is touched after that.
                auto keep = state;
                const bool resumeOnMain = MainThread::IsMainThread();
                std::function<void()> resume = [handle, resumeOnMain] {
                    if (resumeOnMain && !MainThread::IsMainThread())
                        MainThread::Post([handle] { handle.resume(); });
                    else
                        handle.resume();
                };
                return keep->AddContinuation(resume);
            }
            T await_resume() const { return state->Result(); }
        };
        Checked();
        return Awaiter{state_};
    }

private:
    using State = detail::TaskState<T>;
    friend class TaskCompletionSource<T>;
    friend struct detail::TaskPromise<T>;
    friend Task<> WhenAll(std::vector<Task<>> tasks);

    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    State& Checked() const {
        if (!state_) throw std::logic_error("Empty task");
        return *state_;
    }

    std::shared_ptr<State> state_;
};

namespace detail {

// The frame is destroyed at the final suspension, before the task completes: locals are gone (locks
// released) when continuations run, and a task nobody holds still frees its frame.
template <class T> struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::exception_ptr error;

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P> void await_suspend(std::coroutine_handle<P> handle) const noexcept {
            handle.promise().Finish(handle);
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class T> struct TaskPromise : TaskPromiseBase<T> {
    Task<T> get_return_object() { return Task<T>(this->state); }
    // Stored unpublished: nobody reads the value before the task completes in Finish.
    void return_value(T v) { this->state->StoreValue(std::move(v)); }

    void Finish(std::coroutine_handle<TaskPromise> handle) noexcept {
        auto state = std::move(this->state);
        auto error = std::move(this->error);
        handle.destroy();
        if (error)
            state->Fault(std::move(error));
        else
            state->CompleteWithStoredValue();
    }
};

template <> struct TaskPromise<void> : TaskPromiseBase<void> {
    Task<void> get_return_object() { return Task<void>(this->state); }
    void return_void() {}

    void Finish(std::coroutine_handle<TaskPromise> handle) noexcept {
        auto state = std::move(this->state);
        auto error = std::move(this->error);
        handle.destroy();
        if (error)
            state->Fault(std::move(error));
        else
            state->TrySetResult();
    }
};

} // namespace detail

// Completes when every task has; faults with the exception of the first faulted task in list order.
// An empty list gives a completed task.
inline Task<> WhenAll(std::vector<Task<>> tasks) {
    for (const Task<>& t : tasks)
        if (!t.state_) throw std::invalid_argument("WhenAll given an empty task");
    auto state = std::make_shared<detail::TaskState<void>>();
    Task<> all(state);
    if (tasks.empty()) {
        state->TrySetResult();
        return all;
    }
    struct Join {
        Join(std::size_t n, std::shared_ptr<detail::TaskState<void>> s)
            : left(n), errors(n), state(std::move(s)) {}
        std::atomic<std::size_t> left;
        std::vector<std::exception_ptr> errors; // by index, so the first in list order wins
        std::shared_ptr<detail::TaskState<void>> state;
    };
    auto join = std::make_shared<Join>(tasks.size(), state);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        tasks[i].Then([join, i](const Task<>& t) {
            try {
                t.Result();
            } catch (...) {
                join->errors[i] = std::current_exception();
            }
            if (join->left.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
            for (const auto& error : join->errors)
                if (error) {
                    join->state->TrySetException(error);
                    return;
                }
            join->state->TrySetResult();
        });
    }
    return all;
}

} // namespace Engine
