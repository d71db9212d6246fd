/*
 * Keeps a carrier's items as a bottom-first list and hangs them under a hold point at a height
 * given by their place in it. Adding checks CanAddToStack, occupies and reparents the item, then
 * moves it into place; taking goes through TakeAt, which slides the rest down before it detaches
 * the item. Both end in UpdateCarryAnimation, which sets the animation and the slowdown and raises
 * the events. Awake has to run first, because it fills the cached references. Destroyed items are
 * pruned when the list is read, so a count can shrink between calls.
 */
#include "game/core/StackComponent.h"

#include "game/core/HeldItems.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "game/core/GrabComponent.h"
#include "game/core/ItemMotion.h"
#include "game/core/ItemsSystem.h"
#include "game/core/MoveComponent.h"
#include "game/core/PlayerComponent.h"
#include "game/services/VibrationsSystem.h"

#include <algorithm>

// Caches the neighbours the other methods use. Most of them may be missing and are tested before
// use; the holder falls back to the carrier's own transform, so it is set either way.
void StackComponent::Awake() {
    auto* holder = GetComponentInChildren<HoldpointComponent>(true);
    if (!holder) Engine::Log::Error("Stack on '" + gameObject().name() + "' has no hold point; items hang under the carrier");
    holderTransform = Engine::Ref<Engine::Transform>(holder ? &holder->transform() : &transform());
    animator = Engine::Ref<Engine::Animator>(GetComponentInChildren<Engine::Animator>(true));
    audioComponent = Engine::Ref<Engine::AudioSource>(GetComponent<Engine::AudioSource>());
    moveComponent = Engine::Ref<MoveComponent>(GetComponent<MoveComponent>());
    grabComponent = Engine::Ref<GrabComponent>(GetComponentInChildren<GrabComponent>(true));
    playerComponent = Engine::Ref<PlayerComponent>(GetComponent<PlayerComponent>());
    swayId = Engine::Random::Range(0.f, 1024.f);
}

// Prunes although it is const, which works because contents is mutable. An index taken before this
// call may point at another item afterwards, and GetCount, IsFull and GetFullness all come through
// here.
const std::vector<Engine::Ref<ItemComponent>>& StackComponent::GetContents() const {
    HeldItems::DropDestroyed(contents);
    return contents;
}

// Not capped at 1: 4 items at capacity 10 give 0.4, but 12 items left after the capacity was
// lowered to 10 give 1.2.
float StackComponent::GetFullness() const {
    int count = GetCount();
    if (capacity <= 0) return count > 0 ? 1.f : 0.f;
    return static_cast<float>(count) / static_cast<float>(capacity);
}

bool StackComponent::IsMoving() const {
    return moveComponent && moveComponent->IsMoving();
}

// Refuses null, a full stack, an item already in it, an item that is not free, and additions
// before nextStack. HasSpace also prunes, so the search runs on a current list.
bool StackComponent::CanAddToStack(const ItemComponent* item) const {
    if (!item || !HasSpace()) return false;
    if (std::find(contents.begin(), contents.end(), item) != contents.end()) return false;
    return item->IsFree() && Engine::Time::time() >= nextStack;
}

