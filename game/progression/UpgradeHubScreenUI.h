/*
 * Holds the panel's scene references, its two slide positions and the cards now on it. The hub
 * given to ShowPanel stays current until HidePanel, and usable clicks leave through UpgradeAction,
 * so the screen sells nothing itself.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIScreen.h"
#include "game/progression/HubComponent.h"
#include "game/progression/UpgradeCardUI.h"

#include <vector>

class ItemsSystem;
class UpgradeComponent;

// The hub's sliding panel: one card per upgrade of the hub, rebuilt after every purchase.
class UpgradeHubScreenUI : public Tavrin::UIScreen {
public:
    Engine::Ref<Engine::RectTransform> mainPanel;
    Engine::Ref<Engine::GameObject> upgradeCardTemplate;
    Engine::Ref<Engine::Transform> upgradeCardsRoot;
    float clickCooldown = 0.3f;
    // Earliest time at which the next click counts.
    float nextClick = 0;
    // Where the panel rests when shown and, in the next field, when hidden; Start sets both.
    Engine::Vector2 panelPosition;
    Engine::Vector2 panelDisplacedPosition;

    // A usable card button was pressed.
    Engine::Event<UpgradeComponent*, UpgradeCardUI*> UpgradeAction;

    UpgradeHubScreenUI() { getScreenFromChild = true; }
    void Start() override;

    void ShowPanel(HubComponent* inputHub);
    void HidePanel();
    // Adds to cards_ without clearing it, so DestroyUpgradeCards has to come first or cards double
    // up.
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
