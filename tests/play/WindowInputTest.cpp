#include "app/play/WindowInput.h"

#include "app/play/Png.h"
#include "app/play/Window.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiDriver.h"
#include "game/core/PlayerComponent.h"
#include "game/services/SettingsScreenUI.h"
#include "tests/app/ChildProcess.h"
#include "tests/play/PictureProbe.h"
#include "tests/testkit/TempDir.h"

#include <SDL.h>
#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

using Engine::Vector2;
using Engine::Vector3;

// One walk of the player, driven through the window's events.
struct Walk {
    const char* name;
    Vector2 direction; // on the screen: x to the right, y up
    bool drag;         // a mouse drag from the middle of the joystick's area; else the keys below held
    std::array<SDL_Scancode, 2> keys;
};

const Walk kWalks[] = {
    {"a mouse drag to the right", {1, 0}, true, {}},
    {"W and A held together", {-std::sqrt(0.5f), std::sqrt(0.5f)}, false, {SDL_SCANCODE_W, SDL_SCANCODE_A}},
    {"the down arrow", {0, -1}, false, {SDL_SCANCODE_DOWN}},
};
constexpr int kWalkCount = static_cast<int>(std::size(kWalks));

struct Walked {
    Vector3 from, to;
    Vector2 stickWhileHeld;
    bool heldWhileHeld = false, heldAfter = true;
};

// What the window's events did to the game, noted in the child that played it.
struct Played {
    int exitCode = -1;
    Walked walks[kWalkCount];
    // The camera's axes on the floor: the screen's right and up.
    Vector3 floorRight, floorUp;
    bool panelOpenBefore = true, panelOpenAfter = false;
    int touchesWithKeyOverPanel = -1;
    bool escapeDown = false;
    bool heldBeforeFocusLost = false;
    int touchesAfterFocusLost = -1;
    bool keyAfterFocusLost = true, stickAfterFocusLost = true;
    int screenWidth = 0, screenHeight = 0;
    float scale = 0;
    Vector2 canvasSize;
};

// Frames of a script. The joystick answers from the first frame; the events pushed after a frame
// reach the game two frames on (they are polled after the next one).
constexpr int kStart = 6;
constexpr int kHold = 18;
constexpr int kLeg = kHold + 6;
constexpr int kResizedWidth = 900, kResizedHeight = 600;

void Push(SDL_Event event) {
    SDL_PushEvent(&event);
}

// A screen point of the engine (pixels, origin bottom-left) in the window's coordinates.
void PushMouse(Uint32 type, Vector2 screen) {
    SDL_Event e{};
    e.type = type;
    const PlayTests::Sample at = PlayTests::AtScreen(screen.x, screen.y, {});
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = at.x, e.motion.y = at.y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = at.x, e.button.y = at.y;
    }
    Push(e);
}

void PushKey(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    Push(e);
}

void PushWindow(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1, e.window.data2 = data2;
    Push(e);
}

const Engine::FloatingJoystick& Stick() {
    const auto* stick = Engine::FindObjectOfType<Engine::FloatingJoystick>();
    if (!stick) throw std::logic_error("no active joystick");
    return *stick;
}

Vector3 PlayerAt() {
    return Engine::FindObjectOfType<PlayerComponent>()->transform().position();
}

// What to do after which frame; a part of a script adds its steps from a frame on and returns the
// frame after its last.
using Script = std::map<int, std::function<void()>>;
using ScriptPart = int (*)(Script&, Played&, int from);

int Walks(Script& script, Played& played, int from) {
    for (int i = 0; i < kWalkCount; ++i) {
        const Walk& walk = kWalks[i];
        Walked& walked = played.walks[i];
        const int start = from + i * kLeg;
        script[start] = [&walk, &walked] {
            walked.from = PlayerAt();
            if (!walk.drag) {
                for (SDL_Scancode key : walk.keys)
                    if (key != SDL_SCANCODE_UNKNOWN) PushKey(key, true);
                return;
            }
            const Vector2 centre = Engine::UiDriver::JoystickCentre(Stick());
            PushMouse(SDL_MOUSEBUTTONDOWN, centre);
            for (int step = 1; step <= 3; ++step)
                PushMouse(SDL_MOUSEMOTION, centre + walk.direction * (40.f * step));
        };
        script[start + kHold] = [&walk, &walked] {
            walked.to = PlayerAt();
            walked.stickWhileHeld = Stick().Direction();
            walked.heldWhileHeld = Stick().isHeld();
            if (walk.drag) PushMouse(SDL_MOUSEBUTTONUP, {});
            for (SDL_Scancode key : walk.keys)
                if (key != SDL_SCANCODE_UNKNOWN) PushKey(key, false);
        };
        script[start + kLeg - 1] = [&walked] { walked.heldAfter = Stick().isHeld(); };
    }
    const int end = from + kWalkCount * kLeg;
    script[end] = [&played] {
        const Engine::Transform& camera = Engine::Camera::main()->transform();
        played.floorRight = Vector3::ProjectOnPlane(camera.right(), Vector3::up).normalized();
        played.floorUp = Vector3::ProjectOnPlane(camera.forward(), Vector3::up).normalized();
    };
    return end + 1;
}

