/*
 * Turns the brain's intent into touches of one finger. finger_ carries the finger's state between
 * frames, so a button's press and release fall in separate frames, and the releasing frame asks
 * the brain nothing.
 */
#include "app/Autopilot.h"

#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"

namespace bankfloor {

Autopilot::Autopilot(Engine::World& world, const Engine::TypeRegistry& registry)
    : probe_(world, registry), driver_(world) {}

void Autopilot::BeforeFrame() {
    using Kind = AutopilotBrain::Intent::Kind;
    if (finger_ == Finger::OnButton) {
        driver_.InjectRelease();
        finger_ = Finger::Up;
        return;
    }
    AutopilotBrain::Intent intent;
    // The brain already counted this tap as made (lastTap_, offerAnswered_), so deciding afresh
    // could lose it.
    if (tapPending_) {
        tapPending_ = false;
        intent = tap_;
    } else {
        intent = brain_.Decide(probe_.Look());
    }
    const Engine::FloatingJoystick* joystick = probe_.Joystick();
    // Resting instead also lifts a finger still on the stick, and keeps the Walk case from
    // dereferencing null.
    if (intent.kind == Kind::Walk && !joystick) intent = {};
    if (intent.kind != Kind::Walk && finger_ == Finger::OnStick) {
        driver_.InjectRelease();
        finger_ = Finger::Up;
        if (intent.kind == Kind::Tap) {
            tapPending_ = true;
            tap_ = intent;
        }
        return;
    }
    switch (intent.kind) {
    case Kind::Rest: break;
    case Kind::Walk:
        // A walk starts with a press at the centre; tilting waits for a later frame that finds the
        // stick held.
        if (finger_ == Finger::Up) {
            driver_.InjectPress(Engine::UiDriver::JoystickCentre(*joystick));
            finger_ = Finger::OnStick;
        } else if (!joystick->isHeld()) {
            // The press landed elsewhere (a screen above the stick): lift the finger and try again.
            driver_.InjectRelease();
            finger_ = Finger::Up;
        } else {
            driver_.InjectMove(Engine::UiDriver::JoystickPoint(*joystick, intent.stick));
        }
        break;
    case Kind::Tap:
        driver_.InjectPress(intent.point);
        finger_ = Finger::OnButton;
        if (onPress) onPress(intent.press);
        break;
    }
}

} // namespace bankfloor
