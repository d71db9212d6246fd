#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/core/GameSystemWithScreen.h"
#include "game/progression/UpgradePurchase.h"
#include "game/progression/UpgradeShopScreenUI.h"

#include <string>

class ItemsSystem;
class UpgradeComponent;

// The shops: they open on entry (not again within `triggerCooldown` of leaving) and close on leaving or
// by their exit button; each row buys a level with money or for a rewarded advert of the shop's own
// placement, and reports mission progress.
class UpgradeShopSystem : public Tavrin::GameSystemWithScreen<UpgradeShopScreenUI>, public Tavrin::IIniting {
public:
    std::string advertName;
    float triggerCooldown = 0.3f;
    float nextTrigger = 0;

    void OnInit() override;
    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }

    void Subscribe(bool isSubbing);
    void OnZoneEntered(ShopComponent* shop);
    void OnZoneExited(ShopComponent* shop);
    bool CanOpenShop() const;
    void CloseMenu();
    void UpgradeObject(UpgradeComponent* upgradeComponent, ShopButtonUI* shopButton);
    void GetFreeUpgrade();

    UpgradeComponent* GetPendingUpgrade() const { return currentUpgrade.Get(); }

private:
    UpgradePurchase Purchase() const;

    Engine::Ref<Engine::AudioSource> audioSource;
    Engine::Ref<ItemsSystem> itemsSystem;
    Engine::Ref<ShopButtonUI> currentButton;
    Engine::Ref<UpgradeComponent> currentUpgrade;
};
