#pragma once

#include "app/AutopilotBrain.h"
#include "app/SceneProbe.h"
#include "engine/ui/UiDriver.h"

#include <functional>

namespace bankfloor {

// Plays the bank as a new player: before each frame it looks at the scene, decides, and puts one
// finger on the screen, on the joystick or on a button, through the UI driver. It touches no game
// object otherwise.
class Autopilot {
public:
    Autopilot(Engine::World& world, const Engine::TypeRegistry& registry);

    // This frame's touch; the caller then runs the frame.
    void BeforeFrame();

    // Told of every button press as the finger lands on it.
    std::function<void(AutopilotBrain::Press)> onPress;

private:
    enum class Finger { Up, OnStick, OnButton };

    SceneProbe probe_;
    AutopilotBrain brain_;
    Engine::UiDriver driver_;
    Finger finger_ = Finger::Up;
    // A tap decided while the finger was on the stick: the stick is let go first.
    bool tapPending_ = false;
    AutopilotBrain::Intent tap_;
};

} // namespace bankfloor
