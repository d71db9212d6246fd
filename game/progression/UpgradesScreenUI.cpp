/*
 * Shows one upgrade at a time in a sliding panel. ShowPanel stores the upgrade in currentUpgrade,
 * and the refresh methods read it from there and do nothing when it is empty. Start has to record
 * the panel's two positions first, as they are the targets of the slides. A press of the buy
 * button passes the click cooldown, then either raises UpgradeAction for a listener to act on or
 * only moves the panel.
 */
#include "game/progression/UpgradesScreenUI.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "game/core/BigNumbersExtensions.h"
#include "game/core/ItemsSystem.h"
#include "game/core/UiTweens.h"
#include "game/progression/UpgradeComponent.h"

#include <algorithm>

void UpgradesScreenUI::Start() {
    if (fillColors.size() < 2)
        Engine::Log::Error("UpgradesScreenUI on " + gameObject().name() + " needs at least two fill colours; the bar keeps its own");
    if (!mainPanel) return;
    // Taken before Park gets the panel, so that the layout's own position is the one SlideIn
    // returns to.
    panelPosition = mainPanel->anchoredPosition();
    panelDisplacedPosition = UiTweens::Park(*mainPanel, 1024);
}

void UpgradesScreenUI::ShowPanel(UpgradeComponent* upgrade) {
    // Stored before the null check: a null upgrade clears the selection but leaves the panel as it
    // is.
    currentUpgrade = Engine::Ref<UpgradeComponent>(upgrade);
    if (!upgrade || !mainPanel) return;
    mainPanel->gameObject().SetActive(true);
    UpdateFillBar();
    if (mainIcon && !upgrade->GetUpgradeSprite().empty()) mainIcon->SetSprite(upgrade->GetUpgradeSprite());
    if (purchaseButtonUI) {
        purchaseButtonUI->Initialize(upgrade);
        if (Engine::Button* button = purchaseButtonUI->GetButton()) {
            // Removed before it is added, so that showing the panel again doesn't pile up
            // listeners on the same button.
            button->onClick.RemoveListener(this, &UpgradesScreenUI::UpgradeButtonClicked);
            button->onClick.AddListener(this, &UpgradesScreenUI::UpgradeButtonClicked);
        }
    }
    UiTweens::SlideIn(*mainPanel, panelPosition);
    RebuildPanelData();
}

void UpgradesScreenUI::HidePanel() {
    if (mainPanel) UiTweens::SlideOut(*mainPanel, panelDisplacedPosition);
}

void UpgradesScreenUI::RebuildPanelData() {
    UpgradeComponent* upgrade = currentUpgrade.Get();
    if (!upgrade) return;
    itemSystem = Engine::Ref<ItemsSystem>(ItemsSystem::i);
    int v = upgrade->GetLevel();
    if (const CosmeticData* stage = upgrade->GetCosmeticData()) {
        // A stage with a purpose text shows that text in place of the numbers and the bar. The bar
        // is switched through the filler's parent, so whatever else sits under that parent goes
        // with it.
        bool purpose = !stage->Purpose.empty();
        Engine::Transform* bar = fillerImage ? fillerImage->transform().parent() : nullptr;
        if (valueText) valueText->gameObject().SetActive(!purpose);
        if (bar) bar->gameObject().SetActive(!purpose);
        if (purposeText) {
            purposeText->gameObject().SetActive(purpose);
            if (purpose) purposeText->SetText(stage->Purpose);
        }
    }
    if (titleText) titleText->SetText(upgrade->GetTitle());
    UpdateFillBar();
    if (!valueText) return;
    if (upgrade->HasValue()) {
        valueText->SetText(Engine::Invariant::Format(format, BigNumbersExtensions::ConvertToBigNumberString(upgrade->GetValue(v)),
                                                     BigNumbersExtensions::ConvertToBigNumberString(upgrade->GetValue(v + 1))));
    } else {
        // At level 3 the default format gives "3 > 4".
        valueText->SetText(Engine::Invariant::Format(format, v, v + 1));
    }
}

void UpgradesScreenUI::UpdateFillBar() {
    UpgradeComponent* upgrade = currentUpgrade.Get();
    if (!upgrade || !fillerImage) return;
    int v = upgrade->GetLevel();
    // The bar counts in blocks of five: level 13 gives q = 2 and a target of 13 * 0.2 - 2 = 0.6,
    // three fifths full. A multiple of five gives about 0, an empty bar at the start of the next
    // block.
    int q = v / 5;
    float target = static_cast<float>(v) * 0.2f - static_cast<float>(q);
    Engine::Image& filler = *fillerImage;
    // The target is below 1, so a full bar is emptied first; the tween would otherwise run
    // backwards.
    if (filler.fillAmount() == 1.f) filler.SetFillAmount(0);
    // The tween may outlive the image, so its callbacks test this reference on each call.
    Engine::Ref<Engine::Image> weak(filler);
    Engine::Tweens::FillAmount(
        filler, [weak] { return weak ? weak->fillAmount() : 0.f; },
        [weak](float amount) {
            if (weak) weak->SetFillAmount(amount);
        },
        target, 0.2f);
    size_t count = fillColors.size();
    // Also keeps the upper bound of the clamp below from becoming negative on an empty list.
    if (count < 2) return;
    // Blocks past the end take the last colour: with three colours, level 13 asks for 2 and 3 and
    // gets colour 2 for both.
    auto colour = [&](int index) { return fillColors[static_cast<size_t>(std::clamp<int64_t>(index, 0, int64_t(count) - 1))]; };
    if (prevImage) prevImage->SetColor(colour(v >= 5 ? q : 0));
    filler.SetColor(colour(v >= 5 ? q + 1 : 1));
}

void UpgradesScreenUI::ButtonFeedback() {
    if (!mainPanel) return;
    UpgradeComponent* upgrade = currentUpgrade.Get();
    // UpgradeButtonClicked comes here only with a missing or unusable button, so nod is false on
    // that path.
    bool nod = purchaseButtonUI && purchaseButtonUI->IsUsable() && upgrade && !upgrade->IsMaxed();
    UiTweens::NodOrShake(*mainPanel, nod, 16);
}

void UpgradesScreenUI::UpgradeButtonClicked() {
    if (Engine::Time::time() < nextClick) return;
    if (purchaseButtonUI) purchaseButtonUI->PressEffect();
    if (purchaseButtonUI && purchaseButtonUI->IsUsable())
        UpgradeAction.Raise();
    else
        ButtonFeedback();
    // Refused presses start the cooldown too: after a press at 10.0, presses before 10.3 are
    // dropped without any effect.
    nextClick = Engine::Time::time() + kClickCooldown;
}
