/*
 * Checks that an immediate-mode button reports a click only when press and release both land on it
 * while it is being drawn. A small component redraws its controls on each GUI pass and counts the
 * clicks returned, while the tests play touches or mouse input and compare the counts. Control
 * rectangles measure y down from the top of the screen but input positions measure it up from the
 * bottom, so one is 1920 minus the other.
 */
#include "engine/ui/GUI.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "tests/testkit/TestWorld.h"
#include "tests/testkit/UiDriver.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Draws two buttons side by side each GUI pass and counts the passes in which each was clicked.
class Overlay : public Component {
public:
    bool visible = true;
    int clicks = 0;
    int otherClicks = 0;
    void OnGUI() override {
        // A hidden button is not drawn at all, so it has no chance to see a press or a release in
        // that pass.
        if (!visible) return;
        GUI::SetDepth(0);
        // Top-left origin: x 100..400 and 400..700, y 200..300 from the top.
        if (GUI::Button({100, 200, 300, 100}, "Show Video")) ++clicks;
        if (GUI::Button({400, 200, 300, 100}, "Show Banner")) ++otherClicks;
        GUI::Label({0, 0, 100, 20}, "tester");
    }
};

TEST(GuiTest, ButtonClickedOnlyWhenPressAndReleaseLieInItsRectangle) {
    // The screen is 1920 pixels high: a top-left y of 250 is a bottom-left y of 1670.
    struct Case {
        const char* name;
        std::function<void(Testkit::UiDriver&, Overlay&)> play;
        int clicks;
    };
    // In input coordinates the first button spans x 100 to 400 and y 1620 to 1720.
    const Case cases[] = {
        {"tap inside",
         [](Testkit::UiDriver& d, Overlay&) {
             d.Tap({250, 1670});
         },
         1},
        {"tap near the top-left corner",
         [](Testkit::UiDriver& d, Overlay&) {
             // Half a pixel inside both edges: measured from the top, y is 1920 - 1719.5 = 200.5.
             d.Tap({100.5f, 1719.5f});
         },
         1},
        {"tap below the rectangle",
         [](Testkit::UiDriver& d, Overlay&) {
             // 1920 - 1610 = 310, ten pixels past the bottom edge at 300.
             d.Tap({250, 1610});
         },
         0},
        {"tap left of it",
         [](Testkit::UiDriver& d, Overlay&) {
             d.Tap({99, 1670});
         },
         0},
        {"press on it, release on its neighbour",
         [](Testkit::UiDriver& d, Overlay& o) {
             d.Drag({250, 1670}, {500, 1670}, 2);
             // The neighbour saw only the release, which is no click for it either.
             EXPECT_EQ(o.otherClicks, 0);
         },
         0},
        {"press inside, release outside",
         [](Testkit::UiDriver& d, Overlay&) {
             d.Drag({250, 1670}, {250, 1000}, 2);
         },
         0},
        {"press outside, release inside",
         [](Testkit::UiDriver& d, Overlay&) {
             d.Drag({250, 1000}, {250, 1670}, 2);
         },
         0},
        {"held long and moved within it",
         [](Testkit::UiDriver& d, Overlay&) {
             // Runs from 20 pixels inside the left edge to 20 inside the right, so a moving finger
             // still makes one click.
             d.Drag({120, 1700}, {380, 1640}, 6);
         },
         1},
        {"not drawn at the press: no click on release",
         [](Testkit::UiDriver& d, Overlay& o) {
             // The flag is read only in OnGUI. It has to go back on before Release, or the release
             // would miss the button too and the case would say nothing about the press.
             o.visible = false;
             d.Press({250, 1670});
             o.visible = true;
             d.Release();
         },
         0},
        {"not drawn at the release",
         [](Testkit::UiDriver& d, Overlay& o) {
             d.Press({250, 1670});
             o.visible = false;
             d.Release();
             o.visible = true;
         },
         0},
        {"two taps, two clicks",
         [](Testkit::UiDriver& d, Overlay&) {
             d.Tap({250, 1670});
             d.Tap({300, 1680});
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testkit::TestWorld tw;
        Overlay& overlay = GameObject::Create("TesterGUI").AddComponent<Overlay>();
        tw.StepFrames(1);
        Testkit::UiDriver finger(tw.world());
        c.play(finger, overlay);
        // Extra frames let a late or repeated click show up in the count.
        tw.StepFrames(2);
        EXPECT_EQ(overlay.clicks, c.clicks);
    }
}

TEST(GuiTest, DesktopMouseClicksAndTheFrameKeepsWhatWasDrawn) {
    Testkit::TestWorld tw;
    Input::SetDeviceType(DeviceType::Desktop);
    Overlay& overlay = GameObject::Create("TesterGUI").AddComponent<Overlay>();
    Input::InjectMousePosition({250, 1670});
    Input::InjectMouseButton(0, true);
    // Down and up are both injected before a frame runs, so the click has to register with no
    // frame between them.
    Input::InjectMouseButton(0, false);
    tw.StepFrames(3);
    EXPECT_EQ(overlay.clicks, 1);

    auto drawn = GUI::DrawnThisFrame();
    // Three frames were stepped, but only one frame's controls are listed, in drawing order. The
    // assert also guards the indexing below.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].kind, GuiControl::Kind::Button);
    EXPECT_EQ(drawn[0].text, "Show Video");
    EXPECT_EQ(drawn[2].kind, GuiControl::Kind::Label);
    EXPECT_EQ(drawn[2].text, "tester");
    overlay.visible = false;
    tw.StepFrames(1);
    // The list does not hold on to the last controls once a frame draws nothing.
    EXPECT_TRUE(GUI::DrawnThisFrame().empty());
}

} // namespace
