/*
 * Opens and closes the shop panel as zone events arrive and turns its buy clicks into purchases. A
 * click stores the upgrade and row as pending before trying to pay; if money does not cover it,
 * they stay pending for the advert's success event, which GetFreeUpgrade handles. Either
 * successful route refreshes the panel and dispatches one step of mission progress.
 */
#include "game/progression/UpgradeShopSystem.h"

#include "engine/core/Time.h"
#include "framework/data/GameData.h"
#include "game/core/ItemsSystem.h"
#include "game/progression/MissionEvent.h"
#include "game/progression/UpgradeComponent.h"
#include "sdk/ads/ZVSDK.h"

using Quarlo::VarozIrivez::ZVSDK;

UpgradePurchase UpgradeShopSystem::Purchase() const {
    // Made afresh for each use: it holds raw pointers and a reference to advertName, so it should
    // not outlive the call.
    return UpgradePurchase{audioSource.Get(), itemsSystem.Get(), player.get(), game.get(), advertName};
}

void UpgradeShopSystem::OnInit() {
    audioSource = Engine::Ref<Engine::AudioSource>(GetComponent<Engine::AudioSource>());
    itemsSystem = Engine::Ref<ItemsSystem>(ItemsSystem::i);
    if (screen) {
        screen->OnBuyClicked.Remove(this, &UpgradeShopSystem::UpgradeObject);
        screen->OnBuyClicked.Add(this, &UpgradeShopSystem::UpgradeObject);
        screen->OnExitClicked.Remove(this, &UpgradeShopSystem::CloseMenu);
        screen->OnExitClicked.Add(this, &UpgradeShopSystem::CloseMenu);
    }
    ZVSDK::VideoSuccessEvent.Remove(this, &UpgradeShopSystem::GetFreeUpgrade);
    ZVSDK::VideoSuccessEvent.Add(this, &UpgradeShopSystem::GetFreeUpgrade);
}

void UpgradeShopSystem::Subscribe(bool isSubbing) {
    // Removing before adding keeps one subscription however often this is called with true.
    ShopComponent::ZoneEnter.Remove(this, &UpgradeShopSystem::OnZoneEntered);
    ShopComponent::ZoneExit.Remove(this, &UpgradeShopSystem::OnZoneExited);
    if (!isSubbing) return;
    ShopComponent::ZoneEnter.Add(this, &UpgradeShopSystem::OnZoneEntered);
    ShopComponent::ZoneExit.Add(this, &UpgradeShopSystem::OnZoneExited);
}

bool UpgradeShopSystem::CanOpenShop() const {
    return Engine::Time::time() >= nextTrigger && game && !game->IsRobberyInProgress && !game->IsInteracting;
}

void UpgradeShopSystem::OnZoneEntered(ShopComponent* shop) {
    // Passing this check also proves game is not null for the next line.
    if (!CanOpenShop()) return;
    game->IsUpgradesShopMenuOpen = true;
    if (screen) screen->ShowPanel(shop);
}

void UpgradeShopSystem::OnZoneExited(ShopComponent*) {
    CloseMenu();
    // Leaving at 20.0 blocks opening until 20.3. The exit button calls CloseMenu directly and sets
    // no such delay.
    nextTrigger = Engine::Time::time() + triggerCooldown;
}

void UpgradeShopSystem::CloseMenu() {
    if (game) game->IsUpgradesShopMenuOpen = false;
    if (screen) screen->HidePanel();
}

void UpgradeShopSystem::UpgradeObject(UpgradeComponent* upgradeComponent, ShopButtonUI* shopButton) {
    if (!upgradeComponent || upgradeComponent->IsMaxed()) return;
    // Stored before the purchase, because a false result may mean an advert is now running for
    // this pair.
    currentButton = Engine::Ref<ShopButtonUI>(shopButton);
    currentUpgrade = Engine::Ref<UpgradeComponent>(upgradeComponent);
    MissionType type = upgradeComponent->GetType();
    if (!Purchase().BuyOrOfferAdvert(*upgradeComponent)) return;
    if (screen) {
        screen->RebuildContentButtons();
        screen->PanelFeedback(currentButton.Get());
    }
    currentButton = {};
    currentUpgrade = {};
    MissionEvent::Dispatch(type, 1);
}

void UpgradeShopSystem::GetFreeUpgrade() {
    if (!Purchase().IsOwnReward() || !currentUpgrade) return;
    Engine::Ref<UpgradeComponent> upgrade = currentUpgrade;
    Engine::Ref<ShopButtonUI> row = currentButton;
    // Cleared before granting, so a repeated success event finds nothing pending. CloseMenu leaves
    // the pair alone, so the reward is still granted after the shop closes.
    currentButton = {};
    currentUpgrade = {};
    // Maxed while the advert ran: nothing to grant.
    if (upgrade->IsMaxed()) return;
    MissionType type = upgrade->GetType();
    Purchase().GrantRewarded(*upgrade);
    MissionEvent::Dispatch(type, 1);
    if (screen) {
        screen->RebuildContentButtons();
        screen->PanelFeedback(row.Get());
    }
}