bool StackComponent::AddToStack(ItemComponent* item, bool useTweening) {
    if (!CanAddToStack(item)) return false;
    contents.emplace_back(item);
    item->Occupy();
    Engine::Transform& node = item->transform();
    // Reparent before the path is built: localPosition below is then read in the holder's space,
    // the same space as target.
    node.SetParent(holderTransform.Get(), true);
    // The new item is already counted, so at capacity 10 the pitch goes from 0.46 for the first
    // item to 1.0 for the tenth.
    if (useTweening) PlaySound(item->takeSound, 0.4f + std::min(0.6f, 0.6f * GetFullness()));
    if (playerComponent) {
        item->isOwned = true;
        if (VibrationsSystem::i) VibrationsSystem::i->Vibrate(Platform::HapticType::SoftImpact);
    }
    // Count minus one is the number of items below: the third item lies 0.2 * 2 = 0.4 above its
    // default position.
    const Engine::Vector3 target = item->defaultPosition + Engine::Vector3(0, itemHeight * static_cast<float>(GetCount() - 1), 0);
    lastItemPos = target;
    std::vector<Engine::Vector3> path = {node.localPosition() + node.up() * target.y, target};
    const float yaw = Engine::Random::Range(-8.f, 8.f);
    const float spinX = Engine::Random::Range(-360.f, 360.f);
    const float spinY = Engine::Random::Range(-360.f, 360.f);
    if (useTweening) {
        ItemMotion::LocalFlight(node, std::move(path), pickupSpeed);
        // Adding 360 to yaw gives a full extra turn that ends at the same facing. The 0.6 * 0.5 =
        // 0.3 and the 0.3 after it add up to the 0.6 of the flight.
        ItemMotion::SpinThenSettle(node, spinX, spinY, yaw + 360.f, pickupSpeed * 0.5f, 0.3f);
    } else {
        node.SetLocalPosition(target);
        node.SetLocalEulerAngles({0, yaw, 0});
    }
    UpdateCarryAnimation();
    return true;
}

void StackComponent::PlayOwnedHaptic(const ItemComponent& item) {
    if (item.isOwned && VibrationsSystem::i)
        VibrationsSystem::i->VibrateCooldown(Platform::HapticType::SoftImpact, kOwnedHapticCooldown);
}

// Expects the item at index to be still in the list, so call it before Detach. Removing index 1 of
// 4 sends items 2 and 3 to heights 0.2 and 0.4.
void StackComponent::SlideItemsAbove(int index, float delay) {
    HeldItems::DropDestroyed(contents);
    for (int p = index + 1; p < static_cast<int>(contents.size()); ++p) {
        ItemComponent& item = *contents[static_cast<size_t>(p)];
        const Engine::Vector3 to = item.defaultPosition + Engine::Vector3(0, itemHeight * static_cast<float>(p - 1), 0);
        Engine::Tweens::LocalMove(item.transform(), to, kSlideTime).SetDelay(delay);
    }
}

// Neither slides the rest nor reports, so the caller has to run UpdateCarryAnimation afterwards.
// Null is refused whatever the search found.
bool StackComponent::RemoveFromStack(const ItemComponent* item) {
    auto it = std::find(contents.begin(), contents.end(), item);
    if (!item || it == contents.end()) return false;
    contents.erase(it);
    return true;
}

// Does not check the index; callers prune first and pass a valid one. The pointer is read before
// the erase, which destroys the entry.
ItemComponent* StackComponent::Detach(int index) {
    ItemComponent* item = contents[static_cast<size_t>(index)].Get();
    contents.erase(contents.begin() + index);
    return item;
}

// The order matters. The pitch still counts the leaving item, the slide needs it in the list, and
// the event handlers run once it has left the list but before it is freed and unparented. For
// index 10 the slide starts after 0.05 s.
ItemComponent* StackComponent::TakeAt(int index) {
    ItemComponent& item = *contents[static_cast<size_t>(index)];
    PlaySound(item.takeSound, 0.4f + 0.6f * GetFullness());
    PlayOwnedHaptic(item);
    SlideItemsAbove(index, static_cast<float>(index) * kSlideDelayPerIndex);
    Detach(index);
    UpdateCarryAnimation();
    item.Free();
    item.transform().SetParent(nullptr, true);
    return &item;
}

ItemComponent* StackComponent::GetFromStack(ItemType type) {
    HeldItems::DropDestroyed(contents);
    // Searching downward from the top finds the topmost match; index ends at -1 when there is none
    // or the stack is empty.
    int index = static_cast<int>(contents.size()) - 1;
    while (index >= 0 && contents[static_cast<size_t>(index)]->itemType != type)
        --index;
    return index < 0 ? nullptr : TakeAt(index);
}

ItemComponent* StackComponent::GetFromStackTop() {
    HeldItems::DropDestroyed(contents);
    return contents.empty() ? nullptr : TakeAt(static_cast<int>(contents.size()) - 1);
}

