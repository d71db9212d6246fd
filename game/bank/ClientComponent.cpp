/*
 * Runs a bank customer's queue behaviour: waiting with limited patience, leaving, walking to the
 * exit and showing moods. ShowTimer starts PatienceTimer, which waits for the customer to arrive,
 * fills the bar and finally calls the given callback. The flags timerRunning and timerCounting
 * tell the walking phase from the counting phase and are shared by ShowTimer, StopTimer and the
 * routine. Queue changes and removal are announced through events.
 */
#include "game/bank/ClientComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "framework/core/Bootstrap.h"
#include "game/core/MoveComponent.h"
#include "game/core/StackComponent.h"

void ClientComponent::Awake() {
    animatorComponent = Engine::Ref<Engine::Animator>(GetComponentInChildren<Engine::Animator>(true));
    navComponent = Engine::Ref<Engine::NavMeshAgent>(GetComponent<Engine::NavMeshAgent>());
    moveComponent = Engine::Ref<MoveComponent>(GetComponent<MoveComponent>());
    stackComponent = Engine::Ref<StackComponent>(GetComponent<StackComponent>());
    reactionComponent = Engine::Ref<ReactionComponent>(GetComponentInChildren<ReactionComponent>(true));
    SetBarShown(false);
}

void ClientComponent::OnDestroy() {
    // Taken out of the set before the event, so listeners that go through the set no longer meet
    // this customer.
    Hashset.Remove(this);
    OnClientDestroyed.Raise(this);
}

void ClientComponent::OnTriggerEnter(Engine::Collider& other) {
    // Only reports the contact; the customer is not destroyed here.
    if (other.CompareTag("ClientRemovePoint")) OnRemoveTriggered.Raise(this);
}

void ClientComponent::LeaveQueue(float waitTime) {
    // Cleared before the event, so listeners already see a customer without a queue place.
    queueTransform = {};
    OnQueueLeaving.Raise(this);
    if (moveComponent) moveComponent->SetSpeed(moveComponent->GetStartingSpeed());
    if (gameObject().activeInHierarchy()) StartCoroutine(LeaveQueueTimed(waitTime));
}

Engine::Routine ClientComponent::LeaveQueueTimed(float waitTime) {
    co_await Engine::WaitForSeconds(waitTime);
}

void ClientComponent::ShowTimer(bool show, TimerEnd onEnd) {
    // Hiding affects only the bar; patience keeps running until StopTimer.
    if (!show) {
        SetBarShown(false);
        return;
    }
    // One timer per customer: a second start while one runs would end the customer twice.
    if (timerRunning) {
        // While the customer is still walking the bar stays hidden; the routine shows it on
        // arrival.
        if (timerCounting) SetBarShown(true);
        return;
    }
    // An inactive object gets no timer, and onEnd is then not called.
    if (!gameObject().activeInHierarchy()) return;
    timerRunning = true;
    timerCounting = false;
    elapsed = 0;
    timerRoutine = StartCoroutine(PatienceTimer(std::move(onEnd)));
}

void ClientComponent::StopTimer() {
    if (!timerRunning) return;
    timerRunning = false;
    timerCounting = false;
    StopCoroutine(timerRoutine);
    timerRoutine = {};
}

Engine::Routine ClientComponent::PatienceTimer(TimerEnd onEnd) {
    if (fillbarr) fillbarr->SetFillAmount(0);
    co_await Engine::WaitUntil([this] { return AtEndOfPath(); });
    timerCounting = true;
    SetBarShown(true);
    while (true) {
        if (elapsed >= 1) {
            // The state is reset before the callback, so onEnd may start a new timer or call
            // StopTimer without touching this finished one.
            timerRunning = false;
            timerCounting = false;
            timerRoutine = {};
            SetBarShown(false);
            if (onEnd) onEnd(this);
            co_return;
        }
        if (Tavrin::Bootstrap::GetCurrentGamestate() == Tavrin::EGamestate::Gameplay) {
            if (fillbarr) fillbarr->SetFillAmount(elapsed);
            // Patience runs only during Gameplay. With timerQueue 20 and frames of 0.02 s, each
            // step adds 0.001, so the bar fills in about 20 s of play.
            elapsed += Engine::Time::deltaTime() / timerQueue;
        }
        co_await Engine::NextFrame();
    }
}

void ClientComponent::SetBarShown(bool shown) {
    if (bar) bar->gameObject().SetActive(shown);
}

bool ClientComponent::WalkToExit(const Engine::Vector3& exit) {
    Engine::NavMeshAgent* agent = navComponent.Get();
    if (!agent) return false;
    // A stopped agent would accept the destination but stay where it is.
    agent->isStopped = false;
    if (!agent->SetDestination(exit)) return false;
    if (gameObject().activeInHierarchy()) StartCoroutine(CheckExitPath());
    // True means the request was accepted; the path may still prove invalid, which CheckExitPath
    // handles.
    return true;
}

Engine::Routine ClientComponent::CheckExitPath() {
    co_await Engine::WaitWhile([this] { return navComponent && navComponent->pathPending(); });
    // A partial path is good enough to keep walking. With an invalid path or no agent the customer
    // could never reach the exit, so it is removed.
    if (navComponent && navComponent->pathStatus() != Engine::NavMeshPathStatus::PathInvalid) co_return;
    Engine::Destroy(gameObject());
}

bool ClientComponent::AtEndOfPath() const {
    const Engine::NavMeshAgent* agent = navComponent.Get();
    // Without a path the remaining distance says nothing about arrival. With stoppingDistance 0.5
    // and a threshold of 0.1, the customer counts as arrived from 0.6 on.
    return agent && agent->hasPath() && agent->remainingDistance() <= agent->stoppingDistance + pathEndThreshold;
}

void ClientComponent::PlayHappyAnimation() {
    if (!animatorComponent) return;
    // Draws 0 or 1, as the upper bound is excluded; set before the trigger so the transition sees
    // the new choice.
    animatorComponent->SetInteger("happyAnimation", Engine::Random::Range(0, 2));
    animatorComponent->SetTrigger("happyTrigger");
}

void ClientComponent::PlayReaction(ReactionType type) {
    if (reactionComponent) reactionComponent->Play(type);
}

void ClientComponent::ButtonReset() {
    if (navComponent) {
        navComponent->ResetPath();
        navComponent->isStopped = false;
    }
    OnQueueLeaving.Raise(this);
}
