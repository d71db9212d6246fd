#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioSource;
struct AudioClip;

// One play of a clip, as the journal keeps it.
struct PlayedClip {
    std::string clip;
    float pitch = 1.f;
    float volume = 1.f; // the source's volume, times the scale of a one-shot
    std::string group;  // the output mixer group's name; empty when none
    bool oneShot = false;
    bool muted = false;
    std::string source; // the name of the source's object
    double time = 0;    // scaled time of the play
};

// The most recent plays, oldest first. Bounded, so a long run cannot grow it without end.
class AudioJournal {
public:
    static constexpr size_t kCapacity = 1024;

    void Add(PlayedClip entry);
    const std::deque<PlayedClip>& entries() const { return entries_; }
    // Plays recorded since the start or the last Clear, including those dropped for room.
    size_t total() const { return total_; }
    // Kept plays of a clip by name.
    size_t Count(std::string_view clip) const;
    const PlayedClip* Last() const { return entries_.empty() ? nullptr : &entries_.back(); }
    void Clear();

private:
    std::deque<PlayedClip> entries_;
    size_t total_ = 0;
};

// The world module of audio: advances the playing sources after Update, records plays in its journal
// and knows the length of clips named by content.
class AudioModule final : public WorldModule {
public:
    static constexpr float kDefaultClipLength = 1.f;

    explicit AudioModule(World& world);
    ModuleOrder order() const override { return ModuleOrder::Audio; }
    ~AudioModule() override;

    static AudioModule& Of(World& world) { return world.Module<AudioModule>(); }

    void AfterUpdate() override;

    AudioJournal& journal() { return journal_; }
    const AudioJournal& journal() const { return journal_; }

    // Lengths of clips whose AudioClip carries none; unknown clips last kDefaultClipLength. A length that
    // is not a positive finite number is refused.
    bool SetClipLength(const std::string& clip, float seconds);
    float ClipLength(const AudioClip& clip) const;

    // Called by a source that starts a voice; sources that went quiet are dropped.
    void Playing(AudioSource& source);

private:
    AudioJournal journal_;
    std::map<std::string, float, std::less<>> lengths_;
    std::vector<Ref<AudioSource>> playing_;
};

} // namespace Engine
