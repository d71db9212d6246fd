#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/HeldItems.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "engine/ui/Canvas.h"
#include "framework/core/GameSystem.h"
#include "game/core/ItemType.h"

#include <cstdint>
#include <vector>

class ItemComponent;
class StackComponent;

enum class StockpileType : int32_t { Giving = 0, Grabbing = 1 };

// A small pile of one kind of item beside a machine. A giving stockpile hands its top item to the
// stack standing in it; a grabbing one takes the topmost item of its kind from that stack.
class StockpileComponent : public Engine::Component {
public:
    static constexpr float kItemHeight = 0.2f;

    int capacity = 4;
    ItemType itemType = ItemType::Cash;
    // The parent of the stockpile's items.
    Engine::Ref<Engine::Transform> stackingPoint;
    StockpileType stockpileType = StockpileType::Giving;
    // Arriving items spin before they settle.
    bool shouldRotate = false;
    // Played by the carrier's stack when a grabbing stockpile takes an item.
    Engine::AudioClip grabSound;

    // A printing-paper item of the player arrived on a stockpile.
    static inline Engine::Event<> OnDonatedItems;
    static inline Engine::Event<StockpileComponent*, StackComponent*> OnStockpileEnter;
    static inline Engine::Event<StockpileComponent*, StackComponent*> OnStockpileExit;

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    // One exchange with the stack standing in the stockpile.
    void Process(float moveTime);
    void GrabFromStack(float moveTime);
    void AddItem(ItemComponent* item, float moveTime);
    bool CanAddItem(const ItemComponent* item) const;
    bool HasSpace() const { return GetStackCount() < capacity; }
    int GetStackCount() const;
    int GetCapacity() const { return capacity; }
    // Bottom first.
    const HeldItems::List& GetStack() const;
    // The top item, popped (it stays where it is); none when empty.
    ItemComponent* PopItem();
    void SetCapacity(int value) { capacity = value; }
    void SetStack(StackComponent* stack);
    StackComponent* GetCurrentStack() const { return currentStack.Get(); }

private:

    float itemHeight = kItemHeight;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<StackComponent> currentStack;
    mutable HeldItems::List itemsStack;
};

// Every grab cooldown, each stockpile in which a stack stands exchanges one item with it; none
// during a robbery.
class StockpileSystem : public Tavrin::GameSystem, public Tavrin::IUpdating {
public:
    // Flight time of an item a grabbing stockpile takes.
    float moveTime = 0.8f;
    // Seconds of game clock between two passes.
    float grabCooldown = 0.15f;

    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }
    void OnUpdate() override;

    void AddStockpile(StockpileComponent* stockpile, StackComponent* stack);
    void RemoveStockpile(StockpileComponent* stockpile, StackComponent* stack);
    // The stockpiles in which a stack stands, in order of entry.
    std::vector<StockpileComponent*> GetStockpiles() const;

private:
    void Subscribe(bool isSubbing);

    float nextGrab = 0;
    std::vector<Engine::Ref<StockpileComponent>> stockpileHashset;
};
