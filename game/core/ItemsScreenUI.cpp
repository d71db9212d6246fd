/*
 * Slides the stack-full label between its layout position and a point 1024 units higher. Start has
 * to run first, because it records both positions and parks the label at the upper one. The
 * isShown flag turns repeated calls into no-ops, so a running slide is not restarted.
 */
#include "game/core/ItemsScreenUI.h"

#include "engine/tween/Tweens.h"
#include "game/core/UiTweens.h"

void ItemsScreenUI::Start() {
    if (!maxTextTransform) return;
    textPosition = maxTextTransform->anchoredPosition();
    textDisplacedPosition = textPosition + Engine::Vector2(0, 1024);
    maxTextTransform->SetAnchoredPosition(textDisplacedPosition);
}

void ItemsScreenUI::ShowMaxStackText() {
    if (isShown || !maxTextTransform) return;
    isShown = true;
    Engine::RectTransform& label = *maxTextTransform;
    // An earlier slide or punch would go on pulling at the same position, so it is stopped first.
    Engine::Tweens::Kill(label);
    Engine::Ref<Engine::RectTransform> weak(label);
    UiTweens::AnchorMove(label, textPosition, 0.6f).SetEase(Engine::Ease::InOutBack).OnComplete([weak] {
        if (weak) UiTweens::PunchAnchored(*weak, Engine::Vector2(0, 32), 0.6f, 4, 2);
    });
}

void ItemsScreenUI::HideMaxStackText() {
    if (!isShown || !maxTextTransform) return;
    isShown = false;
    Engine::Tweens::Kill(*maxTextTransform);
    UiTweens::AnchorMove(*maxTextTransform, textDisplacedPosition, 0.3f).SetEase(Engine::Ease::InOutBack);
}
