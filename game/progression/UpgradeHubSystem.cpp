/*
 * Links the hub zones, the card panel and the advert rewards. Entering a zone opens the panel, and
 * a click on a card either completes a purchase at once or leaves the card and upgrade pending
 * until a reward arrives. Both routes end in Finish, which refreshes the panel and clears the
 * pending pair.
 */
#include "game/progression/UpgradeHubSystem.h"

#include "framework/data/GameData.h"
#include "game/core/ItemsSystem.h"
#include "game/progression/UpgradeComponent.h"
#include "sdk/ads/ZVSDK.h"

using Quarlo::VarozIrivez::ZVSDK;

// Built anew for each call, so what must last from click to reward is kept in currentCard and
// currentUpgrade instead.
UpgradePurchase UpgradeHubSystem::Purchase() const {
    return UpgradePurchase{audioSource.Get(), itemsSystem.Get(), player.get(), game.get(), advertName};
}

void UpgradeHubSystem::OnInit() {
    audioSource = Engine::Ref<Engine::AudioSource>(GetComponent<Engine::AudioSource>());
    itemsSystem = Engine::Ref<ItemsSystem>(ItemsSystem::i);
    if (screen) {
        // Removing first keeps a repeated OnInit from handling each click twice.
        screen->UpgradeAction.Remove(this, &UpgradeHubSystem::OnUpgradeClicked);
        screen->UpgradeAction.Add(this, &UpgradeHubSystem::OnUpgradeClicked);
    }
    ZVSDK::VideoSuccessEvent.Remove(this, &UpgradeHubSystem::GetFreeUpgrade);
    ZVSDK::VideoSuccessEvent.Add(this, &UpgradeHubSystem::GetFreeUpgrade);
}

void UpgradeHubSystem::Subscribe(bool isSubbing) {
    HubComponent::ZoneEnter.Remove(this, &UpgradeHubSystem::OnZoneEntered);
    HubComponent::ZoneExit.Remove(this, &UpgradeHubSystem::OnZoneExited);
    if (!isSubbing) return;
    HubComponent::ZoneEnter.Add(this, &UpgradeHubSystem::OnZoneEntered);
    HubComponent::ZoneExit.Add(this, &UpgradeHubSystem::OnZoneExited);
}

void UpgradeHubSystem::OnZoneEntered(HubComponent* hub) {
    // A refused entry is not tried again later; the panel waits for the next ZoneEnter.
    if (!game || game->IsRobberyInProgress || game->IsInteracting) return;
    currentHub = Engine::Ref<HubComponent>(hub);
    game->IsUpgradesHubMenuOpen = true;
    if (screen) screen->ShowPanel(hub);
}

void UpgradeHubSystem::OnZoneExited(HubComponent*) {
    CloseWindow();
}

void UpgradeHubSystem::CloseWindow() {
    // The pending card and upgrade are left alone, so a reward that arrives after the player has
    // walked out still reaches its upgrade.
    currentHub = {};
    if (game) game->IsUpgradesHubMenuOpen = false;
    if (screen) screen->HidePanel();
}

void UpgradeHubSystem::Finish() {
    if (screen) {
        // The refresh and the feedback both come before the clearing below, since the feedback
        // needs currentCard.
        screen->RebuildUpgradeCards();
        screen->PanelFeedback(currentCard.Get());
    }
    currentCard = {};
    currentUpgrade = {};
}

void UpgradeHubSystem::OnUpgradeClicked(UpgradeComponent* upgradeComponent, UpgradeCardUI* upgradeCardUI) {
    if (!upgradeComponent || upgradeComponent->IsMaxed()) return;
    // Stored before the purchase call, so the pair is already in place for GetFreeUpgrade if the
    // call does not finish the sale.
    currentCard = Engine::Ref<UpgradeCardUI>(upgradeCardUI);
    currentUpgrade = Engine::Ref<UpgradeComponent>(upgradeComponent);
    if (Purchase().BuyOrOfferAdvert(*upgradeComponent)) Finish();
}

void UpgradeHubSystem::GetFreeUpgrade() {
    // The reward event is shared, so one that is not this hub's own is passed over; once Finish
    // has cleared the pending upgrade, a repeated event grants nothing.
    if (!Purchase().IsOwnReward() || !currentUpgrade) return;
    // Maxed while the advert ran: nothing to grant, nothing pending any more.
    if (currentUpgrade->IsMaxed()) {
        currentCard = {};
        currentUpgrade = {};
        return;
    }
    Purchase().GrantRewarded(*currentUpgrade);
    Finish();
}
