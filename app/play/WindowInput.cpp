/*
 * Turns SDL events into injected touches and keys, so the mouse and the direction keys each act as
 * one finger on the engine's screen. Handle injects mouse touches and key changes as the events
 * come, but for direction keys it also records which are held. BeforeFrame then turns that record
 * into a press, a move or a lift of the keys' finger, so it has to run after the frame's events.
 * SetSizes must come before the first mouse event, since the scaling of its position reads the
 * stored sizes.
 */
#include "app/play/WindowInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"

namespace bankfloor {

namespace {

using Engine::KeyCode;

struct DirectionKey {
    SDL_Scancode scancode; // by place on the keyboard, whatever its layout prints on the key
    Engine::Vector2 direction;
};

// The position in this table is also the index into directions_, so both must keep the same
// length. W and the up arrow have separate entries: letting go of one leaves the other held.
constexpr std::array<DirectionKey, 8> kDirectionKeys{{
    {SDL_SCANCODE_W, {0, 1}},
    {SDL_SCANCODE_UP, {0, 1}},
    {SDL_SCANCODE_S, {0, -1}},
    {SDL_SCANCODE_DOWN, {0, -1}},
    {SDL_SCANCODE_A, {-1, 0}},
    {SDL_SCANCODE_LEFT, {-1, 0}},
    {SDL_SCANCODE_D, {1, 0}},
    {SDL_SCANCODE_RIGHT, {1, 0}},
}};

struct NamedKey {
    SDL_Keycode sdl;
    KeyCode engine;
};

// The keys outside the runs of letters, digits and function keys.
constexpr NamedKey kNamedKeys[] = {
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_TAB, KeyCode::Tab},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_DELETE, KeyCode::Delete},
    {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_MINUS, KeyCode::Minus},
    {SDLK_EQUALS, KeyCode::Equals},
    {SDLK_COMMA, KeyCode::Comma},
    {SDLK_PERIOD, KeyCode::Period},
    {SDLK_SLASH, KeyCode::Slash},
};

// Works only where the engine's codes run without gaps in the same order as SDL's: for SDLK_c the
// offset is 2, which must land on C.
KeyCode Offset(KeyCode first, int by) {
    return static_cast<KeyCode>(static_cast<int>(first) + by);
}

// True when the press at the point reaches the joystick (its area or something under it) and not a
// screen lying over it: a key must never press a button.
bool ReachesJoystick(Engine::World& world, const Engine::FloatingJoystick& joystick, Engine::Vector2 point) {
    const Engine::EventSystem* events = world.FindModule<Engine::EventSystem>();
    // Climbs from the topmost hit through its parents, so a hit on a child of the joystick counts.
    // Without an event system the answer is false, and the keys' finger is not pressed.
    for (Engine::GameObject* hit = events ? events->Raycast(point) : nullptr; hit; hit = hit->parentObject())
        if (hit == &joystick.gameObject()) return true;
    return false;
}

} // namespace

// With a window of 100 x 50 and an output of 200 x 100 both scales are 2: the top-left unit (0, 0)
// becomes (1, 99), and y = 49 in the bottom row becomes 1. A window side of zero gives scale 1
// instead of a division by zero.
Engine::Vector2 WindowInput::ToScreen(int x, int y, PixelSize window, PixelSize output) {
    const float sx =
        window.width > 0 ? static_cast<float>(output.width) / static_cast<float>(window.width) : 1.f;
    const float sy =
        window.height > 0 ? static_cast<float>(output.height) / static_cast<float>(window.height) : 1.f;
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(output.height) - (static_cast<float>(y) + 0.5f) * sy};
}

