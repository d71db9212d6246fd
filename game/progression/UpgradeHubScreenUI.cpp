/*
 * Slides the hub's panel in and out and keeps its cards in step with their upgrades. ShowPanel
 * clears the old cards, makes new ones and fills in their labels. A click goes through
 * ButtonClicked to the UpgradeAction event, whose listener does the buying and then calls
 * RebuildUpgradeCards and PanelFeedback. Start has to run first, as both slides aim at positions
 * it records.
 */
#include "game/progression/UpgradeHubScreenUI.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/ItemsSystem.h"
#include "game/core/UiTweens.h"
#include "game/progression/UpgradeComponent.h"

void UpgradeHubScreenUI::Start() {
    if (!mainPanel) return;
    panelPosition = mainPanel->anchoredPosition();
    panelDisplacedPosition = UiTweens::Park(*mainPanel, 1024);
}

std::vector<UpgradeCardUI*> UpgradeHubScreenUI::GetCards() const {
    std::vector<UpgradeCardUI*> out;
    for (const auto& card : cards_)
        if (card) out.push_back(card.Get());
    return out;
}

void UpgradeHubScreenUI::ShowPanel(HubComponent* inputHub) {
    // HidePanel keeps the cards until its slide ends, so a quick return would otherwise show two
    // sets.
    DestroyUpgradeCards();
    if (mainPanel) {
        mainPanel->gameObject().SetActive(true);
        UiTweens::SlideIn(*mainPanel, panelPosition);
    }
    itemsSystem = Engine::Ref<ItemsSystem>(ItemsSystem::i);
    currentHub = Engine::Ref<HubComponent>(inputHub);
    CreateUpgradeCards(inputHub);
    RebuildUpgradeCards();
}

void UpgradeHubScreenUI::HidePanel() {
    // The hub is let go at once, while the cards stay on the panel until it has slid out.
    currentHub = {};
    if (!mainPanel) return;
    Engine::Ref<UpgradeHubScreenUI> self(this);
    UiTweens::SlideOut(*mainPanel, panelDisplacedPosition, [self] {
        if (self) self->DestroyUpgradeCards();
    });
}

void UpgradeHubScreenUI::CreateUpgradeCards(HubComponent* inputHub) {
    if (!inputHub || !upgradeCardTemplate) return;
    Engine::Ref<UpgradeHubScreenUI> self(this);
    for (UpgradeComponent* upgrade : inputHub->GetUpgrades()) {
        Engine::GameObject& made = Engine::Instantiate(*upgradeCardTemplate, upgradeCardsRoot.Get());
        // Switched on explicitly, so the template itself may be kept inactive.
        made.SetActive(true);
        auto* card = made.GetComponent<UpgradeCardUI>();
        if (!card) {
            Engine::Destroy(made);
            continue;
        }
        cards_.emplace_back(card);
        card->SetUpgrade(upgrade);
        if (PurchaseButtonUI* button = card->GetPurchaseButton()) {
            button->Initialize(upgrade);
            // The listener tests both references, since the screen or the card may be gone when a
            // click arrives.
            if (Engine::Button* b = button->GetButton())
                b->onClick.AddListener(card, [self, weak = Engine::Ref<UpgradeCardUI>(card)] {
                    if (self && weak) self->ButtonClicked(weak.Get());
                });
        }
        // With no icon set, the picture from the template stays.
        if (card->iconImage && !upgrade->GetIcon().empty()) {
            card->iconImage->SetSprite(upgrade->GetIcon());
            card->iconImage->SetNativeSize();
        }
    }
}

void UpgradeHubScreenUI::DestroyUpgradeCards() {
    for (const auto& card : cards_)
        if (card) Engine::Destroy(card->gameObject());
    cards_.clear();
}

void UpgradeHubScreenUI::RebuildUpgradeCards() {
    for (UpgradeCardUI* card : GetCards()) {
        UpgradeComponent* upgrade = card->GetUpgrade();
        // Shown again before the tests below, or a card hidden by an earlier rebuild would not
        // come back when its upgrade's object turns active.
        card->gameObject().SetActive(true);
        if (!upgrade) continue;
        if (card->nameText) card->nameText->SetText(upgrade->GetTitle());
        if (card->numberText) card->numberText->SetText(std::to_string(upgrade->GetLevel()));
        if (upgrade->ShouldHide() || !upgrade->gameObject().activeInHierarchy()) card->gameObject().SetActive(false);
    }
}

void UpgradeHubScreenUI::PanelFeedback(UpgradeCardUI* cardComponent) {
    // The card may have been destroyed while an advert ran, so a null check alone would not do.
    if (!mainPanel || !Engine::IsAlive(cardComponent)) return;
    PurchaseButtonUI* button = cardComponent->GetPurchaseButton();
    UpgradeComponent* upgrade = cardComponent->GetUpgrade();
    // Judged by the state after the purchase: the button must still be usable and the upgrade must
    // have levels left.
    UiTweens::NodOrShake(*mainPanel, button && button->IsUsable() && upgrade && !upgrade->IsMaxed(), 32);
}

void UpgradeHubScreenUI::ButtonClicked(UpgradeCardUI* cardComponent) {
    if (Engine::Time::time() < nextClick || !cardComponent) return;
    PurchaseButtonUI* button = cardComponent->GetPurchaseButton();
    if (button) button->PressEffect();
    // An unusable button still gets its press effect and starts the cooldown, but raises nothing.
    if (button && button->IsUsable()) UpgradeAction.Raise(cardComponent->GetUpgrade(), cardComponent);
    // One limit serves the whole panel: after a click at 10.0 with a cooldown of 0.3, clicks on
    // any card are dropped until 10.3.
    nextClick = Engine::Time::time() + clickCooldown;
}
