#include "engine/animation/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace Engine {

namespace {
constexpr float kMinDuration = 0.05f;
}

template <class F> void ParticleSystem::ForEach(bool withChildren, F&& apply) {
    if (!withChildren) {
        apply(*this);
        return;
    }
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>())
        apply(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        if (s.playing_) return;
        s.playing_ = true;
        s.time_ = 0.f;
        s.playFrame_ = s.gameObject().world().clock().frameCount;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        s.playing_ = false;
        s.time_ = 0.f;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    // No particles are simulated headless, so there is nothing to remove.
    (void)withChildren;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false);
}

void ParticleSystem::Update() {
    if (!playing_ || gameObject().world().clock().frameCount <= playFrame_) return;
    const float cycle = Mathf::IsFinite(duration) ? Mathf::Max(duration, kMinDuration) : kMinDuration;
    time_ += Time::deltaTime();
    if (time_ < cycle) return;
    if (loop) {
        time_ = std::fmod(time_, cycle);
    } else {
        playing_ = false;
        time_ = 0.f;
    }
}

} // namespace Engine
