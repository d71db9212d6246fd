#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIScreen.h"

// The robbery banner, sliding in from above and pulsing while shown, and the panel with the
// police-call button (or its no-advert face), sliding in from the right.
class RobberyScreenUI : public Tavrin::UIScreen {
public:
    static constexpr float kBannerDrop = 1024;
    static constexpr float kPanelShift = 512;

    Engine::Ref<Engine::Button> policeButton;
    Engine::Ref<Engine::GameObject> noadButton;
    Engine::Ref<Engine::RectTransform> buttonsPanel;
    Engine::Ref<Engine::RectTransform> robberyTextTransform;
    Engine::Ref<Engine::GameObject> ReviewModeTextNormal;
    Engine::Ref<Engine::GameObject> ReviewModeTextNoNormal;
    float robberyTextSpeed = 0;
    float robberyTextScaleSize = 0;

    // The police button was pressed.
    Engine::Event<> OnButtonClicked;

    void Start() override;
    void Subscribe() override;

    void ShowPanel();
    void HidePanel();
    void ShowButton();
    void HideButton();
    // The police button when an advert can be shown, else the no-advert face.
    void EnableAdvert(bool isEnabled);
    void PulseText();
    void PoliceButtonClicked() { OnButtonClicked.Raise(); }

    Engine::Vector2 GetNormalPosition() const { return normalPosition; }
    Engine::Vector2 GetButtonPosition() const { return buttonPosition; }

private:
    Engine::Vector2 normalPosition;
    Engine::Vector2 displacedPosition;
    Engine::Vector2 buttonPosition;
    Engine::Vector2 displacedButtonPosition;
};
