/*
 * Forwards trigger contacts as static events carrying the hub, and answers questions about its
 * upgrades.
 */
#include "game/progression/HubComponent.h"

#include "game/progression/UpgradeComponent.h"

#include <algorithm>

void HubComponent::OnTriggerEnter(Engine::Collider&) {
    ZoneEnter.Raise(this);
}

void HubComponent::OnTriggerExit(Engine::Collider&) {
    ZoneExit.Raise(this);
}

std::vector<UpgradeComponent*> HubComponent::GetUpgrades() const {
    std::vector<UpgradeComponent*> out;
    for (const auto& upgrade : upgradeComponents)
        if (upgrade) out.push_back(upgrade.Get());
    return out;
}

// Upgrades whose handle has gone empty are left out by GetUpgrades, so they do not keep a hub from
// counting as maxed.
bool HubComponent::IsMaxed() const {
    std::vector<UpgradeComponent*> upgrades = GetUpgrades();
    return std::all_of(upgrades.begin(), upgrades.end(), [](const UpgradeComponent* u) { return u->IsMaxed(); });
}
