#include "game/core/UiTweens.h"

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
    Engine::Tweens::RewindAndKill(t);
    return Engine::Tweens::PunchScale(t, Engine::Vector3(punch, punch, punch), duration, vibrato, elasticity);
}

} // namespace UiTweens
