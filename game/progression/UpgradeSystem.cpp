/*
 * Runs the single-upgrade stations and writes upgrade levels into the player's record. Entering a
 * zone selects its upgrade and opens the panel; a click buys a level or asks for an advert, and
 * the success event grants the level to the upgrade still selected. After either route the window
 * closes if the upgrade is gone, maxed or without an active zone. SaveUpgrades also serves the
 * other stations, which reach it through UpgradePurchase.
 */
#include "game/progression/UpgradeSystem.h"

#include "game/core/LoadingSystems.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "game/core/ItemsSystem.h"
#include "game/progression/MissionEvent.h"
#include "game/progression/ProgressionSystem.h"
#include "game/progression/UpgradePurchase.h"
#include "game/progression/UpgradeComponent.h"
#include "sdk/ads/ZVSDK.h"

#include <map>

using Quarlo::VarozIrivez::ZVSDK;

namespace {
bool ZoneStands(const Engine::Ref<UpgradezoneComponent>& zone) {
    // An inactive parent counts as well, so a zone hidden along with its surroundings no longer
    // stands.
    return zone && zone->gameObject().activeInHierarchy();
}
} // namespace

void UpgradeSystem::OnInit() {
    audioSource = Engine::Ref<Engine::AudioSource>(GetComponent<Engine::AudioSource>());
    itemsSystem = Engine::Ref<ItemsSystem>(ItemsSystem::i);
    if (screen) {
        screen->UpgradeAction.Remove(this, &UpgradeSystem::OnUpgradeClicked);
        screen->UpgradeAction.Add(this, &UpgradeSystem::OnUpgradeClicked);
    }
    ZVSDK::VideoSuccessEvent.Remove(this, &UpgradeSystem::GetFreeUpgrade);
    ZVSDK::VideoSuccessEvent.Add(this, &UpgradeSystem::GetFreeUpgrade);
}

void UpgradeSystem::Subscribe(bool subscribe) {
    UpgradezoneComponent::UpgradeZoneEnter.Remove(this, &UpgradeSystem::OnZoneEntered);
    UpgradezoneComponent::UpgradeZoneExit.Remove(this, &UpgradeSystem::OnZoneExited);
    if (!subscribe) return;
    UpgradezoneComponent::UpgradeZoneEnter.Add(this, &UpgradeSystem::OnZoneEntered);
    UpgradezoneComponent::UpgradeZoneExit.Add(this, &UpgradeSystem::OnZoneExited);
}

void UpgradeSystem::OnZoneEntered(UpgradeComponent* upgrade) {
    // A refused entry leaves the selection and the menu flag as they were.
    if (!game || game->IsInteracting || game->IsRobberyInProgress) return;
    selectedUpgrade = Engine::Ref<UpgradeComponent>(upgrade);
    game->IsUpgradesMenuOpen = true;
    if (screen) screen->ShowPanel(upgrade);
}

void UpgradeSystem::OnZoneExited(UpgradeComponent*) {
    CloseWindow();
}

void UpgradeSystem::CloseWindow() {
    // selectedUpgrade doubles as the pending reward, so it has to stay set for as long as an
    // advert should be able to pay out.
    selectedUpgrade = {};
    if (game) game->IsUpgradesMenuOpen = false;
    if (screen) screen->HidePanel();
}

UpgradePurchase UpgradeSystem::Purchase() const {
    return UpgradePurchase{audioSource.Get(), itemsSystem.Get(), player.get(), game.get(), advertName};
}

