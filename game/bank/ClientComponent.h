#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedSet.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/ReactionComponent.h"

#include <functional>

class MoveComponent;
class StackComponent;

// A walk-in visitor of the bank: it joins a queue, carries items to hand over, waits at the front
// under a patience timer and walks to an exit when it leaves.
class ClientComponent : public Engine::Component {
public:
    using TimerEnd = std::function<void(ClientComponent*)>;

    bool isImportant = false;
    // Seconds of Gameplay time the front customer waits before it leaves angrily.
    float timerQueue = 30;
    Engine::Ref<Engine::Canvas> bar;
    Engine::Ref<Engine::Image> fillbarr;
    // Slack over the agent's stopping distance within which the customer stands at its spot.
    float pathEndThreshold = 0.1f;

    static inline Engine::OrderedSet<ClientComponent*> Hashset;
    static inline Engine::Event<ClientComponent*> OnQueueJoining;
    static inline Engine::Event<ClientComponent*> OnQueueLeaving;
    static inline Engine::Event<ClientComponent*> OnRemoveTriggered;
    // The customer's object is going; queues forget it.
    static inline Engine::Event<ClientComponent*> OnClientDestroyed;

    void Awake() override;
    void OnEnable() override { Hashset.Add(this); }
    void OnDisable() override { Hashset.Remove(this); }
    void OnDestroy() override;
    ~ClientComponent() override { Hashset.Remove(this); }
    void OnTriggerEnter(Engine::Collider& other) override;

    void JoinQueue() { OnQueueJoining.Raise(this); }
    // Leaves at once (no queue, starting speed) and keeps a routine alive for `waitTime` seconds.
    void LeaveQueue(float waitTime);
    // True starts the patience timer (only shows the bar while one runs); false hides the bar.
    void ShowTimer(bool show, TimerEnd onEnd);
    // Ends a running patience timer without calling its end.
    void StopTimer();
    bool IsTimerRunning() const { return timerRunning; }
    // Walks to the exit point; false when the agent cannot take the way, and later when the path
    // turns out invalid, the customer is destroyed instead of standing there forever.
    bool WalkToExit(const Engine::Vector3& exit);
    bool AtEndOfPath() const;
    void PlayHappyAnimation();
    void PlayReaction(ReactionType type);
    // Run by hand only.
    void ButtonReset();

    bool IsImportant() const { return isImportant; }
    Engine::Animator* GetAnimator() const { return animatorComponent.Get(); }
    Engine::Transform* GetQueueTransform() const { return queueTransform.Get(); }
    void SetQueueTransform(Engine::Transform* value) { queueTransform = Engine::Ref<Engine::Transform>(value); }
    Engine::NavMeshAgent* GetNavAgent() const { return navComponent.Get(); }
    ReactionComponent* GetReaction() const { return reactionComponent.Get(); }
    MoveComponent* GetMove() const { return moveComponent.Get(); }
    StackComponent* GetStack() const { return stackComponent.Get(); }
    // Elapsed share of the patience, 0 to 1.
    float GetPatienceElapsed() const { return elapsed; }

private:
    Engine::Routine LeaveQueueTimed(float waitTime);
    Engine::Routine PatienceTimer(TimerEnd onEnd);
    Engine::Routine CheckExitPath();
    void SetBarShown(bool shown);

    Engine::Ref<Engine::Transform> queueTransform;
    Engine::Ref<Engine::Animator> animatorComponent;
    Engine::Ref<Engine::NavMeshAgent> navComponent;
    Engine::Ref<MoveComponent> moveComponent;
    Engine::Ref<StackComponent> stackComponent;
    Engine::Ref<ReactionComponent> reactionComponent;
    Engine::Coroutine timerRoutine;
    bool timerRunning = false;
    bool timerCounting = false;
    float elapsed = 0;
};
