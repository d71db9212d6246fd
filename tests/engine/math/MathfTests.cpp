/*
 * Holds the scalar helpers to worked values, with most rows chosen at boundaries: negative input,
 * exact multiples, halves, infinities, NaN and empty ranges. Functions without state are checked
 * by table or by single calls. SmoothDamp is the exception, since it is run step by step with a
 * velocity carried from one call to the next.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Engine;

TEST(MathfTest, RepeatPingPongAndAngles) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    const Case cases[] = {
        {0, 3, 0, 0},  {2.5f, 3, 2.5f, 2.5f}, {3, 3, 0, 3},           {4, 3, 1, 2},
        {-1, 3, 2, 1}, {-3, 3, 0, 3},         {-4.5f, 3, 1.5f, 1.5f}, {7, 3, 1, 1},
    };
    for (const Case& c : cases) {
        // For t = -4.5 and length 3, adding two lengths gives 1.5. PingPong has a period of 6, so
        // t = 4 is one past the turn and gives 3 - 1 = 2, and t = -1 acts as 5 and gives 1.
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t;
    }
    // The shorter way round, with its sign: from 350 up to 10 is +20, not -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
    // The result is not wrapped, so halfway from 350 to 10 is 360 rather than 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // The step of 50 exceeds the 20 left, so the target comes back as it was given, 10 and not
    // 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10);
}

TEST(MathfTest, RoundingHalvesToEven) {
    struct Case {
        float f;
        int round, floor, ceil;
    };
    const Case cases[] = {
        {0.5f, 0, 0, 1},     {1.5f, 2, 1, 2},     {2.5f, 2, 2, 3},  {-0.5f, 0, -1, 0},
        {-1.5f, -2, -2, -1}, {-2.5f, -2, -3, -2}, {2.49f, 2, 2, 3}, {-2.6f, -3, -3, -2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.f), c.round) << c.f;
        // -0.5 may round to negative zero, which still compares equal to 0.
        EXPECT_EQ(Mathf::Round(c.f), static_cast<float>(c.round)) << c.f;
        EXPECT_EQ(Mathf::FloorToInt(c.f), c.floor) << c.f;
        EXPECT_EQ(Mathf::CeilToInt(c.f), c.ceil) << c.f;
    }
    // Out-of-range values saturate instead of overflowing.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(-Mathf::Infinity), std::numeric_limits<int>::min());
    // A plain cast of NaN to int is undefined in C++, so zero has to be chosen explicitly.
    EXPECT_EQ(Mathf::CeilToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MathfTest, Approximately) {
    // Near 1 neighbouring floats lie about 1.2e-7 apart, so this is a single step.
    EXPECT_TRUE(Mathf::Approximately(1.f, 1.f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.f, 1.00001f));
    // The gap of 0.5 is 5e-7 of the value, whereas the refused gap above is 1e-5 of it.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f)); // relative to magnitude
    EXPECT_TRUE(Mathf::Approximately(0.f, 0.f));
    EXPECT_FALSE(Mathf::Approximately(0.f, 1e-30f)); // near zero only the tiny absolute floor applies
    EXPECT_TRUE(Mathf::Approximately(0.f, Mathf::Epsilon));
}

TEST(MathfTest, ClampsLerpsAndSign) {
    // Zero counts as positive, so the sign is never 0.
    EXPECT_EQ(Mathf::Sign(0.f), 1.f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.f);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 5), 1.f);
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.f); // empty range, no division by zero
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Mathf::Clamp(-0.5f, 0.f, 1.f), 0.f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 30), -10.f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.f);
    EXPECT_EQ(Mathf::Max({3.f, 9.f, -1.f}), 9.f);
    EXPECT_EQ(Mathf::Min({3, 9, -1}), -1);
    // An empty list gives 0 instead of reading a first element that is not there.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.f);
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    for (float start : {0.f, 20.f}) {
        // The velocity is read and updated by each call, so one variable must live through the
        // whole run.
        float pos = start, vel = 0.f;
        const float target = 10.f;
        // 1000 steps of 0.05 cover 50 units of time, 200 times the smoothing time.
        for (int i = 0; i < 1000; ++i) {
            const float before = pos;
            pos = Mathf::SmoothDamp(pos, target, vel, 0.25f, Mathf::Infinity, 0.05f);
            EXPECT_LE(std::abs(target - pos), std::abs(target - before));
            // Both factors keep the same sign while the value stays on its starting side, so one
            // check serves both starts.
            EXPECT_GE((target - pos) * (target - start), 0.f); // never crosses the target
        }
        EXPECT_NEAR(pos, target, 1e-5f); // to float precision
        EXPECT_NEAR(vel, 0.f, 1e-4f);
    }
    // Already there with a paused clock: stays put with a finite velocity.
    float vel = 0.f;
    // With a time step of 0, a velocity taken as distance over time would be 0 / 0.
    EXPECT_EQ(Mathf::SmoothDamp(5.f, 5.f, vel, 0.3f, Mathf::Infinity, 0.f), 5.f);
    EXPECT_EQ(vel, 0.f);
}
