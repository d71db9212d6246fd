/*
 * Keeps a static set of the enabled guards and offers the emotes that other code calls on them,
 * with the animator, agent and other parts held as references filled in Awake.
 */
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedSet.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/core/ReactionComponent.h"

class MoveComponent;

// A guard of the bank; it reacts to the safety level and to robberies.
class GuardComponent : public Engine::Component {
public:
    // Holds raw pointers, so a guard must be out of it before it is gone.
    static inline Engine::OrderedSet<GuardComponent*> Hashset;

    void Awake() override;
    void OnEnable() override { Hashset.Add(this); }
    void OnDisable() override { Hashset.Remove(this); }
    // Removes the guard once more, so no dangling pointer stays even if OnDisable did not run.
    ~GuardComponent() override { Hashset.Remove(this); }

    void Backup();
    void SadEmote();
    void ShockEmote();
    void AngryEmote();
    void HappyEmote();

    // These getters return null for a part that was not found.
    Engine::Animator* GetAnimator() const { return animatorComponent.Get(); }
    Engine::NavMeshAgent* GetNavAgent() const { return navComponent.Get(); }
    MoveComponent* GetMove() const { return moveComponent.Get(); }
    ReactionComponent* GetReaction() const { return reactionComponent.Get(); }

private:
    void Play(ReactionType type);

    Engine::Ref<Engine::Animator> animatorComponent;
    Engine::Ref<Engine::NavMeshAgent> navComponent;
    Engine::Ref<MoveComponent> moveComponent;
    Engine::Ref<ReactionComponent> reactionComponent;
};
