/*
 * Moves items between small piles and the stacks standing in them. Trigger events announce a
 * stack's arrival and departure, StockpileSystem keeps the set of occupied stockpiles from them,
 * and its timed pass calls Process on each. Process either gives the top item away or lets
 * GrabFromStack pull one in through AddItem, which also plays the flight. An exchange needs
 * currentStack, which the trigger and the system both set.
 */
#include "game/core/StockpileComponent.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "framework/data/GameData.h"
#include "game/core/HeldItems.h"
#include "game/core/ItemComponent.h"
#include "game/core/ItemMotion.h"
#include "game/core/StackComponent.h"

#include <algorithm>

void StockpileComponent::Awake() {
    canvas = Engine::Ref<Engine::Canvas>(GetComponentInChildren<Engine::Canvas>(true));
    if (canvas) canvas->SetWorldCamera(Engine::Camera::main());
    // Without a stacking point of its own the pile is parented to the stockpile's node.
    if (!stackingPoint) stackingPoint = Engine::Ref<Engine::Transform>(&transform());
}

// Destroyed items are dropped on each read, which is why the list is mutable. The result is a
// reference to the live list, so a later AddItem or PopItem shows through it.
const std::vector<Engine::Ref<ItemComponent>>& StockpileComponent::GetStack() const {
    HeldItems::DropDestroyed(itemsStack);
    return itemsStack;
}

int StockpileComponent::GetStackCount() const {
    return static_cast<int>(GetStack().size());
}

ItemComponent* StockpileComponent::PopItem() {
    HeldItems::DropDestroyed(itemsStack);
    if (itemsStack.empty()) return nullptr;
    ItemComponent* item = itemsStack.back().Get();
    itemsStack.pop_back();
    return item;
}

void StockpileComponent::SetStack(StackComponent* stack) {
    currentStack = Engine::Ref<StackComponent>(stack);
}

void StockpileComponent::OnTriggerEnter(Engine::Collider& other) {
    // A body without a stack (a grab box, a visitor passing by) changes nothing.
    auto* stack = other.GetComponent<StackComponent>();
    if (!stack) return;
    currentStack = Engine::Ref<StackComponent>(stack);
    OnStockpileEnter.Raise(this, stack);
}

void StockpileComponent::OnTriggerExit(Engine::Collider&) {
    OnStockpileExit.Raise(this, currentStack.Get());
}

bool StockpileComponent::CanAddItem(const ItemComponent* item) const {
    // HasSpace counts through GetStackCount, which prunes destroyed items, so the search below
    // runs on a cleaned list. With a capacity of 4, a pile of 3 takes one more and a pile of 4
    // refuses.
    if (!item || item->itemType != itemType || !HasSpace()) return false;
    return std::find(itemsStack.begin(), itemsStack.end(), item) == itemsStack.end();
}

void StockpileComponent::Process(float moveTime) {
    StackComponent* stack = currentStack.Get();
    if (!stack) return;
    if (stockpileType == StockpileType::Grabbing) {
        GrabFromStack(moveTime);
        return;
    }
    HeldItems::DropDestroyed(itemsStack);
    if (itemsStack.empty()) return;
    ItemComponent* top = itemsStack.back().Get();
    // Asked before the item is freed, so a refused item stays in the pile untouched.
    if (!stack->CanAddToStack(top)) return;
    top->Free();
    // Ends a flight that may still be running on the item before the stack moves it.
    Engine::Tweens::Kill(top->transform());
    if (stack->AddToStack(top, true)) itemsStack.pop_back();
}

void StockpileComponent::GrabFromStack(float moveTime) {
    StackComponent* stack = currentStack.Get();
    if (!stack) return;
    const auto& contents = stack->GetContents();
    // Searches from the top down: with contents paper, cash, paper and a cash stockpile, index 2
    // is refused and the search stops at 1. No match ends at -1.
    int index = static_cast<int>(contents.size()) - 1;
    while (index >= 0 && !CanAddItem(contents[static_cast<size_t>(index)].Get()))
        --index;
    if (index < 0) return;
    ItemComponent* item = contents[static_cast<size_t>(index)].Get();
    // The index counts positions in the stack's contents, so the slide must run while the item is
    // still among them.
    stack->SlideItemsAbove(index, 0);
    AddItem(item, moveTime);
    // The item stays held: the machine that consumes it releases it.
    stack->RemoveFromStack(item);
    stack->UpdateCarryAnimation();
    // The factor runs with the fullness left after the removal: 0.5 gives 0.4 + 0.3 = 0.7.
    stack->PlaySound(grabSound, 0.4f + 0.6f * stack->GetFullness());
}

