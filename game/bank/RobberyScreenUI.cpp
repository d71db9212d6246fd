/*
 * Slides the robbery banner and the button panel between a shown and a displaced position, and
 * forwards the police button's click as OnButtonClicked. Start records both positions for the Show
 * and Hide methods, so it has to run before them. References that are not set are skipped.
 */
#include "game/bank/RobberyScreenUI.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/UiTweens.h"
#include "sdk/ads/SdkSystem.h"

#include <cmath>

// The position set in the layout is the shown one. A banner at y -100 keeps that as its target and
// is moved to 924; a panel at x -200 is moved to 312.
void RobberyScreenUI::Start() {
    if (robberyTextTransform) {
        normalPosition = robberyTextTransform->anchoredPosition();
        displacedPosition = normalPosition + Engine::Vector2(0, kBannerDrop);
        robberyTextTransform->SetAnchoredPosition(displacedPosition);
    }
    if (buttonsPanel) {
        buttonPosition = buttonsPanel->anchoredPosition();
        displacedButtonPosition = buttonPosition + Engine::Vector2(kPanelShift, 0);
        buttonsPanel->SetAnchoredPosition(displacedButtonPosition);
    }
}

void RobberyScreenUI::Subscribe() {
    UIScreen::Subscribe();
    if (policeButton) policeButton->onClick.AddListener(this, &RobberyScreenUI::PoliceButtonClicked);
    // The lookup of SdkSystem waits 0.1 s instead of happening at once; if there is no instance by
    // then, the texts are not handed over.
    Invoke([this] {
        if (!SdkSystem::i) return;
        if (ReviewModeTextNormal) SdkSystem::i->AddVideoText(ReviewModeTextNormal->transform());
        if (ReviewModeTextNoNormal) SdkSystem::i->AddVideoText(ReviewModeTextNoNormal->transform());
    }, 0.1f);
}

void RobberyScreenUI::ShowPanel() {
    if (robberyTextTransform) UiTweens::SlideIn(*robberyTextTransform, normalPosition);
}

void RobberyScreenUI::HidePanel() {
    if (robberyTextTransform) UiTweens::SlideAway(*robberyTextTransform, displacedPosition);
}

void RobberyScreenUI::ShowButton() {
    if (buttonsPanel) UiTweens::SlideIn(*buttonsPanel, buttonPosition, Engine::Vector2(32, 0));
}

void RobberyScreenUI::HideButton() {
    if (buttonsPanel) UiTweens::SlideAway(*buttonsPanel, displacedButtonPosition);
}

void RobberyScreenUI::EnableAdvert(bool isEnabled) {
    if (policeButton) policeButton->gameObject().SetActive(isEnabled);
    if (noadButton) noadButton->SetActive(!isEnabled);
}

void RobberyScreenUI::PulseText() {
    if (!robberyTextTransform) return;
    // With robberyTextScaleSize 0.1 the scale swings between 0.9 and 1.1. It is computed from the
    // clock, not accumulated, so skipped frames cause no drift.
    const float scale = robberyTextScaleSize * std::sin(robberyTextSpeed * Engine::Time::time()) + 1;
    robberyTextTransform->SetLocalScale(Engine::Vector3(scale, scale, scale));
}
