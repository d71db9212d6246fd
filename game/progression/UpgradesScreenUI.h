#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIScreen.h"
#include "game/progression/PurchaseButtonUI.h"

#include <string>
#include <vector>

class ItemsSystem;
class UpgradeComponent;

// The station's sliding panel: the upgrade's picture, title, level or value now and next, a bar in
// blocks of five levels and the buy button.
class UpgradesScreenUI : public Tavrin::UIScreen {
public:
    static constexpr float kClickCooldown = 0.3f;

    Engine::Ref<Engine::RectTransform> mainPanel;
    Engine::Ref<PurchaseButtonUI> purchaseButtonUI;
    // Argument 0: now, argument 1: next.
    std::string format = "{0} > {1}";
    Engine::Ref<Engine::Image> mainIcon;
    Engine::Ref<Engine::Image> prevImage;
    Engine::Ref<Engine::Image> fillerImage;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> valueText;
    Engine::Ref<Engine::Text> purposeText;
    std::vector<Engine::Color> fillColors;
    float nextClick = 0;
    Engine::Vector2 panelPosition;
    Engine::Vector2 panelDisplacedPosition;

    // The buy button was pressed while usable.
    Engine::Event<> UpgradeAction;

    UpgradesScreenUI() { getScreenFromChild = true; }
    void Start() override;

    void ShowPanel(UpgradeComponent* upgrade);
    void HidePanel();
    void RebuildPanelData();
    void UpdateFillBar();
    void ButtonFeedback();
    void UpgradeButtonClicked();
    UpgradeComponent* GetCurrentUpgrade() const { return currentUpgrade.Get(); }

private:
    Engine::Ref<ItemsSystem> itemSystem;
    Engine::Ref<UpgradeComponent> currentUpgrade;
};