void UpgradeSystem::OnUpgradeClicked() {
    // A local Ref is used because a purchase may change the scene; it is tested again after the
    // purchase.
    Engine::Ref<UpgradeComponent> upgrade = selectedUpgrade;
    if (!upgrade || upgrade->IsMaxed()) return;
    // Looked up before the purchase, so the check at the end concerns the zone the player bought
    // from.
    Engine::Ref<UpgradezoneComponent> zone(upgrade->GetComponentInChildren<UpgradezoneComponent>());
    MissionType type = upgrade->GetType();
    if (Purchase().BuyOrOfferAdvert(*upgrade)) {
        if (screen) {
            screen->RebuildPanelData();
            screen->ButtonFeedback();
        }
        MissionEvent::Dispatch(type, 1);
    }
    // Runs after a failed purchase too. With an advert on offer the upgrade is normally unchanged,
    // so the window and the selection remain for GetFreeUpgrade.
    if (!upgrade || upgrade->IsMaxed() || !ZoneStands(zone)) CloseWindow();
}

void UpgradeSystem::GetFreeUpgrade() {
    // The success event reaches every subscribed station system, so rewards of other placements
    // are dropped here.
    if (!Purchase().IsOwnReward()) return;
    Engine::Ref<UpgradeComponent> upgrade = selectedUpgrade;
    if (!upgrade) return;
    // Maxed while the advert ran: nothing to grant.
    if (upgrade->IsMaxed()) {
        CloseWindow();
        return;
    }
    MissionType type = upgrade->GetType();
    Purchase().GrantRewarded(*upgrade);
    MissionEvent::Dispatch(type, 1);
    // The zone is fetched after the grant, so a missing or deactivated one closes the window
    // instead of refreshing it.
    if (!upgrade || upgrade->IsMaxed() || !ZoneStands(Engine::Ref<UpgradezoneComponent>(upgrade->GetZone()))) {
        CloseWindow();
    } else if (screen) {
        screen->RebuildPanelData();
        screen->ButtonFeedback();
    }
}

void UpgradeSystem::SaveUpgrades() {
    if (player) {
        std::vector<int>& slots = player->UpgradeData;
        // The first pass gives each slot one owner and the second writes. emplace keeps the first
        // entry, so if two upgrades share ID 4, the one found first owns slot 4 and the other is
        // reported.
        std::map<int, const UpgradeComponent*> owners;
        std::vector<UpgradeComponent*> upgrades = Engine::FindObjectsOfType<UpgradeComponent>();
        // Those the restore reported (an unusable slot, or one a later upgrade took) keep out of the record.
        if (const auto* loader = dynamic_cast<const LoadingUpgradesSystem*>(
                Tavrin::Bootstrap::systems.Find(typeid(LoadingUpgradesSystem))))
            std::erase_if(upgrades, [loader](const UpgradeComponent* u) { return loader->IsLeftOut(*u); });
        for (const UpgradeComponent* upgrade : upgrades) {
            int id = upgrade->GetUniqueID();
            // With 10 slots, IDs 0 to 9 fit, while -1 and 10 get no owner.
            if (id >= 0 && static_cast<size_t>(id) < slots.size()) owners.emplace(id, upgrade);
        }
        for (const UpgradeComponent* upgrade : upgrades) {
            int id = upgrade->GetUniqueID();
            bool inRange = id >= 0 && static_cast<size_t>(id) < slots.size();
            // inRange is tested first, so owners is only indexed with an ID the first pass has
            // entered.
            if (inRange && owners[id] == upgrade) {
                // Only owned slots are overwritten; a slot whose upgrade was not found keeps its
                // earlier level.
                slots[static_cast<size_t>(id)] = upgrade->GetRealLevel();
                continue;
            }
            // Outside the record's slots, or a slot another active upgrade holds: not saved.
            if (reported_.insert(upgrade->GetInstanceID()).second)
                Engine::Log::Error("Upgrade " + upgrade->gameObject().name() + " has uniqueID " + std::to_string(id) +
                                   (inRange ? ", which another active upgrade uses" : ", outside the record's slots") +
                                   "; its level is not saved");
        }
    }
    // Follows the slot writes so the save includes them, and runs even without a player. Listeners
    // and the reward recalculation come afterwards and see the updated slots.
    Tavrin::Bootstrap::SaveGame();
    OnUpgradesSaved.Raise();
    if (ProgressionSystem::i) ProgressionSystem::i->RecalculateExtraReward();
}
