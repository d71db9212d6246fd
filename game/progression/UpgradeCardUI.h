/*
 * Ties the widgets of a card to the upgrade it sells, for UpgradeHubScreenUI to fill after it has
 * instantiated the card.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/PurchaseButtonUI.h"

class UpgradeComponent;

// One card of the hub's panel.
class UpgradeCardUI : public Engine::Component {
public:
    Engine::Ref<Engine::Image> iconImage;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Text> numberText;
    Engine::Ref<PurchaseButtonUI> purchaseButton;
    Engine::Ref<UpgradeComponent> upgradeComponent;

    UpgradeComponent* GetUpgrade() const { return upgradeComponent.Get(); }
    // Changes the link alone; icon, texts and purchase button have to be set separately.
    void SetUpgrade(UpgradeComponent* upgrade) { upgradeComponent = Engine::Ref<UpgradeComponent>(upgrade); }
    PurchaseButtonUI* GetPurchaseButton() const { return purchaseButton.Get(); }
};
