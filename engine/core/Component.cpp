#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace Engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroying_;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Before Awake the wake pass decides (a component enabled during a load): OnEnable never runs first.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_ || !awoken_) return;
    World& world = gameObject_->world();
    if (value) {
        world.ComponentEnabled(*this);
    } else {
        world.ComponentDisabled(*this);
    }
}

Coroutine Component::StartCoroutine(Routine routine) {
    return gameObject_->world().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(Coroutine handle) {
    if (gameObject_) gameObject_->world().StopRoutine(handle);
}

void Component::StopAllCoroutines() {
    if (gameObject_) gameObject_->world().StopRoutinesOf(*this);
}

namespace {
WaitAwaiter Delay(float seconds, bool realtime) {
    return realtime ? WaitForSecondsRealtime(seconds) : WaitForSeconds(seconds);
}
Routine DelayedCall(std::function<void()> call, float seconds, bool realtime) {
    co_await Delay(seconds, realtime);
    call();
}
Routine RepeatingCall(std::function<void()> call, float seconds, float repeatRate) {
    co_await WaitForSeconds(seconds);
    for (;;) {
        call();
        co_await WaitForSeconds(repeatRate);
    }
}
} // namespace

// The world keeps delayed calls with the routines: a finished one goes with them, and the component
// holds no list that would need sweeping.
Coroutine Component::StartDelayedCall(Routine call) {
    Coroutine h = StartCoroutine(std::move(call));
    gameObject_->world().MarkDelayedCall(h);
    return h;
}

Coroutine Component::Invoke(std::function<void()> call, float seconds) {
    return StartDelayedCall(DelayedCall(std::move(call), seconds, false));
}

Coroutine Component::InvokeRealtime(std::function<void()> call, float seconds) {
    return StartDelayedCall(DelayedCall(std::move(call), seconds, true));
}

Coroutine Component::InvokeRepeating(std::function<void()> call, float seconds, float repeatRate) {
    // A non-positive rate would call every frame forever; engines refuse it too.
    if (repeatRate <= 0) repeatRate = Time::fixedDeltaTime();
    return StartDelayedCall(RepeatingCall(std::move(call), seconds, repeatRate));
}

void Component::CancelInvoke(Coroutine handle) { StopCoroutine(handle); }
void Component::CancelInvoke() {
    if (gameObject_) gameObject_->world().StopDelayedCallsOf(*this);
}

} // namespace Engine
