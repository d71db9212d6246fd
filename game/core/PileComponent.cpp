/*
 * Items lie in a list whose end is the top of the pile, and each one's place follows from the
 * count. When the player enters, its stack is remembered, and Update hands items over one by one
 * until the stack is full or refuses, or the pile is empty.
 */
#include "game/core/PileComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/core/HeldItems.h"
#include "game/core/ItemComponent.h"
#include "game/core/ItemMotion.h"
#include "game/core/PlayerComponent.h"
#include "game/core/StackComponent.h"

#include <algorithm>

void PileComponent::Start() {
    if (piles < 1) Engine::Log::Error("Pile '" + gameObject().name() + "' has piles " + std::to_string(piles) + "; it lays one item per layer");
}

int PileComponent::GetCount() const {
    // Items destroyed elsewhere leave the list first, so the count and the top item refer to
    // living ones.
    HeldItems::DropDestroyed(itemsStack);
    return static_cast<int>(itemsStack.size());
}

bool PileComponent::HasItems() const {
    return GetCount() > 0;
}

bool PileComponent::CanAddItem() const {
    // The hand-out cooldown also holds back new items for a moment.
    return GetCount() < capacity && nextStack < Engine::Time::time();
}

void PileComponent::OnTriggerEnter(Engine::Collider& other) {
    if (!other.GetComponent<PlayerComponent>()) return;
    currentStack = Engine::Ref<StackComponent>(other.GetComponent<StackComponent>());
}

void PileComponent::OnTriggerExit(Engine::Collider&) {
    currentStack = nullptr;
}

void PileComponent::Update() {
    // HasItems also clears destroyed items from the list, which makes reading the top item below
    // possible.
    if (Engine::Time::time() < nextStack || !currentStack || currentStack->IsFull() || !HasItems()) return;
    // Only an item the stack takes leaves the pile.
    if (!currentStack->CanAddToStack(itemsStack.back().Get())) return;
    ItemComponent* item = GetItem();
    if (!item || !currentStack->AddToStack(item, true)) return;
    OnItemTaken.Raise();
    // At most ten items go over per second.
    nextStack = Engine::Time::time() + kHandOutCooldown;
}

ItemComponent* PileComponent::GetItem() {
    if (!HasItems()) return nullptr;
    ItemComponent* item = itemsStack.back().Get();
    itemsStack.pop_back();
    item->transform().SetParent(nullptr, true);
    return item;
}

std::pair<Engine::Vector3, Engine::Vector3> PileComponent::GetPositionAngles() const {
    const int n = GetCount();
    const int places = PlacesPerLayer();
    // With 3 places per layer and 7 items, the next goes to layer 2, place 1: height 0.35, depth
    // 0.6.
    Engine::Vector3 position(0, itemHeight * static_cast<float>(n / places), itemWidth * static_cast<float>(n % places));
    return {position, Engine::Vector3::zero};
}

void PileComponent::AddItem(ItemComponent* item) {
    // A refused item is left untouched and nothing is reported, so a caller should ask CanAddItem
    // first.
    if (!item || !CanAddItem()) return;
    Engine::Transform& node = item->transform();
    node.SetParent(&transform(), true);
    ItemMotion::ResetModel(node);
    // The place is taken from the count, so it must be read before the item joins the list.
    Engine::Tweens::LocalMove(node, GetPositionAngles().first, kPlaceTime);
    Engine::Tweens::LocalRotate(node, {0, static_cast<float>(Engine::Random::Range(-8, 8)), 0}, kPlaceTime);
    itemsStack.emplace_back(item);
}
