/*
 * Builds the shop panel's tabs and rows from a ShopComponent, shows one tab's rows at a time and
 * passes buy and exit clicks on as events. ShowPanel stores the shop, clears leftovers, builds and
 * slides in; HidePanel slides out and destroys the tabs and rows when the slide ends.
 * lastActiveTab and the tab dictionary are the shared state: the dictionary decides which tabs
 * count as belonging to the open shop. Purchases happen in the listener of OnBuyClicked, which
 * then calls back for fresh texts and feedback.
 */
#include "game/progression/UpgradeShopScreenUI.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/EntityComponent.h"
#include "game/core/ItemsSystem.h"
#include "game/core/UiTweens.h"
#include "game/progression/UpgradeComponent.h"

void UpgradeShopScreenUI::Start() {
    if (!mainPanel) return;
    // The resting place is stored before Park is handed the panel; ShowPanel slides back to it.
    panelPosition = mainPanel->anchoredPosition();
    // The shop's panel is taller than the stations'.
    panelDisplacedPosition = UiTweens::Park(*mainPanel, 2048);
}

void UpgradeShopScreenUI::Subscribe() {
    if (!exitButton) return;
    // Removing first keeps a single listener when Subscribe runs more than once.
    exitButton->onClick.RemoveListener(this, &UpgradeShopScreenUI::ExitClicked);
    exitButton->onClick.AddListener(this, &UpgradeShopScreenUI::ExitClicked);
}

void UpgradeShopScreenUI::ExitClicked() {
    OnExitClicked.Raise();
}

// The result points into the dictionary's vector, so it must not be kept across CreateButtons or
// DestroyButtons.
const UpgradeShopScreenUI::TabRows* UpgradeShopScreenUI::Find(const TabButtonUI* tab) const {
    if (!tab) return nullptr;
    for (const TabRows& entry : tabsUpgradesDictionary)
        if (entry.tab == tab) return &entry;
    return nullptr;
}

std::vector<TabButtonUI*> UpgradeShopScreenUI::GetTabs() const {
    std::vector<TabButtonUI*> out;
    if (!tabHolder) return out;
    // Walks the holder's children because the strip order differs from the dictionary's creation
    // order. Children without a dictionary entry are skipped.
    for (int index = 0; index < tabHolder->childCount(); ++index)
        if (auto* tab = tabHolder->GetChild(index)->gameObject().GetComponent<TabButtonUI>(); tab && Find(tab))
            out.push_back(tab);
    return out;
}

std::vector<ShopButtonUI*> UpgradeShopScreenUI::GetRows(const TabButtonUI* tab) const {
    std::vector<ShopButtonUI*> out;
    if (const TabRows* entry = Find(tab))
        for (const auto& row : entry->rows)
            if (row) out.push_back(row.Get());
    return out;
}

void UpgradeShopScreenUI::ShowPanel(ShopComponent* inputShopComponent) {
    // Must be set before CreateButtons, which reads the shop from here and builds nothing when it
    // is empty.
    currentShop = Engine::Ref<ShopComponent>(inputShopComponent);
    itemsSystem = Engine::Ref<ItemsSystem>(ItemsSystem::i);
    if (mainPanel) mainPanel->gameObject().SetActive(true);
    // Tabs and rows of a hide the reopening interrupted go first.
    DestroyButtons();
    CreateButtons();
    if (mainPanel) UiTweens::SlideIn(*mainPanel, panelPosition);
}

void UpgradeShopScreenUI::HidePanel() {
    // The shop is forgotten at once, while the tabs and rows stay visible until the slide is over.
    // The callback holds a Ref because the screen may be gone by then.
    currentShop = {};
    if (!mainPanel) return;
    Engine::Ref<UpgradeShopScreenUI> self(this);
    UiTweens::SlideOut(*mainPanel, panelDisplacedPosition, [self] {
        if (self) self->DestroyButtons();
    });
}

