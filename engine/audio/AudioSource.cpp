/*
 * Turns play requests into voices, which are positions counted up against a clip length. Play
 * fills the single main voice and PlayOneShot appends to a list; both pass CanPlay first and then
 * Start, which journals the play and registers the source with the audio module. The module calls
 * Advance, which moves the voices and ends the finished ones.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace Engine {

namespace {
// Stored values may come from content unclamped; readers always see a sane value.
float SaneVolume(float v) {
    return Mathf::IsFinite(v) ? Mathf::Clamp01(v) : 1.f;
}
float SanePitch(float p) {
    return Mathf::IsFinite(p) ? Mathf::Clamp(p, AudioSource::kMinPitch, AudioSource::kMaxPitch) : 1.f;
}
} // namespace

float AudioSource::volume() const {
    return SaneVolume(volume_);
}
float AudioSource::pitch() const {
    return SanePitch(pitch_);
}

void AudioSource::SetVolume(float value) {
    if (Mathf::IsFinite(value)) volume_ = Mathf::Clamp01(value);
}

void AudioSource::SetPitch(float value) {
    if (Mathf::IsFinite(value)) pitch_ = Mathf::Clamp(value, kMinPitch, kMaxPitch);
}

bool AudioSource::CanPlay(const char* call) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("AudioSource.") + call + " on '" + gameObject().name() +
                 "': can not play a disabled audio source");
    return false;
}

// The journal entry is a snapshot: later changes to volume, pitch or mute do not alter it. The
// voice's length is fixed here too, while Advance reads the pitch afresh, so a pitch change
// affects voices already running. The caller must store the returned voice, or nothing will play
// on.
AudioSource::Voice AudioSource::Start(const AudioClip& played, float volumeScale, bool oneShot) {
    AudioModule& audio = AudioModule::Of(gameObject().world());
    PlayedClip entry;
    entry.clip = played.name;
    entry.pitch = pitch();
    entry.volume = volume() * volumeScale;
    if (AudioMixerGroup* group = outputAudioMixerGroup.Get()) entry.group = group->name();
    entry.oneShot = oneShot;
    entry.muted = mute;
    entry.source = gameObject().name();
    entry.time = gameObject().world().clock().time;
    audio.journal().Add(std::move(entry));
    audio.Playing(*this);
    Voice v;
    v.active = true;
    v.length = audio.ClipLength(played);
    v.startFrame = gameObject().world().clock().frameCount;
    return v;
}

void AudioSource::Play() {
    if (clip.empty() || !CanPlay("Play")) return;
    // Replacing the whole voice puts its position back to 0; one-shots already running carry on.
    main_ = Start(clip, 1.f, false);
}

void AudioSource::Stop() {
    main_ = {};
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (oneShot.empty()) {
        Log::Warning("AudioSource.PlayOneShot on '" + gameObject().name() + "' was called without a clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    // There is no upper limit, so a volume of 0.5 with a scale of 3 is journaled as 1.5.
    const float scale = Mathf::IsFinite(volumeScale) ? Mathf::Max(volumeScale, 0.f) : 1.f;
    oneShots_.push_back(Start(oneShot, scale, true));
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Advance(float deltaTime, int64_t frame) {
    // The absolute value makes negative pitch run forward as well: pitch -2 with a delta of 0.5
    // moves a voice 1 second.
    const float step = deltaTime * std::fabs(pitch());
    auto advance = [&](Voice& v) {
        if (!v.active || frame <= v.startFrame) return;
        v.position += step;
    };
    advance(main_);
    if (main_.active && main_.position >= main_.length) {
        // loop is read when the end is reached, so switching it off lets the current pass finish.
        // The length test keeps fmod from dividing by zero. A position of 2.1 in a 2 second clip
        // wraps to 0.1.
        if (loop && main_.length > 0.f) {
            main_.position = std::fmod(main_.position, main_.length);
        } else {
            main_ = {};
        }
    }
    for (Voice& v : oneShots_)
        advance(v);
    // One-shots ignore loop and leave the list at their end, which lets isPlaying turn false.
    std::erase_if(oneShots_, [](const Voice& v) { return v.position >= v.length; });
}

} // namespace Engine
