#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "framework/ui/UIScreen.h"
#include "game/progression/ShopButtonUI.h"
#include "game/progression/ShopComponent.h"
#include "game/progression/TabButtonUI.h"

#include <string>
#include <vector>

class ItemsSystem;
class UpgradeComponent;

// The shop's tall sliding panel: a strip of tabs and a scrolling list of rows, built at every
// opening and destroyed once the panel is away.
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
