#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace Engine {

class TypeRegistry;

// Plays clips into a mixer group. Headless nothing is heard: the audio module records every play in
// its journal and the source keeps its play state. A voice advances by |pitch| seconds of clip per
// second of scaled time, so a non-looping clip ends after length / |pitch| seconds (never at pitch 0).
// Playing needs the source enabled on an active object; disabling it stops every voice.
class AudioSource : public Component {
public:
    static constexpr float kMinPitch = -3.f;
    static constexpr float kMaxPitch = 3.f;

    AudioClip clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true; // plays `clip` each time the source is enabled on an active object
    Ref<AudioMixerGroup> outputAudioMixerGroup;

    float volume() const;
    // Clamped to 0..1; a non-finite value is ignored.
    void SetVolume(float value);
    float pitch() const;
    // Clamped to kMinPitch..kMaxPitch; a non-finite value is ignored.
    void SetPitch(float value);

    // Plays `clip` from its start (restarting it when it plays already).
    void Play();
    // Stops `clip` and every one-shot of this source.
    void Stop();
    // Plays a clip once beside `clip`, at the source's pitch and volume times `volumeScale` (at least 0).
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.f);

    // True while `clip` or a one-shot plays.
    bool isPlaying() const { return main_.active || !oneShots_.empty(); }
    // Seconds into `clip`.
    float time() const { return main_.active ? main_.position : 0.f; }

    void OnEnable() override;
    void OnDisable() override;

    // Engine internals: advances the voices by one frame of scaled time; run by the audio module.
    void Advance(float deltaTime, int64_t frame);

private:
    friend void RegisterEngineTypes(TypeRegistry& registry);
    struct Voice {
        bool active = false;
        float position = 0.f;
        float length = 0.f;
        int64_t startFrame = 0; // a voice starts advancing in the frame after it started
    };
    bool CanPlay(const char* call) const;
    Voice Start(const AudioClip& played, float volumeScale, bool oneShot);

    float volume_ = 1.f;
    float pitch_ = 1.f;
    Voice main_;
    std::vector<Voice> oneShots_;
};

} // namespace Engine