KeyCode WindowInput::KeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return Offset(KeyCode::A, key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return Offset(KeyCode::Alpha0, key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return Offset(KeyCode::F1, key - SDLK_F1);
    for (const auto& [sdl, engine] : kNamedKeys)
        if (sdl == key) return engine;
    return KeyCode::None;
}

void WindowInput::SetSizes(PixelSize window, PixelSize output) {
    window_ = window;
    output_ = output;
}

bool WindowInput::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT || mouseDown_) return true;
        // The keys' finger goes up before the mouse finger comes down, so the two are never down
        // together.
        LiftKeysFinger();
        mouseDown_ = true;
        Engine::Input::InjectTouchDown(kMouseFinger,
                                       ToScreen(event.button.x, event.button.y, window_, output_));
        return true;
    case SDL_MOUSEMOTION:
        if (mouseDown_)
            Engine::Input::InjectTouchMove(kMouseFinger,
                                           ToScreen(event.motion.x, event.motion.y, window_, output_));
        return true;
    case SDL_MOUSEBUTTONUP:
        // A release whose press was already cancelled by LiftAll ends here, so no second end of
        // the touch is injected.
        if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) return true;
        mouseDown_ = false;
        Engine::Input::InjectTouchUp(kMouseFinger);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = event.type == SDL_KEYDOWN;
        if (event.key.repeat) return true;
        for (size_t i = 0; i < kDirectionKeys.size(); ++i)
            if (kDirectionKeys[i].scancode == event.key.keysym.scancode) directions_[i] = down;
        const KeyCode key = KeyOf(event.key.keysym.sym);
        // Only a change is injected. After LiftAll has let go of a key, its real release finds it
        // already up and is dropped.
        if (key != KeyCode::None && keysHeld_[static_cast<size_t>(key)] != down) {
            keysHeld_[static_cast<size_t>(key)] = down;
            Engine::Input::InjectKey(key, down);
        }
        return true;
    }
    default:
        return false;
    }
}

void WindowInput::LiftKeysFinger() {
    if (!keysFingerDown_) return;
    keysFingerDown_ = false;
    Engine::Input::InjectTouchUp(kKeysFinger);
}

// Touches end as cancelled, not as released. The records are cleared too, so a direction key still
// down counts again only after a new press.
void WindowInput::LiftAll() {
    if (mouseDown_) Engine::Input::InjectTouchCancel(kMouseFinger);
    mouseDown_ = false;
    if (keysFingerDown_) Engine::Input::InjectTouchCancel(kKeysFinger);
    keysFingerDown_ = false;
    directions_.fill(false);
    for (size_t k = 0; k < keysHeld_.size(); ++k)
        if (keysHeld_[k]) Engine::Input::InjectKey(static_cast<KeyCode>(k), false);
    keysHeld_.reset();
}

void WindowInput::BeforeFrame(Engine::World& world) {
    Engine::Vector2 direction;
    bool held = false;
    for (size_t i = 0; i < kDirectionKeys.size(); ++i)
        if (directions_[i]) {
            // W with the up arrow sums to (0, 2), which is cut back to (0, 1) below. W with S sums
            // to zero, yet held stays true, so the finger rests on the joystick instead of
            // lifting.
            direction += kDirectionKeys[i].direction;
            held = true;
        }
    const Engine::FloatingJoystick* joystick =
        held && !mouseDown_ ? Engine::FindObjectOfType<Engine::FloatingJoystick>() : nullptr;
    if (!joystick || !joystick->background() ||
        !dynamic_cast<const Engine::RectTransform*>(&joystick->transform())) {
        LiftKeysFinger();
        return;
    }
    // Two keys at right angles tilt it fully along the diagonal; opposite keys cancel out.
    if (direction.sqrMagnitude() > 1.f) direction = direction.normalized();
    const Engine::Vector2 point = Engine::UiDriver::JoystickPoint(*joystick, direction);
    if (!keysFingerDown_) {
        // Pressed on the middle of its area as a thumb would, unless a screen lies over it there.
        const Engine::Vector2 centre = Engine::UiDriver::JoystickCentre(*joystick);
        // Leaves keysFingerDown_ false, so the press is tried again on each later frame while a
        // direction key stays held.
        if (joystick->isHeld() || !ReachesJoystick(world, *joystick, centre)) return;
        Engine::Input::InjectTouchDown(kKeysFinger, centre);
        keysFingerDown_ = true;
        keysFingerAt_ = centre;
    }
    // Runs in the frame of the press as well, so the tilt follows at once; an unchanged point
    // sends no further move.
    if (point != keysFingerAt_) {
        Engine::Input::InjectTouchMove(kKeysFinger, point);
        keysFingerAt_ = point;
    }
}

} // namespace bankfloor
