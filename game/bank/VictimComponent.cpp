/*
 * Turns a visitor into a runner. After a delay the routine clears the agent's path, takes a
 * customer out of its queue, raises the speed, lets the agent move and plays the shock reaction.
 */
#include "game/bank/VictimComponent.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/bank/AgentParts.h"
#include "game/bank/ClientComponent.h"

void VictimComponent::Awake() {
    TakeAgentParts(*this, animatorComponent, navComponent, moveComponent, reactionComponent);
    clientComponent = Engine::Ref<ClientComponent>(GetComponent<ClientComponent>());
}

void VictimComponent::Escape(float waitTime) {
    // An inactive victim ignores the call; no routine is started for it.
    if (gameObject().activeInHierarchy()) StartCoroutine(EscapeRoutine(waitTime));
}

Engine::Routine VictimComponent::EscapeRoutine(float waitTime) {
    co_await Engine::WaitForSeconds(waitTime);
    // The old path goes before LeaveQueue runs, so a destination that call might set is not wiped.
    if (navComponent) navComponent->ResetPath();
    if (ClientComponent* client = clientComponent.Get()) {
        client->LeaveQueue(0);
    } else {
        // The loan applicant leaves its desk here once the loans department exists.
        Engine::Log::Warning("Victim " + gameObject().name() + " is neither a customer nor an applicant; it flees without leaving");
    }
    ForceRunning();
    // Released last, so the agent sets off with the running speed already applied.
    if (navComponent) navComponent->isStopped = false;
    PlayReactionOf(reactionComponent, ReactionType::Shock);
}

void VictimComponent::ForceRunning() {
    if (moveComponent) moveComponent->SetSpeed(runningSpeed);
    if (animatorComponent) animatorComponent->SetBool("IsRunning", true);
}
