#pragma once

#include "engine/math/Vector2.h"

#include <functional>

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

// Tweens of a rectangle's anchored position, the rectangle being their target.
namespace UiTweens {
Engine::Tween AnchorMove(Engine::RectTransform& rect, Engine::Vector2 end, float duration);
Engine::Tween PunchAnchored(Engine::RectTransform& rect, Engine::Vector2 punch, float duration, int vibrato,
                            float elasticity);
// The element's running tweens jump back to their start and die, then its scale is punched.
Engine::Tween RewindAndPunchScale(Engine::Transform& t, float punch, float duration, int vibrato, float elasticity);
// A sliding panel comes home (0.3 s, in-out-back) and punches by `punch` (0.6 s, vibrato 4,
// elasticity 2); it leaves the same way and is hidden once away.
void SlideIn(Engine::RectTransform& panel, Engine::Vector2 home, Engine::Vector2 punch = Engine::Vector2(0, 32));
// The same slide away, leaving the panel shown where it parks.
Engine::Tween SlideAway(Engine::RectTransform& panel, Engine::Vector2 away);
// `then` runs once the panel is away, before it is hidden.
void SlideOut(Engine::RectTransform& panel, Engine::Vector2 away, std::function<void()> then = {});
// A panel's start: its home is where the scene put it; it waits `drop` below, hidden. Returns the
// waiting place.
Engine::Vector2 Park(Engine::RectTransform& panel, float drop);
// The answer to a press: a nod of `nodHeight` when it did something, a sideways shake otherwise.
void NodOrShake(Engine::RectTransform& panel, bool nod, float nodHeight);
} // namespace UiTweens
