#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Engine {

// A particle effect. Headless it keeps only its play state: Play starts a cycle of `duration`
// seconds of scaled time; a looping system starts the next cycle, a non-looping one stops by itself at
// the end of its cycle (so turning `loop` off lets a running effect end on its own). With
// `playOnAwake` it plays whenever it is enabled on an active object; disabling stops it.
//
// Its particles follow from the play state alone: each cycle starts with a burst of `burstCount`
// that leave the system's position at `startSpeed`, spread over the upper half of the sphere, and
// fade out over `startLifetime` seconds.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position; // world space
        float size = 0.f; // world units across
        Color color;
    };

    float duration = 5.f; // seconds per cycle; at least 0.05
    bool loop = true;
    bool playOnAwake = true;
    int burstCount = 12;
    float startSpeed = 2.f;     // world units per second
    float startLifetime = 1.f;  // seconds
    float startSize = 0.15f;    // world units
    Color startColor = Color::white;

    // Each acts on the systems among the descendants too unless `withChildren` is false.
    // Play on a playing system does nothing; on a stopped one it starts a new cycle.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    // Removes the live particles; the play state is unchanged, the next cycle bursts again.
    void Clear(bool withChildren = true);
    // The particles alive now, appended to `out`.
    void GetParticles(std::vector<Particle>& out) const;
    int particleCount() const;

    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class F> void ForEach(bool withChildren, F&& apply);

    bool playing_ = false;
    bool cleared_ = false; // the current cycle's particles were removed
    float time_ = 0.f;
    int64_t playFrame_ = -1; // the frame Play was called: its time counts from the next frame
};

} // namespace Engine
