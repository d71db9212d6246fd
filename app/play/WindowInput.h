#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

#include <SDL.h>
#include <array>
#include <bitset>

namespace Engine {
class World;
}

namespace bankfloor {

// A size in SDL's window coordinates or in the renderer's pixels; the two differ on high-DPI screens.
struct PixelSize {
    int width = 0;
    int height = 0;
};

// Turns the window's mouse and keyboard into the engine's input injection, so that the game sees
// what a phone would give it: the left button is a finger (press, drag, release), the direction keys
// (W/A/S/D and the arrows) hold a finger of their own on the joystick, tilted the way they point, and
// every key the engine knows is passed on (Escape is the phone's back key).
//
// The mouse wins the joystick: while the button is held the keys' finger stays lifted, and it comes
// back once the button is let go with direction keys still held.
class WindowInput {
public:
    // The headless autopilot plays with finger 0.
    static constexpr int kMouseFinger = 1;
    static constexpr int kKeysFinger = 2;

    // A point in window coordinates (origin top-left) on the engine's screen (pixels of the
    // renderer's output, origin bottom-left), the centre of the window unit it names.
    static Engine::Vector2 ToScreen(int x, int y, PixelSize window, PixelSize output);
    // The engine's key for an SDL key; None for a key it does not have.
    static Engine::KeyCode KeyOf(SDL_Keycode key);

    // The window's size and the renderer's output size, after every change.
    void SetSizes(PixelSize window, PixelSize output);

    // One event of the window's queue; false when it is not input (window events are the caller's).
    bool Handle(const SDL_Event& event);
    // Lifts the fingers and lets go of every key, as when the window loses the focus.
    void LiftAll();
    // Puts the keys' finger where the held direction keys want it, for the next frame. Called once
    // per frame after the frame's events, with the world current.
    void BeforeFrame(Engine::World& world);

private:
    void LiftKeysFinger();

    PixelSize window_, output_;
    bool mouseDown_ = false;
    bool keysFingerDown_ = false;
    Engine::Vector2 keysFingerAt_;
    // Held direction keys, by their place in the table of direction keys.
    std::array<bool, 8> directions_{};
    std::bitset<static_cast<size_t>(Engine::KeyCode::Count)> keysHeld_;
};

} // namespace bankfloor
