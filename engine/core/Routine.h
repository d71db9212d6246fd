#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

class RoutineScheduler;
struct RoutineEntry;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledTime, RealTime, EndOfFrame, FixedUpdate, Until, While };
    Kind kind = Kind::None;
    double until = 0;             // clock value for timed waits
    int64_t frame = 0;            // frame of the suspension
    int64_t fixedStep = 0;        // fixed step count at suspension
    std::function<bool()> predicate;
};

// A timed routine: a C++20 coroutine hosted by a component (see Component::StartCoroutine).
// Inside it, co_await one of the wait objects below, or another Routine to run it to its end.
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

// Wait objects. Each suspends the routine and names when the scheduler resumes it.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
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
