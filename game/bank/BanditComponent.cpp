/*
 * Collects a robber's parts, removes it at an exit and sends it away after a random delay.
 */
#include "game/bank/BanditComponent.h"

#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "game/bank/AgentParts.h"

void BanditComponent::Awake() {
    TakeAgentParts(*this, animatorComponent, navComponent, moveComponent, reactionComponent);
}

void BanditComponent::OnTriggerEnter(Engine::Collider& other) {
    if (other.CompareTag(kExitTag)) Engine::Destroy(gameObject());
}

Engine::Routine BanditComponent::SetDelayedDestination(Engine::Vector3 position) {
    // Set ahead of the wait, so a bandit point already ignores the robber during the delay.
    isSentAway = true;
    // The routine runs on the caller: only the handle is used after the wait.
    Engine::Ref<Engine::NavMeshAgent> agent = navComponent;
    co_await Engine::WaitForSeconds(Engine::Random::Range(kMinExitDelay, kMaxExitDelay));
    // The agent may have been destroyed while the routine waited.
    if (!agent) co_return;
    agent->SetDestination(position);
}
