/*
 * Checks the easing curves as plain functions, then the default curve through real tweens. Each
 * curve is tested at both ends and at one reference point from a table.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/Tweens.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Engine;

namespace {

// One sample of a curve: at progress t it should give expected. InOutCubic at 0.25, for example,
// is 4 * 0.25^3 = 0.0625. Apart from InOutElastic, the in-out curves are sampled off centre,
// because at 0.5 they all give 0.5 and couldn't be told apart.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Reference values of the standard curves (back with overshoot 1.70158).
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f, 0.5f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710677f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.13397460f},
    {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.5f, 0.5f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

TEST(TweenEaseTest, EveryCurveStartsAtZeroEndsAtOneAndMatchesItsReferencePoint) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ends are compared exactly, so that a finished tween lands on its target value; the
        // middle allows for float rounding.
        EXPECT_EQ(EaseValue(c.ease, 0.f), 0.f);
        EXPECT_EQ(EaseValue(c.ease, 1.f), 1.f);
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
    // Out of range and NaN clamp to the ends.
    EXPECT_EQ(EaseValue(Ease::OutBack, -1.f), 0.f);
    EXPECT_EQ(EaseValue(Ease::OutBack, 2.f), 1.f);
    // NaN compares false with every number, so ordinary range checks can let it through; here it
    // must give the start.
    EXPECT_EQ(EaseValue(Ease::InQuad, std::numeric_limits<float>::quiet_NaN()), 0.f);
}

TEST(TweenEaseTest, OvershootShapesBackCurves) {
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 0.f), 0.875f, 1e-6f); // no overshoot: out-cubic
    // OutBack at 0.5 is 0.875 + s / 8 for an overshoot s: 1.25 for 3, and about 1.0877 for the
    // default.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.5f, 3.f), EaseValue(Ease::OutBack, 0.5f));
}

TEST(TweenEaseTest, TweensUseOutQuadUnlessTold) {
    Testkit::TestWorld tw;
    float plain = 0, linear = 0;
    Tweens::Value(0, 1, 1, [&](float v) { plain = v; });
    Tweens::Value(0, 1, 1, [&](float v) { linear = v; }).SetEase(Ease::Linear);
    // Halfway through one second, out-quad gives 1 - 0.5^2 = 0.75 and linear gives 0.5.
    tw.RunFor(0.5);
    EXPECT_NEAR(plain, 0.75f, 1e-3f);
    EXPECT_NEAR(linear, 0.5f, 1e-3f);
}

} // namespace
