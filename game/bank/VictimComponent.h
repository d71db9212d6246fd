#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedSet.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/core/ReactionComponent.h"

class ClientComponent;
class MoveComponent;

// The flight of a visitor from a robbery: it drops what it was doing and runs.
class VictimComponent : public Engine::Component {
public:
    float runningSpeed = 8;

    static inline Engine::OrderedSet<VictimComponent*> Hashset;

    void Awake() override;
    void OnEnable() override { Hashset.Add(this); }
    void OnDisable() override { Hashset.Remove(this); }
    ~VictimComponent() override { Hashset.Remove(this); }

    // The victim flees after `waitTime` seconds; nothing happens when it is gone by then.
    void Escape(float waitTime);
    void ForceRunning();

    float GetRunningSpeed() const { return runningSpeed; }
    Engine::Animator* GetAnimator() const { return animatorComponent.Get(); }
    Engine::NavMeshAgent* GetNavAgent() const { return navComponent.Get(); }
    MoveComponent* GetMove() const { return moveComponent.Get(); }
    ReactionComponent* GetReaction() const { return reactionComponent.Get(); }
    ClientComponent* GetClient() const { return clientComponent.Get(); }

private:
    Engine::Routine EscapeRoutine(float waitTime);

    Engine::Ref<Engine::Animator> animatorComponent;
    Engine::Ref<Engine::NavMeshAgent> navComponent;
    Engine::Ref<MoveComponent> moveComponent;
    Engine::Ref<ReactionComponent> reactionComponent;
    Engine::Ref<ClientComponent> clientComponent;
    // The loan applicant's part joins when the loans department exists.
};
