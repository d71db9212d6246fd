/*
 * Binds the widgets of a single shop row to the upgrade it offers and hands them out as plain
 * pointers, while the row itself keeps only references.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/PurchaseButtonUI.h"

class UpgradeComponent;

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
    // The description lives in the field named subtitleText.
    Engine::Text* GetDescriptionText() const { return subtitleText.Get(); }
    PurchaseButtonUI* GetPurchaseButton() const { return mainButton.Get(); }
    UpgradeComponent* GetUpgrade() const { return upgradeComponent.Get(); }
    // Stores the link and nothing more; the row's texts, image and button keep their old content
    // until the caller refreshes them.
    void SetUpgrade(UpgradeComponent* upgrade) { upgradeComponent = Engine::Ref<UpgradeComponent>(upgrade); }
};