void UpgradeShopScreenUI::CreateButtons() {
    ShopComponent* shop = currentShop.Get();
    if (!shop) return;
    tabsUpgradesDictionary.clear();
    Engine::Ref<UpgradeShopScreenUI> self(this);
    for (const TabData& data : shop->GetData()) {
        if (!tabTemplate) break;
        Engine::GameObject& made = Engine::Instantiate(*tabTemplate, tabHolder.Get());
        made.SetActive(true);
        // Each new tab goes to the front, so the strip runs opposite to the data: A, B, C in the
        // data stand as C, B, A.
        made.transform().SetAsFirstSibling();
        auto* tab = made.GetComponent<TabButtonUI>();
        if (!tab) tab = &made.AddComponent<TabButtonUI>();
        // The listener keeps Refs instead of raw pointers and checks both, so a click after the
        // screen or tab is destroyed does nothing.
        if (auto* button = made.GetComponent<Engine::Button>())
            button->onClick.AddListener(tab, [self, weak = Engine::Ref<TabButtonUI>(tab)] {
                if (self && weak) self->TabClicked(weak.Get());
            });
        if (auto* image = made.GetComponent<Engine::Image>()) image->SetType(Engine::Image::Type::Sliced);
        // Overwritten on every pass, so the last tab in the data, which is also the first in the
        // strip, is the one opened below.
        lastActiveTab = Engine::Ref<TabButtonUI>(tab);
        if (auto* caption = made.GetComponentInChildren<Engine::Text>(true)) caption->SetText(data.Name);
        TabRows entry{Engine::Ref<TabButtonUI>(tab), {}};
        for (const auto& upgrade : data.Upgrades) {
            // With a minimum of 1, an upgrade at level 0 gets no row and one at level 1 does. The
            // test runs only while building, so an upgrade that reaches the minimum later appears
            // at the next opening.
            if (!upgrade || upgrade->GetLevel() < shop->GetMinLevel() || !buttonTemplate) continue;
            Engine::GameObject& rowObject = Engine::Instantiate(*buttonTemplate, contentHolder.Get());
            auto* row = rowObject.GetComponent<ShopButtonUI>();
            if (!row) {
                Engine::Destroy(rowObject);
                continue;
            }
            row->SetUpgrade(upgrade.Get());
            // Rows of all tabs share one content holder, so each starts hidden until ActivateTab
            // shows those of its tab.
            rowObject.SetActive(false);
            if (PurchaseButtonUI* buy = row->GetPurchaseButton()) {
                if (Engine::Button* b = buy->GetButton())
                    b->onClick.AddListener(row, [self, weak = Engine::Ref<ShopButtonUI>(row)] {
                        if (self && weak) self->BuyClicked(weak.Get());
                    });
                buy->Initialize(upgrade.Get());
            }
            entry.rows.emplace_back(row);
        }
        tabsUpgradesDictionary.push_back(std::move(entry));
    }
    ActivateTab(lastActiveTab.Get());
}

void UpgradeShopScreenUI::ActivateTab(TabButtonUI* inputTabUI) {
    // Accepts only the tab already stored as lastActiveTab, so a caller has to store it first, as
    // TabClicked does. A shop without tabs ends here with null.
    if (!inputTabUI || lastActiveTab != inputTabUI) return;
    // Everything is hidden and marked inactive first, so the previous tab need not be remembered.
    for (const TabRows& entry : tabsUpgradesDictionary) {
        for (const auto& row : entry.rows)
            if (row) row->gameObject().SetActive(false);
        if (auto* image = entry.tab ? entry.tab->GetComponent<Engine::Image>() : nullptr) image->SetSprite(inactiveTabSprite);
    }
    for (ShopButtonUI* row : GetRows(inputTabUI)) row->gameObject().SetActive(true);
    UiTweens::RewindAndPunchScale(inputTabUI->transform(), -0.1f, 0.2f, 4, 1);
    if (mainPanel) {
        // Ends a running tween first, so a quick second click does not stack one punch on another.
        Engine::Tweens::RewindAndKill(*mainPanel);
        UiTweens::PunchAnchored(*mainPanel, Engine::Vector2(0, 32), 0.6f, 8, 2);
    }
    if (auto* image = inputTabUI->GetComponent<Engine::Image>()) image->SetSprite(activeTabSprite);
    // Comes after the rows are shown, since it hides again those whose upgrade object is inactive.
    RebuildContentButtons();
}

