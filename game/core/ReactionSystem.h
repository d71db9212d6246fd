#pragma once

#include "framework/core/GameSystem.h"
#include "game/core/ReactionComponent.h"

// Shows the emitters' reactions while enabled: a template made under the emitter for 2 s.
class ReactionSystem : public Tavrin::GameSystem {
public:
    static constexpr float kLifetime = 2;

    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }

    void CreateReaction(ReactionType type, ReactionComponent* emitter);

private:
    void Subscribe(bool on);
};
