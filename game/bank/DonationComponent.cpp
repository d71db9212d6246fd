/*
 * Moves one item per call from the customer's stack to a grabber's, and sends the customer off
 * once its stack is empty. Both the stack and the customer are looked up on the direct parent, and
 * a missing one turns the matching part into a no-op.
 */
#include "game/bank/DonationComponent.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/bank/ClientComponent.h"
#include "game/core/GrabComponent.h"
#include "game/core/ItemComponent.h"
#include "game/core/StackComponent.h"

void DonationComponent::Awake() {
    Engine::Transform* parent = transform().parent();
    stackComponent = Engine::Ref<StackComponent>(parent ? parent->GetComponent<StackComponent>() : nullptr);
    clientComponent = Engine::Ref<ClientComponent>(parent ? parent->GetComponent<ClientComponent>() : nullptr);
}

void DonationComponent::DonateFromStack(GrabComponent* grabber) {
    StackComponent* own = stackComponent.Get();
    StackComponent* target = grabber ? grabber->GetStack() : nullptr;
    if (!own || !target || target->IsFull() || own->GetCount() == 0) return;
    ItemComponent* item = own->GetTopItem();
    // The item is freed before the target is asked about it, and a refusal occupies it again so
    // the customer's stack is unchanged.
    item->Free();
    // A grabber that cannot take the item now (its stacking pause) leaves it with the customer.
    if (!target->CanAddToStack(item)) {
        item->Occupy();
        return;
    }
    grabber->GrabItem(item);
    own->RemoveFromStack(item);
    own->UpdateCarryAnimation();
    if (own->GetCount() > 0) return;

    ClientComponent* client = clientComponent.Get();
    if (!client) return;
    // The path is dropped so the agent doesn't keep walking during the turn.
    if (Engine::NavMeshAgent* agent = client->GetNavAgent()) agent->ResetPath();
    const Engine::Transform* facing = grabber->GetNpcTransform();
    const Engine::Vector3 point = facing ? facing->position() : grabber->transform().position();
    // The turn ends 0.2 s later, when the customer may already be destroyed, hence the weak
    // reference checked in the callback.
    Engine::Ref<ClientComponent> weak(client);
    Engine::Tweens::LookAt(client->transform(), point, kTurnTime, Engine::AxisConstraint::Y).OnComplete([weak] {
        if (!weak) return;
        weak->PlayReaction(ReactionType::Happy);
        weak->PlayHappyAnimation();
        weak->LeaveQueue(kLeaveWait);
    });
}
