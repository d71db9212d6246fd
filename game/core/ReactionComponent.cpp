/*
 * Holds a character's reaction templates by type and limits how often it may ask for one; showing
 * it is left to the event's listeners.
 */
#include "game/core/ReactionComponent.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"

void ReactionComponent::Awake() {
    reactionsDictionary.clear();
    bool reported = false;
    for (const ReactionData& data : reactionData) {
        if (reactionsDictionary.emplace(data.ReactionType, data.ReactionPrefabs).second || reported) continue;
        // The scene lists a type twice: the first entry stands.
        reported = true;
        Engine::Log::Error("ReactionComponent on " + gameObject().name() + " lists reaction type " +
                           std::to_string(static_cast<int>(data.ReactionType)) + " twice; the first entry is used");
    }
}

void ReactionComponent::Play(ReactionType type) {
    // A call at time 10 blocks others until 12: one at 11.9 is dropped, one at 12 passes.
    if (nextReaction > Engine::Time::time()) return;
    nextReaction = Engine::Time::time() + kCooldown;
    PlayReaction.Raise(type, this);
}
