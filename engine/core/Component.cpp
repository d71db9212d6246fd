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
Routine DelayedCall(std::function<void()> call, float seconds) {
    co_await WaitForSeconds(seconds);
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

void Component::RememberInvoke(Coroutine handle) {
    if (!handle) return;
    // Finished delayed calls are forgotten, so a component that invokes all game long keeps a short list.
    World& world = gameObject_->world();
    std::erase_if(invokes_, [&](Coroutine h) { return !world.IsRoutineRunning(h); });
    invokes_.push_back(handle);
}

Coroutine Component::Invoke(std::function<void()> call, float seconds) {
    Coroutine h = StartCoroutine(DelayedCall(std::move(call), seconds));
    RememberInvoke(h);
    return h;
}

Coroutine Component::InvokeRepeating(std::function<void()> call, float seconds, float repeatRate) {
    // A non-positive rate would call every frame forever; engines refuse it too.
    if (repeatRate <= 0) repeatRate = Time::fixedDeltaTime();
    Coroutine h = StartCoroutine(RepeatingCall(std::move(call), seconds, repeatRate));
    RememberInvoke(h);
    return h;
}

void Component::CancelInvoke(Coroutine handle) { StopCoroutine(handle); }
void Component::CancelInvoke() {
    auto handles = std::move(invokes_);
    invokes_.clear();
    for (Coroutine h : handles) StopCoroutine(h);
}

} // namespace Engine
