/*
 * Drives a sliding security bar and a timed robbery window through tweens and short routines. A
 * level change arrives either to be written at once or to be tweened along with the guards'
 * emotes, and both ways end in the routine that sets the text, the warning flag and the drop event
 * 0.1 s later. Start has to run before the panel slides, since it records the two positions they
 * aim for. Tween callbacks hold weak references, because an image, panel or screen may be gone
 * when they fire.
 */
#include "game/bank/SecurityScreenUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"
#include "game/bank/GuardComponent.h"
#include "game/core/UiTweens.h"

#include <vector>

namespace {

// Getter and setter of an image's fill, holding the image weakly.
auto FillOf(const Engine::Ref<Engine::Image>& image) {
    // A vanished image reads as 0 and ignores writes, so a tween still running then touches
    // nothing.
    return std::pair{[image] { return image ? image->fillAmount() : 0.f; },
                     [image](float amount) {
                         if (image) image->SetFillAmount(amount);
                     }};
}

} // namespace

void SecurityScreenUI::Start() {
    if (windowImage) windowImage->SetFillAmount(0);
    if (fillerImage) {
        barAnimator = Engine::Ref<Engine::Animator>(fillerImage->gameObject().GetComponent<Engine::Animator>());
        barRectTransform = Engine::Ref<Engine::RectTransform>(fillerImage->rectTransform());
    }
    if (mainPanel) {
        // The position the panel has now becomes its resting one; with x = 40 there, it is parked
        // at 40 - 256 = -216.
        normalPosition = mainPanel->anchoredPosition();
        displacedPosition = normalPosition + Engine::Vector2(-kPanelShift, 0);
        mainPanel->SetAnchoredPosition(displacedPosition);
    }
    nextShake = Engine::Time::time() + 1;
}

void SecurityScreenUI::ShowPanel() {
    if (!mainPanel) return;
    // An unfinished slide is dropped first, otherwise two tweens would pull the panel to different
    // places.
    Engine::Tweens::Kill(*mainPanel);
    Engine::Ref<Engine::RectTransform> panel = mainPanel;
    UiTweens::AnchorMove(*mainPanel, normalPosition, 0.3f).OnComplete([panel] {
        if (panel) UiTweens::PunchAnchored(*panel, Engine::Vector2(32, 0), 0.6f, 4, 2);
    });
}

void SecurityScreenUI::HidePanel() {
    if (!mainPanel) return;
    Engine::Tweens::Kill(*mainPanel);
    UiTweens::AnchorMove(*mainPanel, displacedPosition, 0.3f);
}

void SecurityScreenUI::RebuildPopup(int oldLevel, int level, float fillNew, Engine::Color fillColor) {
    if (fillerImage) {
        fillerImage->SetColor(fillColor);
        fillerImage->SetFillAmount(fillNew);
    }
    // Only colour and fill are immediate: the text and the drop event still wait in the routine.
    StartCoroutine(UpdateState(oldLevel, level, false));
}

void SecurityScreenUI::PopupSecurity(int oldLevel, int level, float fillNew, Engine::Color fillColor) {
    bool isRising = false;
    if (fillerImage) {
        Engine::Image& image = *fillerImage;
        // Has to be read before the tween moves the fill: from 0.25 to 0.5 is rising, from 0.5 to
        // 0.25 is not.
        isRising = image.fillAmount() < fillNew;
        // The fill tween belongs to the screen, so the colour change below does not stop it.
        auto [get, set] = FillOf(fillerImage);
        Engine::Tweens::To(get, set, fillNew, 0.6f, this);
        Engine::Tweens::Kill(image);
        Engine::Ref<Engine::Image> weak = fillerImage;
        Engine::Tweens::ColorTo(
            image, [weak] { return weak ? weak->color() : Engine::Color{}; },
            [weak](Engine::Color c) {
                if (weak) weak->SetColor(c);
            },
            fillColor, 0.6f);
    }
    StartCoroutine(UpdateGuards(isRising));
    StartCoroutine(UpdateState(oldLevel, level, isRising));
}

Engine::Routine SecurityScreenUI::UpdateState(int oldLevel, int level, bool isPositive) {
    co_await Engine::WaitForSeconds(0.1f);
    // Raised ahead of the widget checks, so listeners hear of a drop even when the label or the
    // bar is absent.
    if (level < oldLevel) OnSecurityDropped.Raise(level);
    // Levels 0 and 1 warn, 2 and 3 show the good text.
    const bool isWarning = level < 2;
    if (textLabel) textLabel->SetText(isWarning ? badText : goodText);
    if (barAnimator) barAnimator->SetBool("IsWarning", isWarning);
    // Changes in quick succession move the bar at most once a second; the text and the flag above
    // are updated regardless.
    if (nextShake < Engine::Time::time()) {
        if (barRectTransform) UiTweens::NodOrShake(*barRectTransform, isPositive, -24);
        nextShake = Engine::Time::time() + 1;
    }
}

Engine::Routine SecurityScreenUI::UpdateGuards(bool isPositive) {
    co_await Engine::WaitForSeconds(0.1f);
    // A guard's emote may change the registry; walk a copy.
    std::vector<Engine::Ref<GuardComponent>> guards;
    for (GuardComponent* guard : GuardComponent::Hashset) guards.emplace_back(guard);
    for (auto& guard : guards) {
        if (!guard) continue;
        if (isPositive)
            guard->HappyEmote();
        else
            guard->SadEmote();
    }
}

void SecurityScreenUI::ShowWindow(bool isGood) {
    if (windowText) windowText->SetText(isGood ? goodWindowText : badWindowText);
    if (!windowImage) return;
    auto [get, set] = FillOf(windowImage);
    Engine::Tweens::FillAmount(*windowImage, get, set, 1, 0.3f).SetEase(Engine::Ease::OutQuad);
    // One hide timer: a window shown again while the last one is up stays its own full time.
    hideWindow_.Kill();
    // A rotation of zero length serves as a plain timer: its delay counts from this call, so the
    // 0.3 s of opening is part of the 5 s.
    hideWindow_ = Engine::Tweens::Rotate(windowImage->transform(), Engine::Vector3(0, 0, 0), 0)
                      .SetDelay(kWindowTime)
                      .OnComplete([self = Engine::Ref<SecurityScreenUI>(this)] {
                          if (self) self->HideWindow();
                      });
}

void SecurityScreenUI::HideWindow() {
    if (!windowImage) return;
    auto [get, set] = FillOf(windowImage);
    Engine::Tweens::FillAmount(*windowImage, get, set, 0, 0.3f).SetEase(Engine::Ease::OutQuad);
}
