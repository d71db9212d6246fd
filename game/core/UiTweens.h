#pragma once

#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

// Tweens of a rectangle's anchored position, the rectangle being their target.
namespace UiTweens {
Engine::Tween AnchorMove(Engine::RectTransform& rect, Engine::Vector2 end, float duration);
Engine::Tween PunchAnchored(Engine::RectTransform& rect, Engine::Vector2 punch, float duration, int vibrato,
                            float elasticity);
// The element's running tweens jump back to their start and die, then its scale is punched.
Engine::Tween RewindAndPunchScale(Engine::Transform& t, float punch, float duration, int vibrato, float elasticity);
// A sliding panel comes home (0.3 s, in-out-back) and punches by (0, 32); it leaves the same way and
// is hidden once away.
void SlideIn(Engine::RectTransform& panel, Engine::Vector2 home);
void SlideOut(Engine::RectTransform& panel, Engine::Vector2 away);
} // namespace UiTweens
