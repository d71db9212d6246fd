/*
 * Starts the position and scale tweens of panels and buttons. The slides build on AnchorMove,
 * which, like PunchAnchored, reads and writes the rectangle through weak accessors. A slide first
 * kills the tweens running on its panel, so one reversed midway sets out from where it stands,
 * whereas the press reactions rewind first.
 */
#include "game/core/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"

namespace UiTweens {

namespace {
// Weak, so a tween step never reaches a rectangle that went (the engine kills its tweens anyway).
auto Getter(Engine::RectTransform& rect) {
    return [r = Engine::Ref<Engine::RectTransform>(rect)] { return r ? r->anchoredPosition() : Engine::Vector2{}; };
}
auto Setter(Engine::RectTransform& rect) {
    return [r = Engine::Ref<Engine::RectTransform>(rect)](Engine::Vector2 v) {
        if (r) r->SetAnchoredPosition(v);
    };
}
} // namespace

Engine::Tween AnchorMove(Engine::RectTransform& rect, Engine::Vector2 end, float duration) {
    return Engine::Tweens::AnchorMove(rect, Getter(rect), Setter(rect), end, duration);
}

Engine::Tween PunchAnchored(Engine::RectTransform& rect, Engine::Vector2 punch, float duration, int vibrato,
                            float elasticity) {
    return Engine::Tweens::PunchAnchored(rect, Getter(rect), Setter(rect), punch, duration, vibrato, elasticity);
}

Engine::Tween RewindAndPunchScale(Engine::Transform& t, float punch, float duration, int vibrato, float elasticity) {
    // Without the rewind, a second press during a punch would take the half-punched scale as its
    // base, and the element would drift from its true size.
    Engine::Tweens::RewindAndKill(t);
    return Engine::Tweens::PunchScale(t, Engine::Vector3(punch, punch, punch), duration, vibrato, elasticity);
}

void SlideIn(Engine::RectTransform& panel, Engine::Vector2 home, Engine::Vector2 punch) {
    Engine::Tweens::Kill(panel);
    Engine::Ref<Engine::RectTransform> weak(panel);
    // The punch waits for the slide to complete, because both write the anchored position.
    AnchorMove(panel, home, 0.3f).SetEase(Engine::Ease::InOutBack).OnComplete([weak, punch] {
        if (weak) PunchAnchored(*weak, punch, 0.6f, 4, 2);
    });
}

Engine::Tween SlideAway(Engine::RectTransform& panel, Engine::Vector2 away) {
    Engine::Tweens::Kill(panel);
    return AnchorMove(panel, away, 0.3f).SetEase(Engine::Ease::InOutBack);
}

void SlideOut(Engine::RectTransform& panel, Engine::Vector2 away, std::function<void()> then) {
    Engine::Ref<Engine::GameObject> weak(panel.gameObject());
    SlideAway(panel, away).OnComplete([weak, then = std::move(then)] {
        // The callback runs first and may destroy the panel, so the weak reference is tested only
        // afterwards.
        if (then) then();
        if (weak) weak->SetActive(false);
    });
}

Engine::Vector2 Park(Engine::RectTransform& panel, float drop) {
    // A panel at (0, 50) with a drop of 200 waits at (0, -150). Only that place is returned, so a
    // caller that needs home must read it beforehand.
    Engine::Vector2 away = panel.anchoredPosition() - Engine::Vector2(0, drop);
    panel.SetAnchoredPosition(away);
    panel.gameObject().SetActive(false);
    return away;
}

void NodOrShake(Engine::RectTransform& panel, bool nod, float nodHeight) {
    Engine::Tweens::RewindAndKill(panel);
    if (nod)
        PunchAnchored(panel, Engine::Vector2(0, nodHeight), 0.6f, 8, 2);
    else
        PunchAnchored(panel, Engine::Vector2(24, 0), 0.6f, 16, 2);
}

} // namespace UiTweens
