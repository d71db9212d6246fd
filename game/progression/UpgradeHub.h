#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/GameSystemWithScreen.h"
#include "framework/ui/UIScreen.h"
#include "game/progression/PurchaseButtonUI.h"
#include "game/progression/UpgradePurchase.h"

#include <string>
#include <vector>

class ItemsSystem;
class UpgradeComponent;

// A floor zone selling a fixed set of upgrades, one card each. It reports every body that enters or
// leaves: the content keeps everyone but the player out.
class HubComponent : public Engine::Component {
public:
    std::vector<Engine::Ref<UpgradeComponent>> upgradeComponents;

    static inline Engine::Event<HubComponent*> ZoneEnter;
    static inline Engine::Event<HubComponent*> ZoneExit;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    std::vector<UpgradeComponent*> GetUpgrades() const;
    // All its upgrades maxed; true for an empty list.
    bool IsMaxed() const;
};

// One card of the hub's panel.
class UpgradeCardUI : public Engine::Component {
public:
    Engine::Ref<Engine::Image> iconImage;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Text> numberText;
    Engine::Ref<PurchaseButtonUI> purchaseButton;
    Engine::Ref<UpgradeComponent> upgradeComponent;

    UpgradeComponent* GetUpgrade() const { return upgradeComponent.Get(); }
    void SetUpgrade(UpgradeComponent* upgrade) { upgradeComponent = Engine::Ref<UpgradeComponent>(upgrade); }
    PurchaseButtonUI* GetPurchaseButton() const { return purchaseButton.Get(); }
};

class UpgradeHubScreenUI : public Tavrin::UIScreen {
public:
    Engine::Ref<Engine::RectTransform> mainPanel;
    Engine::Ref<Engine::GameObject> upgradeCardTemplate;
    Engine::Ref<Engine::Transform> upgradeCardsRoot;
    float clickCooldown = 0.3f;
    float nextClick = 0;
    Engine::Vector2 panelPosition;
    Engine::Vector2 panelDisplacedPosition;

    // A usable card button was pressed.
    Engine::Event<UpgradeComponent*, UpgradeCardUI*> UpgradeAction;

    UpgradeHubScreenUI() { getScreenFromChild = true; }
    void Start() override;

    void ShowPanel(HubComponent* inputHub);
    void HidePanel();
    void CreateUpgradeCards(HubComponent* inputHub);
    void DestroyUpgradeCards();
    void RebuildUpgradeCards();
    void PanelFeedback(UpgradeCardUI* cardComponent);
    void ButtonClicked(UpgradeCardUI* cardComponent);

    HubComponent* GetCurrentHub() const { return currentHub.Get(); }
    std::vector<UpgradeCardUI*> GetCards() const;

private:
    Engine::Ref<ItemsSystem> itemsSystem;
    Engine::Ref<HubComponent> currentHub;
    std::vector<Engine::Ref<UpgradeCardUI>> cards_;
};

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
