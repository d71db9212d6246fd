/*
 * Checks how a floating joystick turns a finger's offset into axis values and a handle position. A
 * scene helper builds a canvas with a touch area, a background and a handle, and simulated fingers
 * then press, drag and release while the tests read the stick. Each test creates its world first,
 * then the scene, and steps one frame before the first touch. Two units meet here: finger
 * positions are screen pixels, while the radius and the handle's anchored position are canvas
 * units, so the canvas scale stands between them.
 */
#include "engine/ui/FloatingJoystick.h"

#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/testkit/TestWorld.h"
#include "tests/testkit/UiDriver.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Engine;
using UiTest::Layout;
using UiTest::MakeImage;

namespace {

// A joystick over the lower half of the screen: a 200 x 200 background (radius 100 canvas units) with
// an 80 x 80 handle.
struct JoystickScene {
    // The member initializers below run before this body, so the canvas and everything on it
    // already exist when the scaler is added.
    explicit JoystickScene(float canvasScale = 1) {
        if (canvasScale != 1) {
            auto& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
            scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
            scaler.SetScaleFactor(canvasScale);
        }
    }
    Canvas& canvas = UiTest::MakeCanvas();
    // Zero size on stretched anchors means exactly the anchored region: y from 0 to 960 on a 1080
    // x 1920 screen.
    Image& area = MakeImage("Joystick", canvas.transform(),
                            {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .size = {0, 0}});
    Image& background = MakeImage("Background", area.transform(), {.size = {200, 200}});
    Image& handle = MakeImage("Handle", background.transform(), {.size = {80, 80}});
    // Added last, when both children exist; nothing here hands them to the component.
    FloatingJoystick& stick = area.gameObject().AddComponent<FloatingJoystick>();
};

TEST(FloatingJoystickTest, AxesFromTheFingerOffset) {
    struct Case {
        const char* name;
        std::function<void(FloatingJoystick&)> configure;
        float canvasScale;
        Vector2 offset; // screen pixels from the press
        Vector2 axes;   // Horizontal(), Vertical()
        // Counted in canvas units, so at a scale of 2 it is half the finger's pixel offset.
        Vector2 handle; // the handle's anchored position
    };
    const auto none = [](FloatingJoystick&) {};
    // With a radius of 100, an offset of (30, 40) reads (0.3, 0.4). One of (300, 400) is 500 long,
    // so it is cut to (0.6, 0.8) and the handle stops on the rim at (60, 80). The dead zone looks
    // at the length: (10, 10) gives about 0.14, below 0.2, and reads zero, while a length of 0.5
    // passes and is not rescaled from the zone's edge.
    const Case cases[] = {
        {"inside the rim", none, 1, {30, 40}, {0.3f, 0.4f}, {30, 40}},
        {"beyond the rim is cut to length 1", none, 1, {300, 400}, {0.6f, 0.8f}, {60, 80}},
        {"inside the dead zone",
         [](FloatingJoystick& j) { j.SetDeadZone(0.2f); },
         1,
         {10, 10},
         {0, 0},
         {0, 0}},
        {"past the dead zone reads unchanged",
         [](FloatingJoystick& j) { j.SetDeadZone(0.2f); },
         1,
         {30, 40},
         {0.3f, 0.4f},
         {30, 40}},
        {"handle range scales the handle only",
         [](FloatingJoystick& j) { j.SetHandleRange(0.5f); },
         1,
         {50, 0},
         {0.5f, 0},
         {25, 0}},
        {"horizontal only",
         [](FloatingJoystick& j) { j.SetAxisOptions(AxisOptions::Horizontal); },
         1,
         {30, 40},
         {0.3f, 0},
         {30, 0}},
        {"the dead zone applies to the axis in use",
         [](FloatingJoystick& j) {
             // Only the vertical part counts: 10 / 100 = 0.1 is under 0.2, although the whole
             // offset, about 0.81 long, is well past it.
             j.SetAxisOptions(AxisOptions::Vertical);
             j.SetDeadZone(0.2f);
         },
         1,
         {80, 10},
         {0, 0},
         {0, 0}},
        {"snapped diagonal",
         [](FloatingJoystick& j) {
             // Snapping changes the axes but not the handle, which stays under the finger at (30,
             // 40).
             j.SetSnapX(true);
             j.SetSnapY(true);
         },
         1,
         {30, 40},
         {1, 1},
         {30, 40}},
        {"snapped near vertical",
         [](FloatingJoystick& j) {
             // The offset leans only about 9.5 degrees from vertical, so x snaps to 0; going by
             // its sign alone would give 1.
             j.SetSnapX(true);
             j.SetSnapY(true);
         },
         1,
         {10, 60},
         {0, 1},
         {10, 60}},
        {"snapped near horizontal, slightly down",
         [](FloatingJoystick& j) {
             // The same turned on its side: y is -0.1, yet it snaps to 0 and not to -1.
             j.SetSnapX(true);
             j.SetSnapY(true);
         },
         1,
         {60, -10},
         {1, 0},
         {60, -10}},
        {"only x snapped", [](FloatingJoystick& j) { j.SetSnapX(true); }, 1, {-10, 60}, {0, 0.6f}, {-10, 60}},
        {"a single snapped axis reads its sign",
         [](FloatingJoystick& j) {
             // With a single axis in use the snapped value is just the sign: x is -0.2 and reads
             // -1. The handle keeps its x of -20 and drops the finger's y.
             j.SetAxisOptions(AxisOptions::Horizontal);
             j.SetSnapX(true);
         },
         1,
         {-20, 50},
         {-1, 0},
         {-20, 0}},
        {"a canvas scale of 2 doubles the radius on screen", none, 2, {100, 0}, {0.5f, 0}, {50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testkit::TestWorld tw;
        JoystickScene s(c.canvasScale);
        c.configure(s.stick);
        tw.StepFrames(1);
        // The background stays hidden until a finger lands on the area.
        EXPECT_FALSE(s.background.gameObject().activeSelf());

        const Vector2 press(300, 500);
        Testkit::UiDriver finger(tw.world());
        // The final false keeps the finger down, so the axes can be read while the stick is held.
        finger.Drag(press, press + c.offset, 3, false);
        EXPECT_TRUE(s.background.gameObject().activeSelf());
        // The base jumps to the press, which is why offsets are measured from that point.
        Vector2 centre = s.background.rectTransform()->GetScreenRect().center();
        EXPECT_NEAR(centre.x, press.x, 1e-3f);
        EXPECT_NEAR(centre.y, press.y, 1e-3f);
        EXPECT_NEAR(s.stick.Horizontal(), c.axes.x, 1e-5f);
        EXPECT_NEAR(s.stick.Vertical(), c.axes.y, 1e-5f);
        EXPECT_NEAR(s.stick.Direction().x, c.axes.x, 1e-5f);
        Vector2 h = s.handle.rectTransform()->anchoredPosition();
        EXPECT_NEAR(h.x, c.handle.x, 1e-3f);
        EXPECT_NEAR(h.y, c.handle.y, 1e-3f);

        finger.Release();
        // Letting go gives exact zeros, so no tolerance is needed from here on.
        EXPECT_EQ(s.stick.Direction(), Vector2::zero);
        EXPECT_EQ(s.handle.rectTransform()->anchoredPosition(), Vector2::zero);
        EXPECT_FALSE(s.background.gameObject().activeSelf());
    }
}

// The UI driver tilts the stick by a direction in stick units, on a scaled canvas too.
TEST(FloatingJoystickTest, TheDriverTiltsItByADirection) {
    // The direction has length 1, so the rim does not cut it. For the same reading the finger has
    // to be 100 pixels from the press at a scale of 1 and 200 at a scale of 2.
    for (float scale : {1.f, 2.f}) {
        SCOPED_TRACE(scale);
        Testkit::TestWorld tw;
        JoystickScene s(scale);
        tw.StepFrames(1);
        Testkit::UiDriver finger(tw.world());
        finger.TiltJoystick({0.6f, -0.8f});
        EXPECT_NEAR(s.stick.Horizontal(), 0.6f, 1e-4f);
        EXPECT_NEAR(s.stick.Vertical(), -0.8f, 1e-4f);
        finger.Release();
        EXPECT_EQ(s.stick.Direction(), Vector2::zero);
        s.stick.gameObject().SetActive(false);
        // With the joystick inactive the driver throws, so a test cannot carry on with a stick
        // that never moved.
        EXPECT_THROW(finger.TiltJoystick({1, 0}), std::logic_error);
    }
}

TEST(FloatingJoystickTest, OneFingerDrivesItAndResetStopsIt) {
    Testkit::TestWorld tw;
    JoystickScene s;
    tw.StepFrames(1);
    // The second argument tells the two fingers apart, so both can be down at once.
    Testkit::UiDriver first(tw.world(), 0), second(tw.world(), 1);

    // A touch above the joystick's area does nothing.
    first.Drag({300, 1500}, {350, 1500}, 2, false);
    // The area ends at y 960, so a press at 1500 lies outside it.
    EXPECT_FALSE(s.stick.isHeld());
    EXPECT_FALSE(s.background.gameObject().activeSelf());
    first.Release();

    first.Drag({300, 500}, {350, 500}, 2, false);
    EXPECT_FLOAT_EQ(s.stick.Horizontal(), 0.5f);
    // A second finger on the area neither moves the base nor the axes, nor its release ends the first.
    second.Drag({800, 300}, {800, 200}, 2, true);
    // Had the second finger taken over, its 100 pixels down would read (0, -1) and the base would
    // sit at x 800.
    EXPECT_FLOAT_EQ(s.stick.Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(s.stick.Vertical(), 0);
    EXPECT_NEAR(s.background.rectTransform()->GetScreenRect().center().x, 300, 1e-3f);
    EXPECT_TRUE(s.stick.isHeld());

    // The first finger is still down here, so the reset has to end its hold on the stick and not
    // just clear the axes.
    s.stick.Reset();
    EXPECT_FALSE(s.stick.isHeld());
    EXPECT_EQ(s.stick.Direction(), Vector2::zero);
    EXPECT_FALSE(s.background.gameObject().activeSelf());
    // Moving the finger after a reset changes nothing; a new touch takes the stick again.
    first.MoveTo({250, 500});
    // A stick still following the finger would read -0.5, from 50 pixels left of the press at x
    // 300.
    EXPECT_EQ(s.stick.Direction(), Vector2::zero);
    first.Release();
    first.Drag({600, 600}, {600, 520}, 2, false);
    // The new press puts the base at (600, 600), so 80 pixels down gives -80 / 100.
    EXPECT_FLOAT_EQ(s.stick.Vertical(), -0.8f);
}

} // namespace
