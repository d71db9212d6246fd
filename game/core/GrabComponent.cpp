/*
 * Connects a carrier's trigger box to the stack on its parent, and widens the player's box inside
 * floor zones. On contact with a hand-over trigger the grabber asks it to donate item by item,
 * passing itself as the receiver. The floor zones only raise events; the modifier system, while
 * enabled, turns them into box sizes.
 */
#include "game/core/GrabComponent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "framework/data/GameData.h"
#include "game/bank/DonationComponent.h"
#include "game/core/ItemComponent.h"
#include "game/core/PlayerComponent.h"
#include "game/core/StackComponent.h"

void GrabComponent::Awake() {
    // Player and stack are looked up on the direct parent only, so the grab box must sit right
    // below the carrier; without a parent both stay unset.
    Engine::Transform* parent = transform().parent();
    npcTransform = Engine::Ref<Engine::Transform>(parent);
    isPlayer = parent && parent->GetComponent<PlayerComponent>();
    stackComponent = Engine::Ref<StackComponent>(parent ? parent->GetComponent<StackComponent>() : nullptr);
    colliderComponent = Engine::Ref<Engine::BoxCollider>(GetComponent<Engine::BoxCollider>());
}

StackComponent* GrabComponent::GetStack() const {
    return stackComponent.Get();
}

void GrabComponent::GrabItem(ItemComponent* item) {
    if (!item || !stackComponent) return;
    stackComponent->AddToStack(item, true);
    // The stack reference is tested again because adding an item runs code outside this class.
    if (isPlayer && stackComponent && stackComponent->IsFull()) OnPlayerStackFilled.Raise();
}

void GrabComponent::OnTriggerEnter(Engine::Collider& other) {
    // The bonus room's collector picks up its items instead (the bonus room adds that rule).
    if (isBonusCollector) return;
    DonationComponent* donation = other.GetComponent<DonationComponent>();
    // Stored even when null: entering a collider without a donation part clears the previous one.
    donationComponent = Engine::Ref<DonationComponent>(donation);
    if (!donation || !donation->GetStack()) return;
    // The count is fixed before the loop, so a stack that shrinks while donating doesn't cut the
    // number of calls short.
    const int count = donation->GetStack()->GetCount();
    for (int n = 0; n < count; ++n) donation->DonateFromStack(this);
}

void GrabComponent::SetSize(const Engine::Vector3& center, const Engine::Vector3& size) {
    if (!colliderComponent) return;
    colliderComponent->size = size;
    colliderComponent->center = center;
}

void GrabmodifierComponent::OnTriggerEnter(Engine::Collider& other) {
    if (other.GetComponent<PlayerComponent>()) OnGrabzoneEnter.Raise(grabSizeScale);
}

void GrabmodifierComponent::OnTriggerExit(Engine::Collider& other) {
    if (other.GetComponent<PlayerComponent>()) OnGrabzoneExit.Raise();
}

void GrabmodifierSystem::Subscribe(bool isSubbing) {
    // Both modes unsubscribe first, so enabling twice still leaves one handler per event.
    GrabmodifierComponent::OnGrabzoneEnter.Remove(this, &GrabmodifierSystem::UpscaleGrabber);
    GrabmodifierComponent::OnGrabzoneExit.Remove(this, &GrabmodifierSystem::DownscaleGrabber);
    if (!isSubbing) return;
    GrabmodifierComponent::OnGrabzoneEnter.Add(this, &GrabmodifierSystem::UpscaleGrabber);
    GrabmodifierComponent::OnGrabzoneExit.Add(this, &GrabmodifierSystem::DownscaleGrabber);
}

void GrabmodifierSystem::UpscaleGrabber(float scale) {
    // Only width and depth grow; a scale of 3 gives a box of 3 by 1 by 3.
    ResizePlayerGrabber({scale, kDefaultSize, scale});
}

void GrabmodifierSystem::DownscaleGrabber() {
    ResizePlayerGrabber({kDefaultSize, kDefaultSize, kDefaultSize});
}

void GrabmodifierSystem::ResizePlayerGrabber(const Engine::Vector3& size) {
    // The player is looked up on each call, so nothing stale is kept; without game data, player,
    // grabber or box the resize is skipped.
    Engine::Transform* player = game ? game->PlayerTransform.Get() : nullptr;
    auto* grabber = player ? player->GetComponentInChildren<GrabComponent>(true) : nullptr;
    // Only the size changes here; the centre stays, unlike in SetSize.
    if (grabber && grabber->GetCollider()) grabber->GetCollider()->size = size;
}
