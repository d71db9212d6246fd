/*
 * Turns taps, clicks and drags into injected touches of one finger. Press, MoveTo and Release each
 * inject a single event and step one frame, and the larger gestures are built from them.
 */
#include "tests/testkit/UiDriver.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <stdexcept>

namespace Testkit {

using Engine::Input;
using Engine::Vector2;

Vector2 UiDriver::ScreenCentre(const Engine::RectTransform& target) {
    return target.GetScreenRect().center();
}

void UiDriver::Press(Vector2 point) {
    world_.MakeCurrent();
    Input::InjectTouchDown(fingerId_, point);
    world_.Step();
}

void UiDriver::MoveTo(Vector2 point) {
    world_.MakeCurrent();
    Input::InjectTouchMove(fingerId_, point);
    world_.Step();
}

void UiDriver::Release() {
    world_.MakeCurrent();
    Input::InjectTouchUp(fingerId_);
    world_.Step();
}

void UiDriver::Click(const Engine::RectTransform& target, int framesAfter) {
    Tap(ScreenCentre(target), 1);
    world_.StepFrames(framesAfter);
}

void UiDriver::Click(const Engine::Button& button, int framesAfter) {
    const Engine::RectTransform* rt = button.rectTransform();
    if (!rt)
        throw std::logic_error("UiDriver::Click: the button '" + button.gameObject().name() +
                               "' has no RectTransform");
    Click(*rt, framesAfter);
}

// Press already steps one held frame, so only holdFrames - 1 are added: 3 gives one plus two held
// frames, then the release frame. Values below 1 count as 1.
void UiDriver::Tap(Vector2 point, int holdFrames) {
    Press(point);
    world_.StepFrames(std::max(holdFrames, 1) - 1);
    Release();
}

void UiDriver::Drag(Vector2 from, Vector2 to, int frames, bool release) {
    Press(from);
    frames = std::max(frames, 1);
    // Counting from 1 through frames makes the last move land on the end point: 4 frames from x 0
    // to 100 visit 25, 50, 75 and 100.
    for (int i = 1; i <= frames; ++i)
        MoveTo(Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    if (release) Release();
}

} // namespace Testkit
