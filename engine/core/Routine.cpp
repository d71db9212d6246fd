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
    if (p.entry) p.entry->leaf = {};
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.promise();
    c.parent = parent;
    c.entry = parent.promise().entry;
    if (c.entry) c.entry->leaf = child;
    return child;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    World& world = World::Current();
    const Clock& clock = world.clock();
    RoutineWait w = std::move(wait);
    w.frame = clock.frameCount;
    w.fixedStep = world.FixedStepCount();
    if (w.kind == RoutineWait::Kind::ScaledTime) w.until += clock.time;
    if (w.kind == RoutineWait::Kind::RealTime) w.until += clock.unscaledTime;
    h.promise().wait = std::move(w);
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
