#pragma once

#include "engine/content/ScriptableObject.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum class ReactionType : int32_t { Happy = 0, Angry = 1, Confused = 2, Sad = 3, Shock = 4 };

// One reaction of an emitter; one of its templates is picked at random each time.
struct ReactionData {
    ::ReactionType ReactionType = ::ReactionType::Happy;
    std::vector<Engine::Ref<Engine::GameObject>> ReactionPrefabs;
};

// The emoji emitter of a character: one reaction per 2 s at most.
class ReactionComponent : public Engine::Component {
public:
    static constexpr float kCooldown = 2;

    std::vector<ReactionData> reactionData;
    float nextReaction = 0;

    static inline Engine::Event<ReactionType, ReactionComponent*> PlayReaction;

    void Awake() override;

    // Ignored while the cooldown runs; otherwise asks for the reaction and restarts the cooldown,
    // whether anyone shows it or not.
    void Play(ReactionType type);
    const std::map<ReactionType, std::vector<Engine::Ref<Engine::GameObject>>>& GetReactionsTable() const {
        return reactionsDictionary;
    }

private:
    std::map<ReactionType, std::vector<Engine::Ref<Engine::GameObject>>> reactionsDictionary;
};

// A catalogue of emoji templates by name; nothing in the game reads it.
struct EmojiData {
    std::string Name;
    Engine::Ref<Engine::GameObject> Prefab;
};
class EmojiConfig : public Engine::ScriptableObject {
public:
    std::vector<EmojiData> Emojis;
};
