/*
 * Holds the scene references and state of the storage offer panel and announces its two button
 * presses as events, leaving the outcome of an accepted or refused offer to the listeners.
 * Subscribe prepares the two positions that Show and Hide slide between, and UpdateButton keeps
 * the readiness flag and the two alternative button contents in step.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIScreen.h"

#include <string>

class StorageComponent;

// The storages' HUD: the bubbles over the storages and the panel offering a free level of a full
// storage for a rewarded advert.
class StoragesScreenUI : public Tavrin::UIScreen {
public:
    // "{0}": the storage upgrade's title.
    std::string titleFormat = "{0}";
    Engine::Ref<Engine::Image> miniIcon;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Transform> bubblesHolder;
    Engine::Ref<Engine::RectTransform> mainPanel;
    Engine::Ref<Engine::Button> advertButton;
    Engine::Ref<Engine::Button> refuseButton;
    // Shown while the advert is ready; noadvertContent takes its place otherwise.
    Engine::Ref<Engine::GameObject> advertContent;
    Engine::Ref<Engine::GameObject> noadvertContent;
    Engine::Ref<Engine::Transform> reviewModeTextTransform;
    // While false, a press on the advert button raises no event.
    bool isWorking = false;
    Engine::Vector2 panelPosition;
    Engine::Vector2 panelDisplacedPosition;

    Engine::Event<> OnAdvertClicked;
    Engine::Event<> OnRefuseClicked;

    StoragesScreenUI() { getScreenFromChild = true; }
    void Subscribe() override;

    void Show(StorageComponent* storage);
    void Hide();
    void UpdateButton(bool ready);
    void AdvertButton(Engine::Button* button);
    void RefuseButton(Engine::Button* button);
    Engine::Transform* GetBubblesHolder() const { return bubblesHolder.Get(); }
};