// Escape pressed; then a key and the mouse button held together (the mouse takes the stick) when
// the window loses the focus.
int KeysAndFocus(Script& script, Played& played, int from) {
    script[from] = [] { PushKey(SDL_SCANCODE_ESCAPE, true); };
    script[from + 1] = [] { PushKey(SDL_SCANCODE_ESCAPE, false); };
    script[from + 4] = [] {
        PushKey(SDL_SCANCODE_D, true);
        PushMouse(SDL_MOUSEBUTTONDOWN, Engine::UiDriver::JoystickCentre(Stick()));
    };
    script[from + 8] = [&played] {
        played.heldBeforeFocusLost =
            Stick().isHeld() && Engine::Input::GetKey(Engine::KeyCode::D) && Engine::Input::touchCount() == 1;
        PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    };
    script[from + 12] = [&played] {
        played.touchesAfterFocusLost = Engine::Input::touchCount();
        played.keyAfterFocusLost = Engine::Input::GetKey(Engine::KeyCode::D);
        played.stickAfterFocusLost = Stick().isHeld();
    };
    return from + 13;
}

SettingsScreenUI* Settings() {
    return Engine::FindObjectOfType<SettingsScreenUI>();
}

// The settings button clicked through the mouse; then, with its panel over the joystick, a
// direction key held.
int Click(Script& script, Played& played, int from) {
    script[from] = [&played] {
        played.panelOpenBefore = Settings()->isPanelOpen;
        PushMouse(SDL_MOUSEBUTTONDOWN,
                  Engine::UiDriver::ScreenCentre(*Settings()->settingsButton->rectTransform()));
    };
    script[from + 1] = [] { PushMouse(SDL_MOUSEBUTTONUP, {}); };
    script[from + 24] = [&played] {
        played.panelOpenAfter =
            Settings()->isPanelOpen && Settings()->mainPanel->gameObject().activeInHierarchy();
        PushKey(SDL_SCANCODE_W, true);
    };
    script[from + 30] = [&played] { played.touchesWithKeyOverPanel = Engine::Input::touchCount(); };
    return from + 31;
}

// The window resized; a canvas of the test's, scaled for the phone's width, is looked at after.
int Resize(Script& script, Played& played, int from) {
    script[from] = [] { PushWindow(SDL_WINDOWEVENT_SIZE_CHANGED, kResizedWidth, kResizedHeight); };
    script[from + 3] = [&played] {
        played.screenWidth = Engine::Screen::width();
        played.screenHeight = Engine::Screen::height();
        const auto* scaled = Engine::GameObject::Find("ScaledCanvas")->GetComponent<Engine::Canvas>();
        played.scale = scaled->scaleFactor();
        played.canvasSize = scaled->rectTransform()->rect().size();
    };
    return from + 4;
}

// Plays the shipped bank off screen in a child (a run is a program's whole life), pushing the
// window's events frame by frame as the script part says, and writes the last frame to played.png.
Played Play(const Testkit::TempDir& dir, ScriptPart part) {
    return AppTests::InChild<Played>([&] {
               Played played;
               Script script;
               bankfloor::PlayOptions options;
               options.run.dataDir = (dir / "data").string();
               options.run.frames = part(script, played, kStart);
               options.run.autopilot = false;
               options.screenshot = (dir / "played.png").string();
               options.run.onStarted = [](Engine::World&) {
                   auto& go = Engine::GameObject::CreateWith<Engine::RectTransform>("ScaledCanvas");
                   go.AddComponent<Engine::Canvas>();
                   auto& scaler = go.AddComponent<Engine::CanvasScaler>();
                   scaler.SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
                   scaler.SetReferenceResolution({720, 1280});
               };
               options.run.afterFrame = [&](Engine::World& world) {
                   played.escapeDown =
                       played.escapeDown || Engine::Input::GetKeyDown(Engine::KeyCode::Escape);
                   if (auto step = script.find(static_cast<int>(world.clock().frameCount));
                       step != script.end())
                       step->second();
                   return true;
               };
               played.exitCode = bankfloor::PlayInWindow(options);
               return played;
           })
        .value_or(Played{});
}

class WindowInputTest : public testing::Test {
protected:
    void Play(ScriptPart part) {
        played = ::Play(dir, part);
        ASSERT_EQ(played.exitCode, 0) << "the play in the child failed";
    }
    Testkit::TempDir dir;
    Played played;
};

