/*
 * Tests sliders, images and toggles built in code, first through their setters and then through a
 * simulated finger. The table-driven tests make a new world for each case, so no value or listener
 * carries over. Listeners append to a vector, which checks both what was reported and how many
 * times.
 */
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/testkit/TestWorld.h"
#include "tests/testkit/UiDriver.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace Engine;
using UiTest::MakeImage;
using UiTest::MakeRect;

namespace {

// Starts from 5 in the range 2 to 10, where each case makes its calls and compares the final value
// with the list of reported ones. A value that ends up unchanged must leave that list empty.
TEST(WidgetTest, SliderClampsRoundsAndReportsChanges) {
    struct Case {
        const char* name;
        std::function<void(Slider&)> act;
        float value;
        std::vector<float> reported;
    };
    const Case cases[] = {
        {"inside the range", [](Slider& s) { s.SetValue(3.25f); }, 3.25f, {3.25f}},
        {"clamped to the maximum", [](Slider& s) { s.SetValue(50); }, 10, {10}},
        {"clamped to the minimum", [](Slider& s) { s.SetValue(-1); }, 2, {2}},
        {"the same value again is no change",
         [](Slider& s) {
             s.SetValue(4);
             s.SetValue(4);
         },
         4,
         {4}},
        {"whole numbers round",
         [](Slider& s) {
             s.SetWholeNumbers(true);
             // 5 is whole already, so switching to whole numbers reports nothing; the one report
             // comes from 6.6 becoming 7.
             s.SetValue(6.6f);
         },
         7,
         {7}},
        {"without notification", [](Slider& s) { s.SetValueWithoutNotify(7); }, 7, {}},
        {"a shrinking range pulls the value in",
         [](Slider& s) {
             s.SetValueWithoutNotify(9);
             // Here the range setter itself has to report: 9 no longer fits and becomes 6. In the
             // normalized case below, 0.25 of the range gives 2 + 0.25 * 8 = 4.
             s.SetMaxValue(6);
         },
         6,
         {6}},
        {"normalized", [](Slider& s) { s.SetNormalizedValue(0.25f); }, 4, {4}},
        {"NaN is ignored", [](Slider& s) { s.SetValue(std::nanf("")); }, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testkit::TestWorld tw;
        Slider& s = GameObject::Create("slider").AddComponent<Slider>();
        s.SetMinValue(2);
        s.SetMaxValue(10);
        s.SetValueWithoutNotify(5);
        std::vector<float> reported;
        // Added after the set-up calls, so that whatever they report stays out of the list.
        s.onValueChanged.AddListener([&](float v) { reported.push_back(v); });
        c.act(s);
        EXPECT_FLOAT_EQ(s.value(), c.value);
        EXPECT_EQ(reported, c.reported);
    }
}

TEST(WidgetTest, ImageFillAndNativeSizeAndToggleClick) {
    Testkit::TestWorld tw;
    Canvas& canvas = UiTest::MakeCanvas();
    Image& image =
        MakeImage("Icon", canvas.transform(), {.anchorMin = {0.2f, 0.2f}, .anchorMax = {0.8f, 0.8f}});
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.fillAmount(), 1);
    image.SetFillAmount(-0.5f);
    EXPECT_EQ(image.fillAmount(), 0);
    // NaN compares false with both limits, so a plain clamp could let it through; the amount must
    // still read 0.
    image.SetFillAmount(std::nanf(""));
    EXPECT_EQ(image.fillAmount(), 0);

    image.SetNativeSize(); // no sprite: nothing changes
    EXPECT_EQ(image.rectTransform()->anchorMax(), Vector2(0.8f, 0.8f));
    image.SetSprite(Sprite("icons/vault", {64, 48}));
    // While the anchors are apart, the parent's size adds to the rectangle. Setting the native
    // size therefore pulls anchorMax down onto anchorMin, after which the rectangle is exactly 64
    // x 48.
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform()->anchorMax(), Vector2(0.2f, 0.2f));
    EXPECT_FLOAT_EQ(image.rectTransform()->rect().width, 64);
    EXPECT_FLOAT_EQ(image.rectTransform()->rect().height, 48);
    // Equality holds although no size is given here: a sprite is identified by its name.
    EXPECT_TRUE(image.sprite() == Sprite("icons/vault"));

    // The toggle starts on, so the first click reports false and the second true. The third comes
    // after SetInteractable(false) and must neither report nor flip it.
    Toggle& toggle = image.gameObject().AddComponent<Toggle>();
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    Testkit::UiDriver finger(tw.world());
    finger.Click(*image.rectTransform());
    finger.Click(*image.rectTransform());
    toggle.SetInteractable(false);
    finger.Click(*image.rectTransform());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(toggle.isOn());
}

