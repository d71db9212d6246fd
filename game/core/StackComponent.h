#pragma once

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedSet.h"
#include "engine/core/Ref.h"
#include "game/core/HeldItems.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "game/core/EntityComponent.h"
#include "game/core/ItemComponent.h"
#include "game/core/ItemType.h"

#include <vector>

class MoveComponent;
class PlayerComponent;
class GrabComponent;

// Marks the node under which a carrier's items hang.
class HoldpointComponent : public Engine::Component {};

// The items a character carries, bottom first: added on top with a flight and a spin, taken from the
// top or as the topmost item of a kind. It drives the carrying animation and the load slowdown, and
// reports every change; the player's stack also through the static OnStackChanged.
class StackComponent : public Engine::Component, public ISkinUser {
public:
    static constexpr float kSlideTime = 0.25f;
    static constexpr float kSlideDelayPerIndex = 0.005f;
    static constexpr float kOwnedHapticCooldown = 0.125f;

    // How much a full load slows the carrier (0: not at all, 0.5: half speed when full).
    float weight = 0;
    int capacity = 10;
    // Fixed for every stack: the spacing of the items and the seconds of an item's flight.
    static constexpr float kItemHeight = 0.2f;
    static constexpr float kPickupSpeed = 0.6f;

    Engine::Event<StackComponent*> OnStackFill;
    Engine::Event<StackComponent*> OnStackFull;
    Engine::Event<StackComponent*> OnStackEmpty;
    // Raised by whoever moved one of the items into a storage.
    Engine::Event<StackComponent*> OnStackDeposit;
    // The player's stack changed.
    static inline Engine::Event<StackComponent*> OnStackChanged;
    // Every enabled stack.
    static inline Engine::OrderedSet<StackComponent*> Hashset;

    void Awake() override;
    void OnEnable() override { Hashset.Add(this); }
    void OnDisable() override { Hashset.Remove(this); }
    ~StackComponent() override { Hashset.Remove(this); }

    // Puts the item on top; false (and the item untouched) when CanAddToStack refuses.
    bool AddToStack(ItemComponent* item, bool useTweening);
    bool CanAddToStack(const ItemComponent* item) const;
    bool HasSpace() const { return GetAmount() < capacity; }
    bool IsFull() const { return GetAmount() >= capacity; }

    // The topmost item of the kind, released and detached; the items above slide down.
    ItemComponent* GetFromStack(ItemType type);
    // The top item, released and detached, with sound, haptic and the change report.
    ItemComponent* GetFromStackTop();
    // The top item released without a sound or report; it stays under the holder for the caller.
    ItemComponent* GetFromStackTopSimple();
    ItemComponent* GetTopItem() const;
    // Every item back to the pool, top first.
    void EmptyStack();

    // The items above `index` slide one place down over 0.25 s, after `delay`.
    void SlideItemsAbove(int index, float delay);
    // The item leaves the contents without being released (it stays held by whoever takes it).
    bool RemoveFromStack(const ItemComponent* item);

    // Animation, change report, slowdown and the state events; run after every change.
    void UpdateCarryAnimation();
    void UpdateStack();
    void UpdateMovement();

    // Items above a lowered capacity stay.
    void SetCapacity(int value);
    void SetWeight(float value) { weight = value; }
    float GetWeight() const { return weight; }
    int GetCapacity() const { return capacity; }
    float GetItemHeight() const { return itemHeight; }
    float GetSway() const { return swayId; }
    // Bottom first; entries of destroyed items are dropped before every read.
    const HeldItems::List& GetContents() const;
    // The number of items.
    int GetCount() const { return static_cast<int>(GetContents().size()); }
    int GetItemCount() const { return GetCount(); }
    float GetAmount() const { return static_cast<float>(GetCount()); }
    // count / capacity; with no capacity a stack holding anything is full.
    float GetFullness() const;
    Engine::Vector3 GetLastItemPos() const { return lastItemPos; }
    Engine::Transform* GetLastModelTransform() const { return lastModelTransform.Get(); }
    Engine::Transform* GetHoldpointTransform() const { return holderTransform.Get(); }
    Engine::Animator* GetAnimator() const { return animator.Get(); }
    MoveComponent* GetMoveComponent() const { return moveComponent.Get(); }
    GrabComponent* GetGrabComponent() const { return grabComponent.Get(); }
    PlayerComponent* GetPlayerComponent() const { return playerComponent.Get(); }
    bool IsPlayerStack() const { return static_cast<bool>(playerComponent); }
    bool IsMoving() const;

    // Additions are refused for that long.
    void CooldownStacking(float seconds);
    void PlaySound(const Engine::AudioClip& clip, float pitch);
    // A soft haptic for an item of the player, at most once per 0.125 s.
    static void PlayOwnedHaptic(const ItemComponent& item);
    void OnSkinUpdated() override;
    void PulseStack();
    // Run by hand only.
    void ButtonPulse() { PulseStack(); }

private:
    // Releases the entry at `index` from the contents (no report).
    ItemComponent* Detach(int index);
    // Takes the item at `index` with sound, haptic, slide and report; released and detached.
    ItemComponent* TakeAt(int index);

    float swayId = 0;
    float nextStack = 0;
    float itemHeight = kItemHeight;
    float pickupSpeed = kPickupSpeed;
    Engine::Vector3 lastItemPos;
    Engine::Ref<Engine::Transform> lastModelTransform;
    Engine::Ref<Engine::Transform> holderTransform;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::AudioSource> audioComponent;
    Engine::Ref<MoveComponent> moveComponent;
    Engine::Ref<GrabComponent> grabComponent;
    Engine::Ref<PlayerComponent> playerComponent;
    mutable HeldItems::List contents;
};
