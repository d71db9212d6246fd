/*
 * Ties the player's upgrades and boosts to its stack and movement. The speed upgrade works through
 * the weight of carried items and the capacity upgrade through the stack's limit. Upgrades are
 * first bound by the setters, then SyncUpgrades starts listening and applies the current levels. A
 * boost overrides its value and blocks the matching upgrade handler; when it ends, the handler is
 * run again to bring the upgraded value back.
 */
#include "game/core/PlayerComponent.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/progression/UpgradeComponent.h"

#include <algorithm>
#include <cmath>
#include <limits>

void PlayerComponent::Awake() {
    animatorComponent = Engine::Ref<Engine::Animator>(GetComponentInChildren<Engine::Animator>(true));
    navMeshAgent = Engine::Ref<Engine::NavMeshAgent>(GetComponent<Engine::NavMeshAgent>());
    // With the agent off, MoveComponent does not count the player as led by an agent, and the axes
    // steer it.
    if (navMeshAgent) navMeshAgent->SetEnabled(false);
    moveComponent = Engine::Ref<MoveComponent>(GetComponent<MoveComponent>());
    stackComponent = Engine::Ref<StackComponent>(GetComponent<StackComponent>());
    // The scene weight is the base for each later calculation, so upgrades do not build on one
    // another.
    if (stackComponent) defaultWeight = stackComponent->weight;
    reactionComponent = Engine::Ref<ReactionComponent>(GetComponentInChildren<ReactionComponent>(true));
}

void PlayerComponent::SetSpeedUpgrade(UpgradeComponent* upgrade) {
    // Only stored here; listening and the first update come with SyncUpgrades.
    speedUpgrade = Engine::Ref<UpgradeComponent>(upgrade);
}

void PlayerComponent::SetCapacityUpgrade(UpgradeComponent* upgrade) {
    capacityUpgrade = Engine::Ref<UpgradeComponent>(upgrade);
}

void PlayerComponent::Subscribe(bool isSubbing) {
    if (speedUpgrade) speedUpgrade->UpgradeAction.Remove(this, &PlayerComponent::OnSpeedUpgrade);
    if (capacityUpgrade) capacityUpgrade->UpgradeAction.Remove(this, &PlayerComponent::OnCapacityUpgrade);
    if (!isSubbing) return;
    if (speedUpgrade) speedUpgrade->UpgradeAction.Add(this, &PlayerComponent::OnSpeedUpgrade);
    if (capacityUpgrade) capacityUpgrade->UpgradeAction.Add(this, &PlayerComponent::OnCapacityUpgrade);
}

Engine::Routine PlayerComponent::SyncUpgrades() {
    // Levels set during this frame are in place before they are read below.
    co_await Engine::WaitForEndOfFrame();
    // Clears handlers from an earlier sync.
    Subscribe(false);
    Subscribe(true);
    // The starting flag applies the value without the pulse that an upgrade gets during play.
    if (speedUpgrade) OnSpeedUpgrade(speedUpgrade.Get(), true);
    if (capacityUpgrade) OnCapacityUpgrade(capacityUpgrade.Get(), true);
}

void PlayerComponent::OnSpeedUpgrade(UpgradeComponent* upgrade, bool isStarting) {
    if (isSpeedBoosted || !stackComponent) return;
    int level = upgrade ? std::clamp(upgrade->GetLevel(), 0, 20) : 0;
    // Each level takes 4% off the scene weight: level 0 keeps all of it, level 10 leaves 60% and
    // level 20 leaves 20%. Higher levels are clamped, so the upgrade alone does not remove the
    // weight.
    stackComponent->weight = defaultWeight + defaultWeight * (static_cast<float>(level) / -20.f) * 0.8f;
    stackComponent->UpdateCarryAnimation();
    if (!isStarting) PulsePlayerModel();
}

