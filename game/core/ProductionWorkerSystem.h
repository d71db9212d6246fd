#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "framework/core/GameSystem.h"
#include "game/core/StorageComponent.h"
#include "game/core/WorkerComponent.h"

#include <cstdint>
#include <vector>

// Drives the production worker round its four places, one step about every 8 s, one worker at a
// time. The state of the next step belongs to the system. Every step chain carries a token: a chain
// whose token is no longer current (the system was set idle, or another chain began) ends without
// touching the system, so two chains never run side by side.
class ProductionWorkerSystem : public Tavrin::GameSystem, public Tavrin::IIniting {
public:
    enum class ProductionState : int32_t { PaperInput = 0, Production = 1, MoneyDistribution = 2, Return = 3 };

    static constexpr float kStepWait = 4;

    ProductionState nextState = ProductionState::PaperInput;
    bool isBuisy = false;
    bool isInited = false;

    void OnEnable() override;
    void OnDisable() override { Subscribe(false); }
    void OnInit() override { isInited = true; }

    void WorkerReady(ProductionWorkerComponent* worker);
    Engine::Vector3 GetPositionState(ProductionWorkerComponent* worker);
    int GetClosestIndex(ProductionWorkerComponent* worker) const;
    // Every active cash storage of the scene, by ascending uniqueID.
    void UpdateStorages(StorageComponent* storage);
    // Setting the system idle also outdates the running chain. The bank move uses it before it
    // switches the active worker off and on again.
    void SetBusy(bool value);

    const std::vector<Engine::Ref<StorageComponent>>& GetStorages() const { return storages; }
    uint64_t GetToken() const { return token; }

private:
    void Subscribe(bool on);
    Engine::Routine Step(Engine::Ref<ProductionWorkerComponent> worker, float wait, Engine::Vector3 target, uint64_t chain);
    // The chain is current and its worker and agent still exist and are active.
    bool CanGoOn(const Engine::Ref<ProductionWorkerComponent>& worker, uint64_t chain) const;
    // Ends the chain: the system is free for the next enabled worker.
    void EndChain(uint64_t chain);

    std::vector<Engine::Ref<StorageComponent>> storages;
    uint64_t token = 0;
};
