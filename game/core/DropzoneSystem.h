#pragma once

#include "engine/events/Event.h"
#include "framework/core/GameSystem.h"
#include "game/core/DropzoneComponent.h"

#include <string>

// Unloads the stacks standing in drop zones into the zones' storages: the topmost item whose kind
// has a storage there that is not full, one item per cooldown across the whole bank.
class DropzoneSystem : public Tavrin::GameSystem, public Tavrin::IIniting, public Tavrin::IUpdating {
public:
    float dropCooldown = 0.2f;
    float dropPathTime = 0.8f;
    // The deposit interstitial's placement.
    std::string advertName;
    float nextDrop = 0;

    static inline Engine::Event<> OnDropzoneSave;
    static inline Engine::Event<> OnPlayerDeposit;
    static inline Engine::Event<DropzoneComponent*, StackComponent*> OnDropzoneEnter;
    static inline Engine::Event<DropzoneComponent*, StackComponent*> OnDropzoneExit;

    void OnInit() override;
    void OnUpdate() override;

    void OnZoneEnter(DropzoneComponent* zone, StackComponent* stack);
    void OnZoneExit(DropzoneComponent* zone, StackComponent* stack);

private:
    // False when the zone's remaining stacks wait for the next frame.
    bool Unload(DropzoneComponent& zone, StackComponent& stack);
    void Deposit(StackComponent& stack, StorageComponent& storage, ItemComponent& item, int index);
};