// A 400 x 40 slider in the middle of the 1080 x 1920 screen (x from 340 to 740), range 0 to 100: a
// fill area over the whole slider with its fill, and a 40 x 40 handle.
struct SliderScene {
    // Initializers run in declaration order and each builds on earlier members, so the order must
    // stay. They create objects, so a TestWorld has to exist before this struct is made.
    Canvas& canvas = UiTest::MakeCanvas();
    Image& background = MakeImage("Slider", canvas.transform(), {.size = {400, 40}});
    Slider& slider = background.gameObject().AddComponent<Slider>();
    RectTransform& area = MakeRect("Fill Area", &background.transform(),
                                   {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    Image& fill = MakeImage("Fill", area, {.size = {0, 0}});
    Image& handle = MakeImage("Handle", background.transform(), {.size = {40, 40}});
    std::vector<float> reported;

    SliderScene() {
        slider.SetMaxValue(100);
        slider.SetFillRect(fill.rectTransform());
        slider.SetHandleRect(handle.rectTransform());
        // Captures `this`, so the scene must stay where it was built and not be copied or moved.
        slider.onValueChanged.AddListener([this](float v) { reported.push_back(v); });
    }
};

TEST(WidgetTest, SliderValueFollowsThePointerAlongItsFillArea) {
    struct Case {
        const char* name;
        // Runs after the listener is attached, so it must not report: the case with a value of 50
        // uses SetValueWithoutNotify. It may be empty, which the loop checks before calling.
        std::function<void(SliderScene&)> setUp;
        std::vector<Vector2> path; // press at the first point, move through the others, release
        float value;
        std::vector<float> reported;
    };
    // A pointer at x gives (x - 340) / 400 of the range: 440 is 25, and 472 on a range of 10 is
    // 3.3, rounded to 3. At 50 the handle covers 520 to 560, so a press at 550 grabs it 10 pixels
    // off centre without a jump, and moving to 650 puts the centre at 640, which is 75. The
    // vertical slider spans y from 760 to 1160, so 860 is 25.
    const Case cases[] = {
        {"a press jumps, a drag follows", {}, {{440, 960}, {540, 975}, {640, 990}}, 75, {25, 50, 75}},
        {"clamped past either end", {}, {{700, 960}, {1000, 960}, {100, 960}}, 0, {90, 100, 0}},
        {"whole numbers",
         [](SliderScene& s) {
             s.slider.SetMaxValue(10);
             s.slider.SetWholeNumbers(true);
         },
         {{472, 960}},
         3,
         {3}},
        {"the handle is grabbed where it is held",
         [](SliderScene& s) { s.slider.SetValueWithoutNotify(50); },
         {{550, 960}, {650, 960}},
         75,
         {75}},
        {"right to left",
         [](SliderScene& s) { s.slider.SetDirection(Slider::Direction::RightToLeft); },
         {{440, 960}},
         75,
         {75}},
        {"bottom to top",
         [](SliderScene& s) {
             s.background.rectTransform()->SetSizeDelta({40, 400});
             s.slider.SetDirection(Slider::Direction::BottomToTop);
         },
         {{540, 860}, {540, 1060}},
         75,
         {25, 75}},
        {"not interactable",
         [](SliderScene& s) { s.slider.SetInteractable(false); },
         {{440, 960}, {640, 960}},
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testkit::TestWorld tw;
        SliderScene s;
        if (c.setUp) c.setUp(s);
        Testkit::UiDriver finger(tw.world());
        finger.Press(c.path.front());
        for (size_t i = 1; i < c.path.size(); ++i)
            finger.MoveTo(c.path[i]);
        finger.Release();
        EXPECT_FLOAT_EQ(s.slider.value(), c.value);
        EXPECT_EQ(s.reported, c.reported);
        // The fill spans the area up to the value, from the start edge; the handle sits at the value.
        const float t = s.slider.normalizedValue();
        // Directions other than these two are treated as vertical and running from the bottom, so
        // a case with another one needs more than a new table row.
        const bool horizontal = s.slider.direction() == Slider::Direction::LeftToRight ||
                                s.slider.direction() == Slider::Direction::RightToLeft;
        const int axis = horizontal ? 0 : 1;
        const bool reversed = s.slider.direction() == Slider::Direction::RightToLeft;
        // Right to left at 75, the fill runs from anchor 0.25 to 1 and the handle sits at 0.25,
        // under the pointer at 440.
        EXPECT_FLOAT_EQ(s.fill.rectTransform()->anchorMin()[axis], reversed ? 1 - t : 0);
        EXPECT_FLOAT_EQ(s.fill.rectTransform()->anchorMax()[axis], reversed ? 1 : t);
        EXPECT_FLOAT_EQ(s.handle.rectTransform()->anchorMin()[axis], reversed ? 1 - t : t);
    }
}

} // namespace
