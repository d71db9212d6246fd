/*
 * Listens to the zones' enter and exit events to keep each zone's stack list, and each frame tries
 * to unload those stacks. Unload picks an item and Deposit moves it, then sets nextDrop, the one
 * timer shared by all zones. The storage is credited at once, while the item's flight is only
 * visual and ends with its return to the pool.
 */
#include "game/core/DropzoneSystem.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/data/GameData.h"
#include "game/core/ItemsSystem.h"
#include "game/services/VibrationsSystem.h"
#include "sdk/ads/SdkSystem.h"

void DropzoneSystem::OnInit() {
    DropzoneComponent::OnZoneEnter.Remove(this, &DropzoneSystem::OnZoneEnter);
    DropzoneComponent::OnZoneExit.Remove(this, &DropzoneSystem::OnZoneExit);
    DropzoneComponent::OnZoneEnter.Add(this, &DropzoneSystem::OnZoneEnter);
    DropzoneComponent::OnZoneExit.Add(this, &DropzoneSystem::OnZoneExit);
}

void DropzoneSystem::OnZoneEnter(DropzoneComponent* zone, StackComponent* stack) {
    // Listeners run before the list changes, here and on exit, and may destroy the zone, hence the
    // check after them.
    OnDropzoneEnter.Raise(zone, stack);
    if (Engine::IsAlive(zone)) zone->AddStack(stack);
}

void DropzoneSystem::OnZoneExit(DropzoneComponent* zone, StackComponent* stack) {
    OnDropzoneSave.Raise();
    OnDropzoneExit.Raise(zone, stack);
    if (Engine::IsAlive(zone)) zone->RemoveStack(stack);
}

void DropzoneSystem::OnUpdate() {
    if (game && (game->IsCollectionInProgress || Engine::Time::time() < game->DropzoneExtraDelay)) return;
    for (DropzoneComponent* zone : DropzoneComponent::Hashset) {
        // A copy: an empty stack leaves the zone during the walk.
        std::vector<Engine::Ref<StackComponent>> stacks = zone->GetStacks();
        // A false result ends this zone's walk for the frame; the other zones still get their
        // turn.
        for (const auto& stack : stacks)
            if (stack && !Unload(*zone, *stack)) break;
    }
}

bool DropzoneSystem::Unload(DropzoneComponent& zone, StackComponent& stack) {
    if (stack.GetCount() == 0) {
        // An emptied stack leaves the list even though its carrier still stands in the zone; in
        // this system only a new enter event puts it back.
        zone.RemoveStack(&stack);
        return false;
    }
    const auto& storages = zone.GetStorageDictionary();
    for (int index = stack.GetCount() - 1; index >= 0; --index) {
        // Deposit moves nextDrop ahead, so with a positive cooldown this ends the loop after one
        // item. A drop at 10.0 s with 0.2 s blocks every zone until 10.2 s.
        if (Engine::Time::time() < nextDrop) break;
        const auto& contents = stack.GetContents();
        // The contents are read afresh on each pass because a deposit removes an item from them.
        if (index >= static_cast<int>(contents.size())) continue;
        ItemComponent* item = contents[static_cast<size_t>(index)].Get();
        if (!item) continue;
        auto found = storages.find(item->GetItemType());
        // An item that can't be placed doesn't block those below it: if the top item's storage is
        // full, the next one down is tried.
        if (found == storages.end() || !found->second || found->second->IsFull()) continue;
        Deposit(stack, *found->second, *item, index);
    }
    return true;
}

void DropzoneSystem::Deposit(StackComponent& stack, StorageComponent& storage, ItemComponent& item, int index) {
    Engine::Transform& drop = storage.GetDropTransform() ? *storage.GetDropTransform() : storage.transform();
    Engine::Transform& node = item.transform();
    node.SetParent(&drop, true);
    Engine::Transform* middle = storage.GetPathTransform();
    // Starts one up vector above the item; without a path transform the middle point is the drop
    // point itself.
    std::vector<Engine::Vector3> path{node.position() + node.up(), middle ? middle->position() : drop.position(), drop.position()};
    // The item may be destroyed before the path completes, so the callback holds a reference it
    // can test.
    Engine::Ref<ItemComponent> landing(item);
    Engine::Tweens::Path(node, std::move(path), dropPathTime).OnComplete([landing] {
        if (landing) ItemsSystem::ReturnItem(*landing);
    });
    // Taken before the removal below: the deposit event needs at least two items beforehand, so a
    // single carried item doesn't raise it.
    const int countBefore = stack.GetCount();
    stack.PlaySound(item.GetTakeSound(), 0.4f + 0.6f * stack.GetFullness());
    storage.AddItem(&item);
    if (node.childCount() > 0) {
        Engine::Transform& model = *node.GetChild(0);
        model.SetLocalPosition(Engine::Vector3::zero);
        model.SetLocalEulerAngles(Engine::Vector3::zero);
    }
    // With the default 0.8 s path the turn takes 0.2 s after a 0.3 s delay, finishing at 0.5 s,
    // before landing.
    Engine::Tweens::LocalRotate(node, Engine::Vector3::zero, dropPathTime * 0.25f).SetDelay(0.3f);
    const bool owned = item.IsOwned();
    if (owned) {
        if (countBefore >= 2) OnPlayerDeposit.Raise();
        if (VibrationsSystem::i) VibrationsSystem::i->VibrateCooldown(Platform::HapticType::SoftImpact, StackComponent::kOwnedHapticCooldown);
    }
    // Slides before the removal, while index still names the gap's position in the stack.
    stack.SlideItemsAbove(index, static_cast<float>(index) * StackComponent::kSlideDelayPerIndex);
    stack.RemoveFromStack(&item);
    stack.UpdateCarryAnimation();
    stack.OnStackDeposit.Raise(&stack);
    if (owned && stack.GetCount() == 0 && SdkSystem::i) SdkSystem::i->ShowDepositInterstitial(advertName);
    nextDrop = Engine::Time::time() + dropCooldown;
}
