/*
 * Passes control between nested routines and records what a suspended routine waits for. An
 * awaited child is entered directly and the entry's leaf moves to it; when it ends, control and
 * leaf go back to the parent. The wait functions build awaiters that reach SuspendRoutine on
 * suspension, where the frame and clocks are stamped.
 */
#include "engine/core/Routine.h"

#include "engine/core/World.h"

namespace Engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        if (p.entry) p.entry->leaf = p.parent;
        return p.parent;
    }
    // The outermost routine has ended: the leaf is cleared and the no-op handle returns control to
    // whoever resumed it.
    if (p.entry) p.entry->leaf = {};
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.promise();
    c.parent = parent;
    // Sharing the parent's entry lets leaf name the innermost routine at any depth.
    c.entry = parent.promise().entry;
    if (c.entry) c.entry->leaf = child;
    return child;
}

void SuspendRoutine(Routine::Handle routine, RoutineWait w) {
    World& world = World::Current();
    const Clock& clock = world.clock();
    w.frame = clock.frameCount;
    w.fixedStep = world.FixedStepCount();
    // Timed waits arrive as a duration and become a deadline: 2.5 seconds requested at clock time
    // 10 gives 12.5.
    if (w.kind == RoutineWait::Kind::ScaledTime) w.until += clock.time;
    if (w.kind == RoutineWait::Kind::RealTime) w.until += clock.unscaledTime;
    routine.promise().wait = std::move(w);
}

std::shared_ptr<RoutineTaskSignal> SuspendRoutineOnTask(Routine::Handle routine) {
    auto signal = std::make_shared<RoutineTaskSignal>();
    signal->world = &World::Current();
    RoutineWait w;
    w.kind = RoutineWait::Kind::Task;
    w.task = signal;
    SuspendRoutine(routine, std::move(w));
    return signal;
}

void RoutineTaskSignal::Complete() {
    // Only the world's own thread reads its clock; a worker never touches the world.
    const World* here = World::CurrentOrNull();
    // Completing on the world's thread in frame 7 stores 7, so the routine resumes from frame 8.
    const int64_t after = here && here == world ? here->clock().frameCount : kNextPass;
    readyAfterFrame.store(after, std::memory_order_release);
}

namespace {
WaitAwaiter Make(RoutineWait::Kind kind, double seconds = 0, std::function<bool()> predicate = {}) {
    WaitAwaiter a;
    a.wait.kind = kind;
    a.wait.until = seconds;
    a.wait.predicate = std::move(predicate);
    return a;
}
} // namespace

WaitAwaiter NextFrame() { return Make(RoutineWait::Kind::NextFrame); }
WaitAwaiter WaitForSeconds(float seconds) { return Make(RoutineWait::Kind::ScaledTime, seconds); }
WaitAwaiter WaitForSecondsRealtime(float seconds) { return Make(RoutineWait::Kind::RealTime, seconds); }
WaitAwaiter WaitForEndOfFrame() { return Make(RoutineWait::Kind::EndOfFrame); }
WaitAwaiter WaitForFixedUpdate() { return Make(RoutineWait::Kind::FixedUpdate); }
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return Make(RoutineWait::Kind::Until, 0, std::move(predicate));
}
WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return Make(RoutineWait::Kind::While, 0, std::move(predicate));
}

} // namespace Engine
