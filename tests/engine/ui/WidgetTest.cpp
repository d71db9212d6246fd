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

namespace {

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
             s.SetValue(6.6f);
         },
         7,
         {7}},
        {"without notification", [](Slider& s) { s.SetValueWithoutNotify(7); }, 7, {}},
        {"a shrinking range pulls the value in",
         [](Slider& s) {
             s.SetValueWithoutNotify(9);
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
    image.SetFillAmount(std::nanf(""));
    EXPECT_EQ(image.fillAmount(), 0);

    image.SetNativeSize(); // no sprite: nothing changes
    EXPECT_EQ(image.rectTransform()->anchorMax(), Vector2(0.8f, 0.8f));
    image.SetSprite(Sprite("icons/vault", {64, 48}));
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform()->anchorMax(), Vector2(0.2f, 0.2f));
    EXPECT_FLOAT_EQ(image.rectTransform()->rect().width, 64);
    EXPECT_FLOAT_EQ(image.rectTransform()->rect().height, 48);
    EXPECT_TRUE(image.sprite() == Sprite("icons/vault"));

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

} // namespace