// A drag and the direction keys tilt the stick as a finger would, the player walks the way they
// point on the screen, and letting go lifts the finger.
TEST_F(WindowInputTest, DragAndDirectionKeysWalkThePlayerTheWayTheyPoint) {
    ASSERT_NO_FATAL_FAILURE(Play(Walks));
    for (int i = 0; i < kWalkCount; ++i) {
        const Walk& walk = kWalks[i];
        const Walked& walked = played.walks[i];
        SCOPED_TRACE(walk.name);
        EXPECT_TRUE(walked.heldWhileHeld);
        EXPECT_GT(Vector2::Dot(walked.stickWhileHeld.normalized(), walk.direction), 0.98f)
            << walked.stickWhileHeld.x << "," << walked.stickWhileHeld.y;
        EXPECT_GT(walked.stickWhileHeld.magnitude(), 0.8f);
        const Vector3 moved = walked.to - walked.from;
        const Vector3 wanted = played.floorRight * walk.direction.x + played.floorUp * walk.direction.y;
        EXPECT_GT(moved.magnitude(), 0.5f) << "the player stood still";
        EXPECT_GT(Vector3::Dot(Vector3::ProjectOnPlane(moved, Vector3::up).normalized(), wanted), 0.95f)
            << "moved " << moved.x << "," << moved.z;
        EXPECT_FALSE(walked.heldAfter) << "the finger was not lifted";
    }
}

// A click on a button's rectangle in the window clicks it: the settings button opens its panel.
// The keys' finger then stays off the screen: pressed on the joystick's place it would land on the
// panel's buttons.
TEST_F(WindowInputTest, AClickOnAButtonsRectangleClicksIt) {
    ASSERT_NO_FATAL_FAILURE(Play(Click));
    EXPECT_FALSE(played.panelOpenBefore);
    EXPECT_TRUE(played.panelOpenAfter);
    EXPECT_EQ(played.touchesWithKeyOverPanel, 0);
}

// Escape is the back key, and a window that loses the focus lets go of what was held.
TEST_F(WindowInputTest, KeysReachTheGameAndALostFocusLetsGoOfThem) {
    ASSERT_NO_FATAL_FAILURE(Play(KeysAndFocus));
    EXPECT_TRUE(played.escapeDown);
    EXPECT_TRUE(played.heldBeforeFocusLost);
    EXPECT_EQ(played.touchesAfterFocusLost, 0);
    EXPECT_FALSE(played.keyAfterFocusLost);
    EXPECT_FALSE(played.stickAfterFocusLost);
}

// A resize is the screen's: the screen, a scaled canvas and the picture take the new size.
TEST_F(WindowInputTest, AResizeIsTheScreensNewSize) {
    ASSERT_NO_FATAL_FAILURE(Play(Resize));
    EXPECT_EQ(played.screenWidth, kResizedWidth);
    EXPECT_EQ(played.screenHeight, kResizedHeight);
    EXPECT_NEAR(played.scale, kResizedWidth / 720.f, 1e-4f);
    EXPECT_NEAR(played.canvasSize.x, 720.f, 0.01f);
    EXPECT_NEAR(played.canvasSize.y, kResizedHeight * 720.f / kResizedWidth, 0.01f);
    bankfloor::Picture picture;
    std::string error;
    ASSERT_TRUE(bankfloor::ReadPng(dir / "played.png", picture, error)) << error;
    EXPECT_EQ(picture.width, kResizedWidth);
    EXPECT_EQ(picture.height, kResizedHeight);
}

// Window coordinates count from the top-left in window units; the screen from the bottom-left in
// the renderer's pixels, twice as many on a high-DPI screen.
TEST(WindowInputPoints, WindowCoordinatesBecomeScreenPixels) {
    struct Case {
        int x, y;
        bankfloor::PixelSize window, output;
        Vector2 screen;
    };
    const Case cases[] = {
        {0, 0, {720, 1280}, {720, 1280}, {0.5f, 1279.5f}},
        {719, 1279, {720, 1280}, {720, 1280}, {719.5f, 0.5f}},
        {0, 0, {640, 360}, {1280, 720}, {1.f, 719.f}},
        {320, 180, {640, 360}, {1280, 720}, {641.f, 359.f}},
    };
    for (const Case& c : cases) {
        const Vector2 got = bankfloor::WindowInput::ToScreen(c.x, c.y, c.window, c.output);
        EXPECT_NEAR(got.x, c.screen.x, 1e-4f) << c.x << "," << c.y;
        EXPECT_NEAR(got.y, c.screen.y, 1e-4f) << c.x << "," << c.y;
    }
}

} // namespace
