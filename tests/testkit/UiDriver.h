#pragma once

#include "engine/core/World.h"
#include "engine/math/Vector2.h"

namespace Engine {
class Button;
class RectTransform;
} // namespace Engine

namespace Testkit {

// Plays a finger on the screen of a world, through the input injection, stepping frames as a player's
// touches would take them. Screen pixels, origin bottom-left.
class UiDriver {
public:
    explicit UiDriver(Engine::World& world, int fingerId = 0) : world_(world), fingerId_(fingerId) {}

    // Taps the centre of the rectangle on the screen: down, a frame, up, a frame; then `framesAfter`
    // more frames. The click handlers have run when it returns.
    void Click(const Engine::RectTransform& target, int framesAfter = 0);
    void Click(const Engine::Button& button, int framesAfter = 0);
    // Touches a point for `holdFrames` frames and lifts the finger (a frame more).
    void Tap(Engine::Vector2 point, int holdFrames = 1);
    // Presses at `from`, moves in a straight line to `to` over `frames` frames and, when `release`,
    // lifts the finger there (one frame more). Without release the finger stays down at `to`.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int frames, bool release = true);

    // The steps on their own; each takes one frame.
    void Press(Engine::Vector2 point);
    void MoveTo(Engine::Vector2 point);
    void Release();

    // The centre of the rectangle on the screen.
    static Engine::Vector2 ScreenCentre(const Engine::RectTransform& target);

private:
    Engine::World& world_;
    int fingerId_;
};

} // namespace Testkit