void StockpileComponent::AddItem(ItemComponent* item, float moveTime) {
    if (!CanAddItem(item)) return;
    itemsStack.emplace_back(item);
    // The count includes the new item, so at a height of 0.2 the first item rests at 0.2 and the
    // third at 0.6.
    const float n = static_cast<float>(itemsStack.size());
    Engine::Transform& node = item->transform();
    // The parent changes before the flight is built, because the flight's start is read as a local
    // position under the new parent.
    node.SetParent(stackingPoint.Get(), true);
    ItemMotion::LocalFlight(node, {node.localPosition(), {0, itemHeight * n, 0}}, moveTime);
    if (item->isOwned && item->itemType == ItemType::PrintingPaper) OnDonatedItems.Raise();
    // Each turning step takes half the flight: 0.4 seconds of 0.8.
    const float rotateTime = moveTime * 0.5f;
    const float yaw = Engine::Random::Range(-16.f, 16.f);
    const float spinX = Engine::Random::Range(-360.f, 360.f);
    const float spinY = Engine::Random::Range(-360.f, 360.f);
    if (shouldRotate)
        ItemMotion::SpinThenSettle(node, spinX, spinY, yaw, rotateTime, rotateTime);
    else
        Engine::Tweens::LocalRotate(node, {0, yaw, 0}, rotateTime).SetDelay(0.1f);
    StackComponent::PlayOwnedHaptic(*item);
    ItemMotion::ResetModel(node);
}

void StockpileSystem::Subscribe(bool isSubbing) {
    StockpileComponent::OnStockpileEnter.Remove(this, &StockpileSystem::AddStockpile);
    StockpileComponent::OnStockpileExit.Remove(this, &StockpileSystem::RemoveStockpile);
    if (!isSubbing) return;
    StockpileComponent::OnStockpileEnter.Add(this, &StockpileSystem::AddStockpile);
    StockpileComponent::OnStockpileExit.Add(this, &StockpileSystem::RemoveStockpile);
}

void StockpileSystem::AddStockpile(StockpileComponent* stockpile, StackComponent* stack) {
    if (!stockpile) return;
    if (std::find(stockpileHashset.begin(), stockpileHashset.end(), stockpile) == stockpileHashset.end())
        stockpileHashset.emplace_back(stockpile);
    // Runs for a stockpile already in the set too, so a new arrival replaces the stack while the
    // entry stays single.
    stockpile->SetStack(stack);
}

void StockpileSystem::RemoveStockpile(StockpileComponent* stockpile, StackComponent*) {
    if (!stockpile) return;
    std::erase_if(stockpileHashset, [stockpile](const Engine::Ref<StockpileComponent>& s) { return s == stockpile; });
    // With no stack, a Process call that still reaches this stockpile returns without an exchange.
    stockpile->SetStack(nullptr);
}

std::vector<StockpileComponent*> StockpileSystem::GetStockpiles() const {
    std::vector<StockpileComponent*> live;
    for (const auto& s : stockpileHashset)
        if (s) live.push_back(s.Get());
    return live;
}

void StockpileSystem::OnUpdate() {
    if (Engine::Time::time() < nextGrab) return;
    // nextGrab is left alone here, so the first frame after the robbery can run a pass at once.
    if (game && game->IsRobberyInProgress) return;
    std::erase_if(stockpileHashset, [](const Engine::Ref<StockpileComponent>& s) { return !s; });
    // A pass may change the set (an exchange that makes a carrier leave): walk a copy.
    for (StockpileComponent* stockpile : GetStockpiles())
        stockpile->Process(moveTime);
    // Counted from now and not from the previous due time, so a long frame is followed by one pass
    // and not by a burst of them.
    nextGrab = Engine::Time::time() + grabCooldown;
}
