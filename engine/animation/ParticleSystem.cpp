/*
 * Keeps one clock per system and works out the particles from it on request, so no particle is
 * stored between calls. Play, Stop and Clear change the clock and flags, on this system or on a
 * whole hierarchy through ForEach. Update moves the clock on and ends or wraps the cycle.
 * particleCount decides whether the burst is visible, and GetParticles turns the clock into
 * positions and faded colours.
 */
#include "engine/animation/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float kMinDuration = 0.05f;
constexpr int kMaxBurst = 1000;
constexpr float kGoldenAngle = 2.3999632f;
} // namespace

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
        s.cleared_ = false;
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
    ForEach(withChildren, [](ParticleSystem& s) { s.cleared_ = true; });
}

int ParticleSystem::particleCount() const {
    const float lifetime = Mathf::IsFinite(startLifetime) ? startLifetime : 0.f;
    // Written as a negated less-than so that a NaN time also yields 0. A non-zero count therefore
    // means startLifetime is finite and greater than time_, which GetParticles relies on when it
    // divides by it.
    if (!playing_ || cleared_ || !(time_ < lifetime)) return 0;
    return std::clamp(burstCount, 0, kMaxBurst);
}

void ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    const int count = particleCount();
    if (count == 0) return;
    const Vector3 origin = transform().position();
    const float speed = Mathf::IsFinite(startSpeed) ? startSpeed : 0.f;
    const float fade = 1.f - time_ / startLifetime;
    for (int i = 0; i < count; ++i) {
        // Evenly spread directions: heights in equal steps, turned by the golden angle.
        const float up = 0.3f + 0.7f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        // Gives the direction unit length. With 12 particles, up runs from about 0.329 to 0.971,
        // so every direction points upward.
        const float across = std::sqrt(Mathf::Max(0.f, 1.f - up * up));
        const float turn = static_cast<float>(i) * kGoldenAngle;
        const Vector3 direction(across * std::cos(turn), up, across * std::sin(turn));
        Particle p;
        p.position = origin + direction * (speed * time_);
        p.size = Mathf::IsFinite(startSize) ? Mathf::Max(0.f, startSize) : 0.f;
        p.color = startColor;
        p.color.a *= fade;
        out.push_back(p);
    }
}

void ParticleSystem::OnEnable() {
    // Starts this system alone; a child system follows its own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false);
}

void ParticleSystem::Update() {
    if (!playing_ || gameObject().world().clock().frameCount <= playFrame_) return;
    // The lower bound also keeps the fmod divisor above zero.
    const float cycle = Mathf::IsFinite(duration) ? Mathf::Max(duration, kMinDuration) : kMinDuration;
    time_ += Time::deltaTime();
    if (time_ < cycle) return;
    if (loop) {
        // Keeps the overshoot, so timing does not drift: with a cycle of 5, a time of 5.02 becomes
        // 0.02. Resetting cleared_ lets the new burst show.
        time_ = std::fmod(time_, cycle);
        cleared_ = false;
    } else {
        playing_ = false;
        time_ = 0.f;
    }
}

} // namespace Engine