void PlayerComponent::OnCapacityUpgrade(UpgradeComponent* upgrade, bool isStarting) {
    if (isCapacityBoosted || !stackComponent || !upgrade) return;
    float value = upgrade->GetValue(upgrade->GetLevel());
    float limit = static_cast<float>(std::numeric_limits<int32_t>::max());
    // The fraction is cut, so 7.9 gives 7; a value that is not finite gives 0.
    stackComponent->capacity = std::isfinite(value) ? static_cast<int>(std::clamp(std::trunc(value), -limit, limit)) : 0;
    if (!isStarting) PulsePlayerModel();
}

void PlayerComponent::BoostSpeed(bool on) {
    // Set before anything else, because OnSpeedUpgrade returns early while the flag is on and is
    // needed below when the boost ends.
    isSpeedBoosted = on;
    if (!stackComponent || !moveComponent) return;
    if (on) {
        moveComponent->SetSpeed(10);
        // Without weight the load no longer slows the player.
        stackComponent->weight = 0;
        stackComponent->UpdateCarryAnimation();
        return;
    }
    if (speedUpgrade) {
        // The level is read anew, so an upgrade bought during the boost counts now.
        OnSpeedUpgrade(speedUpgrade.Get(), true);
    } else {
        Engine::Log::Warning("The speed boost ended with no speed upgrade bound; the scene weight is back");
        stackComponent->weight = defaultWeight;
        stackComponent->UpdateCarryAnimation();
    }
    // With no load slowdown the carry update leaves the speed alone: the boost's 10 must not stay.
    if (stackComponent->weight <= 0) {
        moveComponent->SetSpeed(moveComponent->GetMaxSpeed());
        // SetSpeed does not touch the animator, so the blend is refreshed separately.
        moveComponent->UpdateBlending();
    }
}

void PlayerComponent::BoostCapacity(bool on) {
    isCapacityBoosted = on;
    if (!stackComponent) return;
    if (on) {
        // Needed only when no capacity upgrade is bound at the end; otherwise the level decides.
        cachedCapacity = stackComponent->capacity;
        stackComponent->capacity = 1000;
        stackComponent->UpdateCarryAnimation();
        // The stack counter is hidden during the boost and shown again after it.
        OnStackCounterShown.Raise(false);
        return;
    }
    int before = cachedCapacity;
    cachedCapacity = 0;
    if (capacityUpgrade) {
        // The boost flag is already off here, or this call would return without effect.
        OnCapacityUpgrade(capacityUpgrade.Get(), true);
    } else {
        Engine::Log::Warning("The capacity boost ended with no capacity upgrade bound; the capacity before it is back");
        stackComponent->capacity = before;
    }
    OnStackCounterShown.Raise(true);
}

void PlayerComponent::PulsePlayerModel() {
    Engine::Transform* model = animatorComponent ? &animatorComponent->transform() : nullptr;
    if (!model) return;
    // Rewinding puts the model back to its resting scale; a punch begun in the middle of another
    // would take the distorted scale as its base.
    Engine::Tweens::RewindAndKill(*model);
    Engine::Tweens::PunchScale(*model, {0.125f, 0.125f, 0.125f}, 0.3f, 9, 1).SetEase(Engine::Ease::InOutBack);
}

void PlayerComponent::LateUpdate() {
    // While the navigation agent walks the player, it holds the body on the mesh; moving the transform
    // here would place the agent anew every frame and stop it.
    if (navMeshAgent && navMeshAgent->enabled()) return;
    Engine::Vector3 p = transform().localPosition();
    // Holds the local height at 0.05 against drift from movement, and writes only when it differs.
    if (p.y != 0.05f) transform().SetLocalPosition({p.x, 0.05f, p.z});
}

void PlayerComponent::OnTriggerEnter(Engine::Collider& other) {
    // Other triggers are ignored; listeners receive the entrance's own object.
    if (other.CompareTag("EntrancePoint")) OnPointEnter.Raise(&other.gameObject());
}

void PlayerComponent::OnSkinUpdated() {
    // The pulse acts on the animator's node, so it has to point to the new skin.
    animatorComponent = Engine::Ref<Engine::Animator>(GetComponentInChildren<Engine::Animator>());
}
