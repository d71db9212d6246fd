#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedSet.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/core/ReactionComponent.h"

class MoveComponent;

// A robber: an armed bandit that stands at a bandit point and aims, or the walking part of a thief.
// It leaves the scene at the first exit it touches.
class BanditComponent : public Engine::Component {
public:
    static constexpr const char* kExitTag = "ClientRemovePoint";
    static constexpr float kMinExitDelay = 0.2f;
    static constexpr float kMaxExitDelay = 0.6f;

    bool isAiming = false;

    static inline Engine::OrderedSet<BanditComponent*> Hashset;

    void Awake() override;
    void OnEnable() override { Hashset.Add(this); }
    void OnDisable() override { Hashset.Remove(this); }
    ~BanditComponent() override { Hashset.Remove(this); }
    void OnTriggerEnter(Engine::Collider& other) override;

    // Sends the robber away: after a delay drawn from [0.2, 0.6] s its agent heads for `position`.
    // The caller hosts the routine; a robber destroyed during the wait is left alone.
    Engine::Routine SetDelayedDestination(Engine::Vector3 position);
    // Set once the robber has been sent away; it then no longer takes a stand or a storage.
    bool IsSentAway() const { return isSentAway; }

    bool IsAiming() const { return isAiming; }
    Engine::Animator* GetAnimator() const { return animatorComponent.Get(); }
    Engine::NavMeshAgent* GetNavAgent() const { return navComponent.Get(); }
    MoveComponent* GetMove() const { return moveComponent.Get(); }
    ReactionComponent* GetReaction() const { return reactionComponent.Get(); }

private:
    bool isSentAway = false;
    Engine::Ref<Engine::Animator> animatorComponent;
    Engine::Ref<Engine::NavMeshAgent> navComponent;
    Engine::Ref<MoveComponent> moveComponent;
    Engine::Ref<ReactionComponent> reactionComponent;
};
