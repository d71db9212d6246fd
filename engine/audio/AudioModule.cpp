/*
 * Holds what a world's audio sources share: the journal of plays, the table of clip lengths and
 * the list of sources with a running voice. A source that starts a voice writes to the journal,
 * registers through Playing and asks for the clip's length. AfterUpdate then advances each
 * registered source.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"

#include <algorithm>

namespace Engine {

void AudioJournal::Add(PlayedClip entry) {
    entries_.push_back(std::move(entry));
    // One entry is added at a time, so dropping one restores the limit. After 1025 adds, 1024
    // entries remain and total_ is 1025.
    if (entries_.size() > kCapacity) entries_.pop_front();
    ++total_;
}

size_t AudioJournal::Count(std::string_view clip) const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const PlayedClip& e) { return e.clip == clip; }));
}

void AudioJournal::Clear() {
    entries_.clear();
    total_ = 0;
}

AudioModule::AudioModule(World& world) : WorldModule(world) {}
AudioModule::~AudioModule() = default;

bool AudioModule::SetClipLength(const std::string& clip, float seconds) {
    if (clip.empty() || !Mathf::IsFinite(seconds) || seconds <= 0.f) return false;
    lengths_[clip] = seconds;
    return true;
}

float AudioModule::ClipLength(const AudioClip& clip) const {
    // The clip's own length wins over the table, and the default comes last.
    if (Mathf::IsFinite(clip.length) && clip.length > 0.f) return clip.length;
    auto it = lengths_.find(clip.name);
    return it != lengths_.end() ? it->second : kDefaultClipLength;
}

void AudioModule::Playing(AudioSource& source) {
    // A second entry for the same source would advance its voices twice per frame.
    for (const Ref<AudioSource>& r : playing_)
        if (r.Identity() == &source) return;
    playing_.emplace_back(&source);
}

void AudioModule::AfterUpdate() {
    const Clock& clock = world().clock();
    // Sources only start voices here through hooks, which do not run inside this loop.
    for (const Ref<AudioSource>& r : playing_)
        if (AudioSource* source = r.Get()) source->Advance(clock.deltaTime, clock.frameCount);
    std::erase_if(playing_, [](const Ref<AudioSource>& r) { return !r || !r->isPlaying(); });
}

} // namespace Engine
