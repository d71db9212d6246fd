#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/core/EntityComponent.h"
#include "game/core/ReactionComponent.h"

class MoveComponent;
class PlayerComponent;
class StackComponent;

// The hostage mode of the player and the workers during a robbery: empty-handed, slowed and
// unable to pick anything up for a while.
class HostageComponent : public Engine::Component, public ISkinUser {
public:
    static constexpr float kStackingBlock = 10;
    static constexpr const char* kBlendParameter = "MoveSpeed";
    static constexpr const char* kHostageParameter = "IsHostage";
    static constexpr int kUpperBodyLayer = 1;

    float hostageSpeed = 2.4f;

    void Awake() override;
    // A hostage whose robbery ended while it was inactive is released when it comes back.
    void OnEnable() override;

    void Convert();
    void Deconvert();
    // Tester action: toggles the mode.
    void Button();
    void OnSkinUpdated() override;

    bool IsHostage() const { return isHostage; }
    float GetBlendAmount() const { return blendAmount; }
    Engine::Animator* GetAnimator() const { return animatorComponent.Get(); }
    Engine::NavMeshAgent* GetNavAgent() const { return navComponent.Get(); }
    MoveComponent* GetMove() const { return moveComponent.Get(); }
    StackComponent* GetStack() const { return stackComponent.Get(); }
    PlayerComponent* GetPlayer() const { return playerComponent.Get(); }
    ReactionComponent* GetReaction() const { return reactionComponent.Get(); }

private:
    bool isHostage = false;
    float blendAmount = 0;
    Engine::Ref<Engine::Animator> animatorComponent;
    Engine::Ref<Engine::NavMeshAgent> navComponent;
    Engine::Ref<MoveComponent> moveComponent;
    Engine::Ref<StackComponent> stackComponent;
    Engine::Ref<PlayerComponent> playerComponent;
    Engine::Ref<ReactionComponent> reactionComponent;
};
