/*
 * Gives upgrades their value step by tag, in two rounds. OnInit indexes the rows and applies the
 * scene's amounts without locking them; the remote callbacks then overwrite the rows, and the
 * closing callback applies them with the lock on. An upgrade reached by that second round ignores
 * later ones, because SetGrowthValue returns at once.
 */
#include "game/progression/UpgradeFirebaseSystem.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/progression/UpgradeComponent.h"

const char* UpgradeFirebaseSystem::TagName(EGrowthTag tag) {
    switch (tag) {
    case EGrowthTag::Default: return "Default";
    case EGrowthTag::CashSafe: return "CashSafe";
    case EGrowthTag::GoldSafe: return "GoldSafe";
    case EGrowthTag::SecuritiesSafe: return "SecuritiesSafe";
    case EGrowthTag::ProductionSafe: return "ProductionSafe";
    }
    // Reached only by a value outside the enumerators above.
    return "unknown";
}

void UpgradeFirebaseSystem::OnInit() {
    growthDictionary.clear();
    Tavrin::RemoteKeys keys;
    for (size_t index = 0; index < growthDatas.size(); ++index) {
        EGrowthTag tag = growthDatas[index].Tag;
        if (!growthDictionary.emplace(tag, index).second) {
            Engine::Log::Error(std::string("A second growth row for the ") + TagName(tag) + " tag (" +
                               growthDatas[index].RemoteName + ") is ignored; the first one stays");
            continue;
        }
        // The callback keeps the row's index and looks the row up on arrival, so growthDatas must
        // not be reordered or shortened after this.
        keys.IntAtLeast(growthDatas[index].RemoteName, 0, [this, index](int amount) {
            UpgradeGrowthData& row = growthDatas[index];
            row.GrowthAmount = amount;
            Engine::Log::Info(Engine::Invariant::Format("Changed growth data for {0} safe to {1}", TagName(row.Tag), amount));
        });
    }
    // Runs before the subscription, so upgrades have a step to work with while remote values are
    // awaited.
    FetchOfflineData();
    remote_.Subscribe(*this, std::move(keys.Finally([this] { FetchRemoteConfigData(); })));
}

void UpgradeFirebaseSystem::FetchOfflineData() {
    UpdateActiveUpgrades(false);
}

void UpgradeFirebaseSystem::FetchRemoteConfigData() {
    UpdateActiveUpgrades(true);
}

void UpgradeFirebaseSystem::UpdateActiveUpgrades(bool isDisabling) {
    for (UpgradeComponent* upgrade : Engine::FindObjectsOfType<UpgradeComponent>()) UpdateGrowthValue(*upgrade, isDisabling);
}

void UpgradeFirebaseSystem::UpdateGrowthValue(UpgradeComponent& inputUpgrade, bool isDisabling) {
    auto it = growthDictionary.find(inputUpgrade.GetValueGrowthTag());
    // A tag without a row leaves the upgrade's own valueProgression in place and unlocked.
    if (it == growthDictionary.end()) return;
    inputUpgrade.SetGrowthValue(growthDatas[it->second].GrowthAmount, isDisabling);
}
