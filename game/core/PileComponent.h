#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/HeldItems.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"

#include <utility>
#include <vector>

class ItemComponent;
class StackComponent;

// Items on the floor, in layers of `piles` places; it feeds the player's stack while the player
// stands in it.
class PileComponent : public Engine::Component {
public:
    static constexpr float kHandOutCooldown = 0.1f;
    static constexpr float kPlaceTime = 0.2f;

    // Places per layer, along the pile's depth axis.
    int piles = 1;
    int capacity = 10;

    // An item went from the pile onto a stack.
    static inline Engine::Event<> OnItemTaken;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    bool HasItems() const;
    // The top item, detached from the pile (world position kept) and popped; none when empty.
    ItemComponent* GetItem();
    bool CanAddItem() const;
    void AddItem(ItemComponent* item);
    // Where the next item goes, and its angles (zero).
    std::pair<Engine::Vector3, Engine::Vector3> GetPositionAngles() const;
    int GetCount() const;
    StackComponent* GetCurrentStack() const { return currentStack.Get(); }

private:
    // `piles`, at least 1.
    int PlacesPerLayer() const { return piles < 1 ? 1 : piles; }

    float nextStack = 0;
    float itemWidth = 0.6f;
    float itemHeight = 0.175f;
    Engine::Ref<StackComponent> currentStack;
    mutable HeldItems::List itemsStack;
};
