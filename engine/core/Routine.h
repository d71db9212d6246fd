#pragma once

#include "engine/threads/Task.h"

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

class RoutineScheduler;
struct RoutineEntry;
class World;
struct WaitAwaiter;
template <class T> struct TaskWaitAwaiter;

// Completion of a task that a routine awaits. The task's continuation holds it, never the routine, so
// a routine stopped meanwhile is simply not resumed.
struct RoutineTaskSignal {
    static constexpr int64_t kNotReady = INT64_MAX;
    static constexpr int64_t kNextPass = INT64_MIN;
    // The routine may resume in a frame later than this one.
    std::atomic<int64_t> readyAfterFrame{kNotReady};
    const World* world = nullptr; // whose thread may read its frame count
    // Completed on the world's thread: from the next frame on. Elsewhere: at the next routine pass,
    // which runs on the world's thread.
    void Complete();
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledTime, RealTime, EndOfFrame, FixedUpdate, Until, While, Task };
    Kind kind = Kind::None;
    double until = 0;             // clock value for timed waits
    int64_t frame = 0;            // frame of the suspension
    int64_t fixedStep = 0;        // fixed step count at suspension
    std::function<bool()> predicate;
    std::shared_ptr<RoutineTaskSignal> task;
};

namespace detail {
template <class> struct RoutineTaskTraits : std::false_type {};
template <class T> struct RoutineTaskTraits<Task<T>> : std::true_type {
    using Value = T;
};
} // namespace detail

class Routine;
// What a routine may co_await: the scheduler's waits, routines and tasks. Anything else would resume
// the routine behind the scheduler's back, so it does not compile.
template <class A>
concept RoutineAwaitable = std::is_same_v<std::remove_cvref_t<A>, Routine> ||
                           std::is_same_v<std::remove_cvref_t<A>, WaitAwaiter> ||
                           detail::RoutineTaskTraits<std::remove_cvref_t<A>>::value;


// A timed routine: a C++20 coroutine hosted by a component (see Component::StartCoroutine).
// Inside it, co_await one of the wait objects below, another Routine to run it to its end, or a Task:
// the routine resumes on the main thread in the frame after the task completes (at once when it
// already has). The scheduler alone resumes routines, so anything else is refused at compile time.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> parent;
        RoutineEntry* entry = nullptr;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        template <RoutineAwaitable A> auto await_transform(A&& awaited) {
            using D = std::remove_cvref_t<A>;
            if constexpr (std::is_same_v<D, Routine>) {
                return typename D::NestedAwaiter{awaited.handle()};
            } else if constexpr (std::is_same_v<D, WaitAwaiter>) {
                return D(std::forward<A>(awaited));
            } else {
                return TaskWaitAwaiter<typename detail::RoutineTaskTraits<D>::Value>{awaited};
            }
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it at once, as a nested routine, and resumes when it ends.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const {
            if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
        }
    };
    NestedAwaiter operator co_await() & noexcept { return NestedAwaiter{handle_}; }
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Records the wait of a routine that suspends now (its frame, fixed step and clock deadline).
void SuspendRoutine(Routine::Handle routine, RoutineWait wait);

// Wait objects. Each suspends the routine and names when the scheduler resumes it.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { SuspendRoutine(h, std::move(wait)); }
    void await_resume() const noexcept {}
};

// Suspends a routine until the signal is complete; the caller hands the signal to the task.
std::shared_ptr<RoutineTaskSignal> SuspendRoutineOnTask(Routine::Handle routine);

// A task awaited in a routine: the scheduler resumes the routine on its world's thread, in the frame
// after the task completes (never on the completing thread, never from inside the completing call).
// The task's exception is rethrown in the routine.
template <class T> struct TaskWaitAwaiter {
    Task<T> task;
    bool await_ready() const { return task.IsCompleted(); }
    void await_suspend(Routine::Handle h) {
        auto signal = SuspendRoutineOnTask(h);
        task.Then([signal = std::move(signal)](const Task<T>&) { signal->Complete(); });
    }
    T await_resume() const { return task.Result(); }
};

// The next frame, after Update (a plain "yield").
WaitAwaiter NextFrame();
// Seconds on the scaled clock (held while timeScale is 0).
WaitAwaiter WaitForSeconds(float seconds);
// Seconds of unscaled (real) time.
WaitAwaiter WaitForSecondsRealtime(float seconds);
// The end of the current frame, after rendering and the GUI pass.
WaitAwaiter WaitForEndOfFrame();
// After the next fixed step.
WaitAwaiter WaitForFixedUpdate();
// Until the predicate holds / while it holds; checked each frame after Update.
WaitAwaiter WaitUntil(std::function<bool()> predicate);
WaitAwaiter WaitWhile(std::function<bool()> predicate);

} // namespace Engine
