#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/core/GameSystemWithScreen.h"
#include "game/progression/UpgradeHubScreenUI.h"
#include "game/progression/UpgradePurchase.h"

#include <string>

class ItemsSystem;
class UpgradeComponent;

// The hubs: the panel follows the player into and out of their zones; every card buys a level with
// money or, short of money, for a rewarded advert of the hub's own placement.
class UpgradeHubSystem : public Tavrin::GameSystemWithScreen<UpgradeHubScreenUI>, public Tavrin::IIniting {
public:
    std::string advertName;

    void OnInit() override;
    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }

    void Subscribe(bool isSubbing);
    void OnZoneEntered(HubComponent* hub);
    void OnZoneExited(HubComponent* hub);
    void CloseWindow();
    void OnUpgradeClicked(UpgradeComponent* upgradeComponent, UpgradeCardUI* upgradeCardUI);
    void GetFreeUpgrade();

    HubComponent* GetCurrentHub() const { return currentHub.Get(); }
    UpgradeComponent* GetPendingUpgrade() const { return currentUpgrade.Get(); }

private:
    UpgradePurchase Purchase() const;
    // After a granted level: the cards refresh and the card answers; nothing is pending any more.
    void Finish();

    Engine::Ref<Engine::AudioSource> audioSource;
    Engine::Ref<ItemsSystem> itemsSystem;
    Engine::Ref<HubComponent> currentHub;
    Engine::Ref<UpgradeCardUI> currentCard;
    Engine::Ref<UpgradeComponent> currentUpgrade;
};
