#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/core/GameSystemWithScreen.h"
#include "framework/ui/UIScreen.h"
#include "game/progression/PurchaseButtonUI.h"
#include "game/progression/UpgradePurchase.h"

#include <string>
#include <vector>

class ItemsSystem;
class UpgradeComponent;

// One tab of a shop: its caption and its upgrades in row order.
struct TabData {
    std::string Name;
    std::vector<Engine::Ref<UpgradeComponent>> Upgrades;
};

// A floor zone selling upgrades under named tabs. It reports every body that enters or leaves.
class ShopComponent : public Engine::Component {
public:
    // Upgrades below this visible level get no row.
    int minLevelToShow = 0;
    std::vector<TabData> upgradeTabs;

    static inline Engine::Event<ShopComponent*> ZoneEnter;
    static inline Engine::Event<ShopComponent*> ZoneExit;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    const std::vector<TabData>& GetData() const { return upgradeTabs; }
    int GetMinLevel() const { return minLevelToShow; }
};

// Marks a tab made from the shop's tab template.
class TabButtonUI : public Engine::Component {};

// One row of the shop's list.
class ShopButtonUI : public Engine::Component {
public:
    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> subtitleText;
    Engine::Ref<Engine::Text> bubbleText;
    Engine::Ref<PurchaseButtonUI> mainButton;
    Engine::Ref<UpgradeComponent> upgradeComponent;

    Engine::Image* GetBackgroundImage() const { return backgroundImage.Get(); }
    Engine::Text* GetTitleText() const { return titleText.Get(); }
    Engine::Text* GetBubbleText() const { return bubbleText.Get(); }
    Engine::Text* GetDescriptionText() const { return subtitleText.Get(); }
    PurchaseButtonUI* GetPurchaseButton() const { return mainButton.Get(); }
    UpgradeComponent* GetUpgrade() const { return upgradeComponent.Get(); }
    void SetUpgrade(UpgradeComponent* upgrade) { upgradeComponent = Engine::Ref<UpgradeComponent>(upgrade); }
};

class UpgradeShopScreenUI : public Tavrin::UIScreen {
public:
    static constexpr float kClickCooldown = 0.3f;

    Engine::Ref<Engine::RectTransform> mainPanel;
    Engine::Ref<Engine::Transform> tabHolder;
    Engine::Ref<Engine::Transform> contentHolder;
    Engine::Ref<Engine::Button> exitButton;
    Engine::Sprite activeTabSprite;
    Engine::Sprite inactiveTabSprite;
    Engine::Ref<Engine::GameObject> tabTemplate;
    Engine::Ref<Engine::GameObject> buttonTemplate;
    // Before the level of a row's subtitle.
    std::string levelPrefix = "Lv. ";
    float nextClick = 0;
    Engine::Vector2 panelPosition;
    Engine::Vector2 panelDisplacedPosition;

    Engine::Event<> OnExitClicked;
    Engine::Event<UpgradeComponent*, ShopButtonUI*> OnBuyClicked;

    UpgradeShopScreenUI() { getScreenFromChild = true; }
    void Start() override;
    void Subscribe() override;

    void ShowPanel(ShopComponent* inputShopComponent);
    void HidePanel();
    void CreateButtons();
    void DestroyButtons();
    void ActivateTab(TabButtonUI* inputTabUI);
    void TabClicked(TabButtonUI* tabButton);
    void RebuildContentButtons();
    void PanelFeedback(ShopButtonUI* shopButtonUI);
    void BuyClicked(ShopButtonUI* shopButtonUI);
    void ExitClicked();

    ShopComponent* GetCurrentShop() const { return currentShop.Get(); }
    TabButtonUI* GetActiveTab() const { return lastActiveTab.Get(); }
    // The tabs in strip order, and the rows of one tab.
    std::vector<TabButtonUI*> GetTabs() const;
    std::vector<ShopButtonUI*> GetRows(const TabButtonUI* tab) const;

private:
    Engine::Ref<ItemsSystem> itemsSystem;
    Engine::Ref<TabButtonUI> lastActiveTab;
    Engine::Ref<ShopComponent> currentShop;
    struct TabRows {
        Engine::Ref<TabButtonUI> tab;
        std::vector<Engine::Ref<ShopButtonUI>> rows;
    };
    // Each tab with its rows, in creation (data) order.
    std::vector<TabRows> tabsUpgradesDictionary;
    const TabRows* Find(const TabButtonUI* tab) const;
};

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
