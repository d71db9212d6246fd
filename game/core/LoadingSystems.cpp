/*
 * Restores saved state into the scene when the systems start: storages, upgrades, the player's
 * upgrade links and the bank. For storages and upgrades the order is fixed: pad the saved list,
 * map the scene's objects to slots, then apply the values. Objects without a usable slot are
 * remembered, and IsLeftOut reports them. The player's stack goes the other way and is written to
 * the record when it changes.
 */
#include "game/core/LoadingSystems.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "game/core/PlayerComponent.h"
#include "game/core/StackComponent.h"
#include "game/core/StackSystem.h"
#include "game/core/StorageComponent.h"
#include "game/progression/BankSystem.h"
#include "game/progression/UpgradeComponent.h"

#include <algorithm>
#include <string>

void PadSlots(std::vector<int>& slots, int maxSlots) {
    while (static_cast<long long>(slots.size()) <= maxSlots) slots.push_back(0);
}

void EmptySlots(std::vector<int>& slots) {
    // The list ends up empty, not filled with zeros, so until it is padded again a read by slot
    // has to check the size.
    slots.clear();
    Tavrin::Bootstrap::SaveGame();
}

namespace {

// Saved values are outside input: a missing or negative entry reads as 0.
int SavedAt(const std::vector<int>& list, int slot) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return slot >= 0 && static_cast<size_t>(slot) < list.size() ? std::max(0, list[static_cast<size_t>(slot)]) : 0;
}

// Every active object of kind T under its slot. A slot outside 0 … maxSlots is left out; of two objects
// on one slot the first (keepFirst) or the later one keeps it and the other is left out. Each left-out
// object is reported.
template <class T>
void FillSlots(std::map<int, Engine::Ref<T>>& slots, std::set<int>& leftOut, int maxSlots, bool keepFirst,
               const char* kind) {
    // Both results are rebuilt from the scene, so a second call does not report objects as sharing
    // a slot with themselves.
    slots.clear();
    leftOut.clear();
    for (T* object : Engine::FindObjectsOfType<T>()) {
        int id = object->GetUniqueID();
        const std::string name = object->gameObject().name();
        if (id < 0 || id > maxSlots) {
            Engine::Log::Error(std::string(kind) + " " + name + " has slot " + std::to_string(id) + ", outside 0 … " +
                               std::to_string(maxSlots) + "; it is neither restored nor saved");
            // Kept by instance id, because a slot number cannot tell two objects on the same slot
            // apart.
            leftOut.insert(object->GetInstanceID());
            continue;
        }
        auto it = slots.find(id);
        // An entry whose object is gone counts as free and is simply replaced.
        if (it != slots.end() && it->second) {
            // With objects A and then B on slot 4, keepFirst drops B and leaves the entry alone;
            // otherwise A is dropped and B overwrites it below.
            T* dropped = keepFirst ? object : it->second.Get();
            Engine::Log::Error(std::string(kind) + " " + dropped->gameObject().name() + " shares slot " +
                               std::to_string(id) + " with another; it is neither restored nor saved");
            leftOut.insert(dropped->GetInstanceID());
            if (keepFirst) continue;
        }
        slots[id] = Engine::Ref<T>(object);
    }
}

} // namespace

void LoadingStoragesSystem::OnInit() {
    PadSlots(player->StorageData, maxSlots);
    PadSlots(player->StorageExtraLevels, maxSlots);
    FillDictionary();
    LoadStorageData();
}

void LoadingStoragesSystem::FillDictionary() {
    // A shared slot stays with the first storage found; upgrades give it to the last.
    FillSlots(storagesInLevel, leftOut_, maxSlots, true, "Storage");
}

void LoadingStoragesSystem::LoadStorageData() {
    for (auto& [slot, storage] : storagesInLevel) {
        // The cast relies on FillSlots, which lets no negative slot into the map.
        if (!storage || static_cast<size_t>(slot) >= player->StorageData.size()) continue;
        storage->SetExtraLevels(SavedAt(player->StorageExtraLevels, slot));
        // Kept above the capacity of the moment: growth values may raise it after the restore.
        storage->RestoreAmount(SavedAt(player->StorageData, slot));
    }
}

void LoadingStoragesSystem::ResetData() {
    EmptySlots(player->StorageData);
}

bool LoadingStoragesSystem::IsLeftOut(const StorageComponent& storage) const {
    return leftOut_.count(storage.GetInstanceID()) > 0;
}

void LoadingUpgradesSystem::OnInit() {
    PadSlots(player->UpgradeData, maxSlots);
    Engine::Log::Info("Current upgrades size: " + std::to_string(player->UpgradeData.size()));
    FillDictionary();
    LoadUpgradesData();
}

void LoadingUpgradesSystem::FillDictionary() {
    FillSlots(upgradesInLevel, leftOut_, maxSlots, false, "Upgrade");
}