// Leaves the animation, speed and events as they were until UpdateCarryAnimation is run.
ItemComponent* StackComponent::GetFromStackTopSimple() {
    HeldItems::DropDestroyed(contents);
    if (contents.empty()) return nullptr;
    ItemComponent* item = Detach(static_cast<int>(contents.size()) - 1);
    item->Free();
    return item;
}

ItemComponent* StackComponent::GetTopItem() const {
    HeldItems::DropDestroyed(contents);
    return contents.empty() ? nullptr : contents.back().Get();
}

void StackComponent::EmptyStack() {
    HeldItems::DropDestroyed(contents);
    while (!contents.empty()) {
        ItemComponent* item = Detach(static_cast<int>(contents.size()) - 1);
        // The item has left the list before it goes back, and the report follows once after the
        // loop, not per item.
        ItemsSystem::ReturnItem(*item);
    }
    UpdateCarryAnimation();
}

void StackComponent::UpdateCarryAnimation() {
    // Without an animator this returns at once, so the slowdown and the events below are skipped
    // too.
    if (!animator) return;
    HeldItems::DropDestroyed(contents);
    if (contents.empty()) {
        animator->SetBool("IsCarrying", false);
        animator->Play("Breathing", 0);
        animator->Play("Breathing", 1);
    } else {
        // Raised on every update of a non-empty stack, not just the first item. A handler must not
        // empty the stack, since contents.back() is read next.
        OnStackFill.Raise(this);
        lastItemPos = {0, itemHeight * static_cast<float>(GetCount() - 1), 0};
        Engine::Transform& top = contents.back()->transform();
        lastModelTransform = Engine::Ref<Engine::Transform>(top.childCount() > 0 ? top.GetChild(0) : nullptr);
        animator->SetBool("IsCarrying", true);
    }
    UpdateStack();
    UpdateMovement();
    if (GetCount() == 0) OnStackEmpty.Raise(this);
    // With capacity 0 and no items, both the empty and the full event are raised, as 0 >= 0 counts
    // as full.
    if (IsFull()) OnStackFull.Raise(this);
}

void StackComponent::UpdateStack() {
    if (playerComponent) OnStackChanged.Raise(this);
}

// Computes from the maximum speed, not the current one. With maximum 5, weight 0.5 and 4 of 10
// items it sets 5 - 5 * 0.5 * 0.4 = 4. A weight of 0 leaves the speed untouched.
void StackComponent::UpdateMovement() {
    if (weight <= 0 || !moveComponent) return;
    const float maxSpeed = moveComponent->GetMaxSpeed();
    moveComponent->SetSpeed(maxSpeed - maxSpeed * weight * GetFullness());
    moveComponent->UpdateBlending();
}

// Raises just the player's change event; the slowdown and the full event follow at the next
// UpdateCarryAnimation.
void StackComponent::SetCapacity(int value) {
    capacity = value;
    UpdateStack();
}

// Replaces the earlier end time, so a shorter call can also shorten the wait. Called at time 10
// with 2, it refuses additions until 12.
void StackComponent::CooldownStacking(float seconds) {
    nextStack = Engine::Time::time() + seconds;
}

void StackComponent::PlaySound(const Engine::AudioClip& clip, float pitch) {
    if (!audioComponent) return;
    audioComponent->SetPitch(pitch);
    audioComponent->PlayOneShot(clip);
}

// Fetches the animator again for the new skin, then reapplies the carrying state to it, which also
// raises the stack events again.
void StackComponent::OnSkinUpdated() {
    animator = Engine::Ref<Engine::Animator>(GetComponentInChildren<Engine::Animator>());
    UpdateCarryAnimation();
}

void StackComponent::PulseStack() {
    HeldItems::DropDestroyed(contents);
    for (size_t n = 0; n < contents.size(); ++n) {
        Engine::Transform& node = contents[n]->transform();
        Engine::Tweens::RewindAndKill(node);
        // The delay grows from the bottom up, so the pulse travels: the tenth item starts after 9
        // * 0.015 = 0.135 s.
        Engine::Tweens::PunchScale(node, {0.5f, 0.5f, 0.5f}, 0.4f, 4, 1).SetDelay(static_cast<float>(n) * 0.015f);
    }
}
