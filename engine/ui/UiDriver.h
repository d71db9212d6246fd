#pragma once

#include "engine/core/World.h"
#include "engine/math/Vector2.h"

#include <string_view>

namespace Engine {

class Button;
class FloatingJoystick;
class RectTransform;

// Plays a finger on the screen of a world, through the input injection, stepping frames as a player's
// touches would take them. Screen pixels, origin bottom-left. Tests drive scenes with it, and so will
// the autopilot of the headless run.
class UiDriver {
public:
    explicit UiDriver(World& world, int fingerId = 0) : world_(world), fingerId_(fingerId) {}

    // Taps the centre of the rectangle on the screen: down, a frame, up, a frame; then `framesAfter`
    // more frames. The click handlers have run when it returns.
    void Click(const RectTransform& target, int framesAfter = 0);
    void Click(const Button& button, int framesAfter = 0);
    // Clicks the button on the active object of that name; std::logic_error when there is none.
    void ClickButton(std::string_view objectName, int framesAfter = 0);
    // Touches a point for `holdFrames` frames and lifts the finger (a frame more).
    void Tap(Vector2 point, int holdFrames = 1);
    // Presses at `from`, moves in a straight line to `to` over `frames` frames and, when `release`,
    // lifts the finger there (one frame more). Without release the finger stays down at `to`.
    void Drag(Vector2 from, Vector2 to, int frames, bool release = true);

    // Presses the middle of the joystick's area and moves the finger so that the stick reads
    // `direction` (length 1: full tilt). The finger stays down until Release. Two frames.
    void TiltJoystick(const FloatingJoystick& joystick, Vector2 direction);
    // The same on the first active joystick of the loaded scenes; std::logic_error when there is none.
    void TiltJoystick(Vector2 direction);

    // The steps on their own; each takes one frame.
    void Press(Vector2 point);
    void MoveTo(Vector2 point);
    void Release();

    // The same touches for the next frame without stepping it: for a caller that runs the frames
    // itself and decides its input frame by frame (the headless autopilot).
    void InjectPress(Vector2 point);
    void InjectMove(Vector2 point);
    void InjectRelease();

    // Where a finger pressed on the joystick's area starts, and where it must be for the stick to
    // read `direction` (length 1: full tilt); std::logic_error without an area or a background.
    static Vector2 JoystickCentre(const FloatingJoystick& joystick);
    static Vector2 JoystickPoint(const FloatingJoystick& joystick, Vector2 direction);

    // The centre of the rectangle on the screen.
    static Vector2 ScreenCentre(const RectTransform& target);

private:
    World& world_;
    int fingerId_;
};

} // namespace Engine
