#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/events/Event.h"
#include "framework/core/GameSystem.h"

#include <map>
#include <set>
#include <vector>

class BankSystem;
class PlayerComponent;
class StackSystem;
class StorageComponent;
class UpgradeComponent;

// Pads a slot list of the player record with zeros until it holds maxSlots + 1 entries; a longer list
// keeps its length and values.
void PadSlots(std::vector<int>& slots, int maxSlots);
// Empties a slot list of the player record and saves.
void EmptySlots(std::vector<int>& slots);

// Restores the amount and extra levels of every shown storage from the record, by slot.
class LoadingStoragesSystem : public Tavrin::GameSystem, public Tavrin::IIniting {
public:
    int maxSlots = 16;
    std::map<int, Engine::Ref<StorageComponent>> storagesInLevel;

    void OnInit() override;
    void FillDictionary();
    void LoadStorageData();
    // Empties the saved amounts (the extra levels stay) and saves.
    void ResetData();
    void ButtonClick() { ResetData(); }
    // A storage the last FillDictionary left out (a slot outside the lists or held by another storage):
    // it is neither restored nor saved.
    bool IsLeftOut(const StorageComponent& storage) const;

private:
    std::set<int> leftOut_;
};

// Restores the level of every shown upgrade from the record, by slot, and registers the titled ones.
class LoadingUpgradesSystem : public Tavrin::GameSystem, public Tavrin::IIniting {
public:
    int maxSlots = 16;
    std::map<int, Engine::Ref<UpgradeComponent>> upgradesInLevel;

    static inline Engine::Event<> OnUpgradesLoaded;

    void OnInit() override;
    void FillDictionary();
    void LoadUpgradesData();
    // Empties the saved levels and saves.
    void ResetData();
    void ButtonClick() { ResetData(); }
    // One log line per upgrade of the scene: name, slot and visible level.
    void DebugUpgrades();
    // An upgrade the last FillDictionary left out (a slot outside the lists, or an earlier holder of a
    // slot a later upgrade took): it is neither restored nor saved.
    bool IsLeftOut(const UpgradeComponent& upgrade) const;

private:
    std::set<int> leftOut_;
};

// Binds the player's speed and capacity upgrades and writes the carried stack into the record.
class LoadingPlayerSystem : public Tavrin::GameSystem, public Tavrin::IIniting {
public:
    Engine::Ref<PlayerComponent> playerComponent;

    void OnInit() override;
    void SetupPlayerUpgrades();
    // The carried items' definitions, bottom first; then the record is saved.
    void WriteStack();

private:
    Engine::Coroutine sync_;
};

// Shows the saved bank at start.
class LoadingBankSystem : public Tavrin::GameSystem, public Tavrin::IIniting {
public:
    int currentBank = 0;
    bool isDebugging = false;
    int debugBankNum = 1;
    Engine::Ref<BankSystem> bankSystem;

    void OnInit() override;
};
