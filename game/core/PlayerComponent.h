#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/events/Event.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/core/EntityComponent.h"
#include "game/core/MoveComponent.h"
#include "game/core/ReactionComponent.h"

class UpgradeComponent;

// The player's character: its speed and capacity follow two upgrades, two boosts override them.
class PlayerComponent : public EntityComponent, public ISkinUser {
public:
    static constexpr int kStartPriority = 1000;
    int StartPriority() const override { return kStartPriority; }

    static inline Engine::Event<Engine::GameObject*> OnPointEnter;

    void Awake() override;
    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }
    void LateUpdate() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    int GetCachedCapacity() const { return cachedCapacity; }
    Engine::NavMeshAgent* GetNavMeshAgent() const { return navMeshAgent.Get(); }
    StackComponent* GetStack() const { return stackComponent.Get(); }
    ReactionComponent* GetReaction() const { return reactionComponent.Get(); }
    void SetSpeedUpgrade(UpgradeComponent* upgrade);
    void SetCapacityUpgrade(UpgradeComponent* upgrade);
    bool IsSpeedBoosted() const { return isSpeedBoosted; }
    bool IsCapacityBoosted() const { return isCapacityBoosted; }

    void BoostSpeed(bool on);
    void BoostCapacity(bool on);
    // At the end of the frame: handlers attached afresh and both upgrades applied without a pulse.
    Engine::Routine SyncUpgrades();
    void OnSpeedUpgrade(UpgradeComponent* upgrade, bool isStarting);
    void OnCapacityUpgrade(UpgradeComponent* upgrade, bool isStarting);
    void Subscribe(bool isSubbing);
    void PulsePlayerModel();
    void OnSkinUpdated() override;

    // The carried-count label the capacity boost hides; the stack system connects it.
    static inline Engine::Event<bool> OnStackCounterShown;

private:
    int cachedCapacity = 0;
    bool isSpeedBoosted = false;
    bool isCapacityBoosted = false;
    float defaultWeight = 0;
    Engine::Ref<Engine::Animator> animatorComponent;
    Engine::Ref<Engine::NavMeshAgent> navMeshAgent;
    Engine::Ref<MoveComponent> moveComponent;
    Engine::Ref<StackComponent> stackComponent;
    Engine::Ref<ReactionComponent> reactionComponent;
    Engine::Ref<UpgradeComponent> speedUpgrade;
    Engine::Ref<UpgradeComponent> capacityUpgrade;
};

// Markers of the player's two upgrades.
class PlayerSpeedComponent : public Engine::Component {};
class PlayerCapacityComponent : public Engine::Component {};
