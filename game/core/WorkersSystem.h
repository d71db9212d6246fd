#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "framework/core/GameSystem.h"
#include "game/core/ItemType.h"
#include "game/core/StorageComponent.h"
#include "game/core/WorkerComponent.h"

#include <map>
#include <vector>

// Drives the carriers: when a stack is full the carrier walks to the storage recorded for its top
// item's kind, is re-targeted after every item it deposits, and goes back to its post when empty.
// The delivery routines run here, not on the worker, so switching a worker off does not lose them.
class WorkersSystem : public Tavrin::GameSystem {
public:
    static constexpr float kReadyDelay = 1.6f;
    static constexpr float kDepositDelay = 0.2f;
    static inline const Engine::Vector3 kWideGrabCenter{0, 0, 0};
    static inline const Engine::Vector3 kWideGrabSize{3, 1, 3};
    static inline const Engine::Vector3 kCarryGrabCenter{0, 0, -1.5f};
    static inline const Engine::Vector3 kCarryGrabSize{1, 1, 1};

    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }

    void WorkerReady(WorkerComponent* worker);
    void WorkerWaiting(WorkerComponent* worker);
    void WorkerDeposit(WorkerComponent* worker);
    // Records an NPC storage for its kind unless a usable one is recorded already.
    void UpdateStorages(StorageComponent* storage);
    // Forgets every storage before the move to the next bank; the next bank's storages are recorded
    // again as they report their levels.
    void CleanupStorages();

    // The usable storage recorded for the kind, or none; a recorded one that is gone or inactive is
    // dropped on the way.
    StorageComponent* GetStorage(ItemType type);
    const std::map<ItemType, Engine::Ref<StorageComponent>>& GetStorages() const { return storagesDictionary; }

private:
    void Subscribe(bool on);
    void StartDelivery(WorkerComponent& worker, float wait);
    Engine::Routine Deliver(Engine::Ref<WorkerComponent> worker, float wait);
    static bool IsUsable(const StorageComponent* storage);

    std::map<ItemType, Engine::Ref<StorageComponent>> storagesDictionary;
    // Full carriers whose top item had no usable storage; sent on when one of that kind is recorded.
    std::vector<Engine::Ref<WorkerComponent>> stranded;
};
