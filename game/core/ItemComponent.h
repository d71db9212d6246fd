/*
 * Holds one item's definition, sounds and flags, and tracks in a process-wide set which instances
 * are held. Occupy and Free put the instance into that set and take it out. Disabling or
 * destroying an item frees it too, so the set's raw pointers do not outlive their items.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedSet.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/core/ItemType.h"
#include "game/core/ScriptableItem.h"

// A pooled instance of an item definition's template.
class ItemComponent : public Engine::Component {
public:
    ItemType itemType = ItemType::Salary;
    Engine::Vector3 defaultPosition;
    Engine::Ref<ScriptableItem> scriptableItem;
    Engine::AudioClip takeSound;
    Engine::AudioClip dropSound;
    // Independent of the stacked set: Free leaves this flag alone, and ItemsSystem::ReturnItem
    // clears it.
    bool isOwned = false;

    // Every item instance held in some stack, process-wide.
    static inline Engine::OrderedSet<ItemComponent*> StackedItems;

    ~ItemComponent() override { Free(); }
    void OnDisable() override { Free(); }

    // Read from the definition on each call, so a reward changed remotely also counts for
    // instances already in play.
    int GetValue() const { return scriptableItem ? scriptableItem->DepositReward : 0; }
    bool IsFree() const { return !StackedItems.Contains(const_cast<ItemComponent*>(this)); }
    void Free() { StackedItems.Remove(this); }
    void Occupy() { StackedItems.Add(this); }
    void SetOwned(bool owned) { isOwned = owned; }
    bool IsOwned() const { return isOwned; }
    ItemType GetItemType() const { return itemType; }
    Engine::Vector3 GetDefaultPosition() const { return defaultPosition; }
    const Engine::AudioClip& GetTakeSound() const { return takeSound; }
    const Engine::AudioClip& GetDropSound() const { return dropSound; }
    ScriptableItem* GetScriptableItem() const { return scriptableItem.Get(); }
};
