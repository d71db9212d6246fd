/*
 * Builds finger gestures from two moves: injecting a touch event and stepping the world. The
 * Inject calls only queue an event for this driver's finger; Press, MoveTo and Release add one
 * step each, and taps, drags, clicks and tilts are made of those. Targets are first reduced to a
 * screen point, so a click travels the same input path as a touch there.
 */
#include "engine/ui/UiDriver.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {

Vector2 UiDriver::ScreenCentre(const RectTransform& target) {
    return target.GetScreenRect().center();
}

void UiDriver::InjectPress(Vector2 point) {
    // Input is reached through static calls, so the driver's own world has to be made current
    // first; with several worlds alive the touch could land in another one.
    world_.MakeCurrent();
    Input::InjectTouchDown(fingerId_, point);
}

void UiDriver::InjectMove(Vector2 point) {
    world_.MakeCurrent();
    Input::InjectTouchMove(fingerId_, point);
}

void UiDriver::InjectRelease() {
    world_.MakeCurrent();
    Input::InjectTouchUp(fingerId_);
}

void UiDriver::Press(Vector2 point) {
    InjectPress(point);
    world_.Step();
}

void UiDriver::MoveTo(Vector2 point) {
    InjectMove(point);
    world_.Step();
}

void UiDriver::Release() {
    InjectRelease();
    world_.Step();
}

void UiDriver::Click(const RectTransform& target, int framesAfter) {
    // The point is taken once, before the press; a target that moves during the tap is not
    // followed. With framesAfter 3 the click takes 2 + 3 = 5 steps.
    Tap(ScreenCentre(target), 1);
    world_.StepFrames(framesAfter);
}

void UiDriver::Click(const Button& button, int framesAfter) {
    const RectTransform* rt = button.rectTransform();
    if (!rt)
        throw std::logic_error("UiDriver::Click: the button '" + button.gameObject().name() +
                               "' has no RectTransform");
    Click(*rt, framesAfter);
}

void UiDriver::ClickButton(std::string_view objectName, int framesAfter) {
    world_.MakeCurrent();
    GameObject* go = GameObject::Find(objectName);
    const Button* button = go ? go->GetComponent<Button>() : nullptr;
    // One check covers both failures: no object found under that name, or an object without a
    // Button.
    if (!button)
        throw std::logic_error("UiDriver::ClickButton: no active button named '" + std::string(objectName) +
                               "'");
    Click(*button, framesAfter);
}

namespace {

const RectTransform& JoystickArea(const FloatingJoystick& joystick) {
    const auto* area = dynamic_cast<const RectTransform*>(&joystick.transform());
    // The background is checked along with the area because JoystickPoint dereferences it right
    // after coming through here.
    if (!area || !joystick.background())
        throw std::logic_error("UiDriver: the joystick '" + joystick.gameObject().name() +
                               "' has no area or background");
    return *area;
}

} // namespace

Vector2 UiDriver::JoystickCentre(const FloatingJoystick& joystick) {
    return ScreenCentre(JoystickArea(joystick));
}

Vector2 UiDriver::JoystickPoint(const FloatingJoystick& joystick, Vector2 direction) {
    const Vector2 centre = JoystickCentre(joystick);
    // The background comes under the finger at the press; its radius in screen pixels is a full tilt.
    const Vector2 radius = joystick.background()->GetScreenRect().size() / 2.f;
    // Centre (200, 150) with a 120 by 120 background gives radius 60, so direction (0.5, -1) lands
    // at (230, 90). The direction is not clamped.
    return {centre.x + direction.x * radius.x, centre.y + direction.y * radius.y};
}

void UiDriver::TiltJoystick(const FloatingJoystick& joystick, Vector2 direction) {
    // Worked out before the press, whose step may move the background.
    const Vector2 to = JoystickPoint(joystick, direction);
    Press(JoystickCentre(joystick));
    MoveTo(to);
}

void UiDriver::TiltJoystick(Vector2 direction) {
    world_.MakeCurrent();
    const FloatingJoystick* joystick = FindObjectOfType<FloatingJoystick>();
    if (!joystick) throw std::logic_error("UiDriver::TiltJoystick: no active joystick");
    TiltJoystick(*joystick, direction);
}

void UiDriver::Tap(Vector2 point, int holdFrames) {
    Press(point);
    // Press has already stepped one frame of the hold: holdFrames 3 steps 1 + 2, then Release one
    // more. Zero or less counts as 1.
    world_.StepFrames(std::max(holdFrames, 1) - 1);
    Release();
}

void UiDriver::Drag(Vector2 from, Vector2 to, int frames, bool release) {
    Press(from);
    // Keeps the division below from dividing by zero; 0 frames becomes a single move straight to
    // the end.
    frames = std::max(frames, 1);
    // Starts at 1 because the press already covered `from`. Four frames give 0.25, 0.5, 0.75 and
    // 1, so the last move ends on `to`.
    for (int i = 1; i <= frames; ++i)
        MoveTo(Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    if (release) Release();
}

} // namespace Engine