void LoadingUpgradesSystem::LoadUpgradesData() {
    // The emplace below does not replace an existing title, so entries from an earlier load would
    // win over the upgrades of this scene.
    game->UpgradablesData.clear();
    for (auto& [slot, upgrade] : upgradesInLevel) {
        if (!upgrade || static_cast<size_t>(slot) >= player->UpgradeData.size()) continue;
        upgrade->InitializeUpgrades();
        // The reference is tested again after each call that runs upgrade code, because it turns
        // empty if the upgrade is destroyed on the way.
        if (!upgrade) continue;
        upgrade->UpgradeToLevel(player->UpgradeData[static_cast<size_t>(slot)], true);
        if (!upgrade || !upgrade->IsAddingToGamedata()) continue;
        auto [it, added] = game->UpgradablesData.emplace(upgrade->GetTitle(), upgrade);
        if (!added)
            Engine::Log::Error("Upgrade " + upgrade->gameObject().name() + " has the title \"" + upgrade->GetTitle() +
                               "\" that another upgrade registered; the first is kept");
    }
    // Raised once after the loop, so listeners find the registered upgrades complete.
    OnUpgradesLoaded.Raise();
}

void LoadingUpgradesSystem::ResetData() {
    EmptySlots(player->UpgradeData);
}

void LoadingUpgradesSystem::DebugUpgrades() {
    // Searches the scene instead of reading upgradesInLevel, so left-out upgrades are listed too.
    for (UpgradeComponent* upgrade : Engine::FindObjectsOfType<UpgradeComponent>())
        Engine::Log::Info(upgrade->gameObject().name() + " - " + std::to_string(upgrade->GetUniqueID()) +
                          ", lvl:" + std::to_string(upgrade->GetLevel()));
}

bool LoadingUpgradesSystem::IsLeftOut(const UpgradeComponent& upgrade) const {
    return leftOut_.count(upgrade.GetInstanceID()) > 0;
}

void LoadingPlayerSystem::OnInit() {
    playerComponent = Engine::Ref<PlayerComponent>(Engine::FindObjectOfType<PlayerComponent>());
    if (auto* stacks = dynamic_cast<StackSystem*>(Tavrin::Bootstrap::systems.Find(typeid(StackSystem)))) {
        // The removal keeps a second start from writing the stack twice per change.
        stacks->OnPlayerStackUpdated.Remove(this, &LoadingPlayerSystem::WriteStack);
        stacks->OnPlayerStackUpdated.Add(this, &LoadingPlayerSystem::WriteStack);
    }
    SetupPlayerUpgrades();
}

void LoadingPlayerSystem::SetupPlayerUpgrades() {
    if (!playerComponent) return;
    // The marker only points out the object; the upgrade is the component beside it, or null if
    // there is none.
    auto markedUpgrade = [](auto* marker) { return marker ? marker->template GetComponent<UpgradeComponent>() : nullptr; };
    if (auto* marker = Engine::FindObjectOfType<PlayerSpeedComponent>())
        playerComponent->SetSpeedUpgrade(markedUpgrade(marker));
    if (auto* marker = Engine::FindObjectOfType<PlayerCapacityComponent>())
        playerComponent->SetCapacityUpgrade(markedUpgrade(marker));
    // A repeated setup ends the coroutine started before, so two syncs do not run side by side.
    playerComponent->StopCoroutine(sync_);
    sync_ = playerComponent->StartCoroutine(playerComponent->SyncUpgrades());
}

void LoadingPlayerSystem::WriteStack() {
    StackComponent* stack = playerComponent ? playerComponent->GetStack() : nullptr;
    std::vector<Engine::Ref<Engine::ScriptableObject>> items;
    // The record stores definitions, not instances, in the stack's own order. Destroyed items
    // leave no gap, and without a stack the saved list is empty.
    if (stack)
        for (const Engine::Ref<ItemComponent>& item : stack->GetContents())
            if (item) items.emplace_back(item->GetScriptableItem());
    player->StackData = std::move(items);
    Tavrin::Bootstrap::SaveGame();
}

void LoadingBankSystem::OnInit() {
    bankSystem = Engine::Ref<BankSystem>(dynamic_cast<BankSystem*>(Tavrin::Bootstrap::systems.Find(typeid(BankSystem))));
    // A fresh record holds 0; 0 or below (a corrupt record) is bank 1.
    if (player->CurrentBank <= 0) player->CurrentBank = 1;
    // While debugging, a negative debugBankNum means bank 1 and 0 stays 0; the number in the
    // record is not overwritten here.
    currentBank = isDebugging ? (debugBankNum < 0 ? 1 : debugBankNum) : player->CurrentBank;
    if (!bankSystem) {
        Engine::Log::Error("LoadingBankSystem: no BankSystem is registered; bank " + std::to_string(currentBank) +
                           " is not loaded");
        return;
    }
    bankSystem->LoadBank(currentBank);
}