void UpgradeShopScreenUI::TabClicked(TabButtonUI* tabButton) {
    // Only tabs of the open shop.
    if (!Find(tabButton)) return;
    lastActiveTab = Engine::Ref<TabButtonUI>(tabButton);
    ActivateTab(tabButton);
}

void UpgradeShopScreenUI::RebuildContentButtons() {
    for (ShopButtonUI* row : GetRows(lastActiveTab.Get())) {
        UpgradeComponent* upgrade = row->GetUpgrade();
        if (!upgrade) continue;
        int v = upgrade->GetLevel();
        // Evaluated at each rebuild, so a purchase that activates or deactivates an upgrade's
        // object also shows or hides its row in the open tab.
        row->gameObject().SetActive(upgrade->gameObject().activeInHierarchy());
        if (Engine::Text* title = row->GetTitleText()) title->SetText(upgrade->GetTitle());
        std::string subtitle = upgrade->GetEntity() ? upgrade->GetEntity()->GetInformation() : levelPrefix + std::to_string(v);
        if (Engine::Image* background = row->GetBackgroundImage()) background->SetSprite(upgrade->GetIcon());
        // Overrides either subtitle chosen above: level 3 without an entity reads "Lv. 3", while
        // level 0 reads "Unlock" even with an entity. The bubble still shows the number.
        if (v <= 0) subtitle = "Unlock";
        if (Engine::Text* text = row->GetDescriptionText()) text->SetText(subtitle);
        if (Engine::Text* bubble = row->GetBubbleText()) bubble->SetText(std::to_string(v));
    }
}

void UpgradeShopScreenUI::PanelFeedback(ShopButtonUI* shopButtonUI) {
    // The row may have been destroyed while an advert ran, so it is checked before use.
    if (!mainPanel || !Engine::IsAlive(shopButtonUI)) return;
    PurchaseButtonUI* button = shopButtonUI->GetPurchaseButton();
    UpgradeComponent* upgrade = shopButtonUI->GetUpgrade();
    bool nod = button && button->IsUsable() && upgrade && !upgrade->IsMaxed();
    UiTweens::NodOrShake(*mainPanel, nod, 16);
    if (nod) UiTweens::RewindAndPunchScale(shopButtonUI->transform(), 0.1f, 0.3f, 6, 2);
}

void UpgradeShopScreenUI::BuyClicked(ShopButtonUI* shopButtonUI) {
    // Compares with the time set by the last accepted click: one at 10.0 blocks further clicks
    // until 10.3. Blocked clicks get no press effect and do not extend the wait.
    if (Engine::Time::time() < nextClick || !shopButtonUI) return;
    PurchaseButtonUI* button = shopButtonUI->GetPurchaseButton();
    if (button) button->PressEffect();
    // An unusable button still plays its press effect and starts the cooldown, but raises no
    // purchase.
    if (button && button->IsUsable()) OnBuyClicked.Raise(shopButtonUI->GetUpgrade(), shopButtonUI);
    nextClick = Engine::Time::time() + kClickCooldown;
}

void UpgradeShopScreenUI::DestroyButtons() {
    for (const TabRows& entry : tabsUpgradesDictionary) {
        for (const auto& row : entry.rows)
            if (row) Engine::Destroy(row->gameObject());
        if (entry.tab) Engine::Destroy(entry.tab->gameObject());
    }
    // Emptying the dictionary makes Find reject the old tabs, and a second call finds nothing left
    // to destroy.
    tabsUpgradesDictionary.clear();
    lastActiveTab = {};
}
