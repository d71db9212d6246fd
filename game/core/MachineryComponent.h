#pragma once

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedSet.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "framework/core/GameSystem.h"
#include "game/core/EntityComponent.h"

#include <map>
#include <string>
#include <vector>

class ItemComponent;
class StockpileComponent;
class UpgradeComponent;

// A producer on the bank floor: at most once per 1 / speed seconds it turns one input item (when it
// has input stockpiles) into one product laid on the first output stockpile with room.
class MachineryComponent : public EntityComponent {
public:
    static constexpr float kProductMoveTime = 0.8f;
    static constexpr float kInputFlightTime = 0.6f;

    // Products per second.
    float speed = 1;
    // The machine's name in the run record's machine register.
    std::string entityName;
    Engine::Ref<Engine::Transform> modelTransform;
    // Item templates; each product is a random one of them.
    std::vector<Engine::Ref<Engine::GameObject>> productPrefabs;
    Engine::Ref<Engine::Transform> inputTransform;
    Engine::Ref<Engine::Transform> outputTransform;
    Engine::Ref<UpgradeComponent> speedUpgrade;
    Engine::Ref<UpgradeComponent> capacityUpgrade;
    std::vector<Engine::Ref<StockpileComponent>> inputStockpiles;
    // In order of preference.
    std::vector<Engine::Ref<StockpileComponent>> outputStockpiles;

    // A machine announces itself once, at its start.
    static inline Engine::Event<std::string, MachineryComponent*> OnMachineryCreated;
    // Every enabled machine.
    static inline Engine::OrderedSet<MachineryComponent*> Hashset;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    ~MachineryComponent() override { Hashset.Remove(this); }

    // One production step when due.
    void Process();
    void CreateProduct();
    void PrepareProcessor();
    bool CanCreateProduct() const;
    float GetProductionTime() const;
    // On: speed and output capacities are the upgrades' values times the modifier; off: the
    // upgrades' values again.
    void SetBoosted(bool on, int modifier);
    void OnSpeedUpgrade(UpgradeComponent* upgrade, bool isStarting);
    void OnCapacityUpgrade(UpgradeComponent* upgrade, bool isStarting);
    void UpgradeFeedback();
    StockpileComponent* FindOutputStockpile() const;
    // Pops the top item of the first input stockpile holding any.
    ItemComponent* FindInputItem();
    void EnableVisuals(bool on);

    bool IsLoaded() const { return isLoaded; }
    bool IsWorking() const { return isWorking; }
    bool IsBoosted() const { return isBoosted; }

private:
    void Subscribe(bool isSubbing);
    // The speed and capacities the upgrades give (the scene's values without an upgrade).
    float UpgradedSpeed() const;
    int UpgradedCapacity(size_t output) const;

    bool isLoaded = false;
    bool isWorking = false;
    bool isBoosted = false;
    float nextProcess = 0;
    float sceneSpeed = 0;
    std::vector<int> sceneCapacities;
    Engine::Ref<Engine::Animator> animatorComponent;
    Engine::Ref<Engine::AudioSource> audioSource;
};

// Runs a production step of every enabled machine each frame.
class MachinerySystem : public Tavrin::GameSystem, public Tavrin::IUpdating {
public:
    void OnUpdate() override;
};

// Registers machines by name in the run record, so that boosts can find them.
class EntitiesRegisterSystem : public Tavrin::GameSystem, public Tavrin::IIniting {
public:
    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }
    // Writes the announcements heard before the run record was handed out.
    void OnInit() override;

    void RegisterMachinery(std::string name, MachineryComponent* machine);

private:
    void Subscribe(bool isSubbing);

    std::map<std::string, Engine::Ref<MachineryComponent>> pending;
};
