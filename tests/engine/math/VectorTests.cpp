/*
 * Covers the vector types with worked values: tolerant equality, the left-handed axes, conversions
 * between sizes, and results for vectors too short to have a direction. Most checks are single
 * calls, and == already allows a small difference, so Near is used where rounding is larger.
 * RotateTowards is driven by a table, while SmoothDamp runs as a simulation whose velocity is
 * handed from step to step.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathTestUtil.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(VectorTest, EqualityIsApproximate) {
    // A difference of about 1e-6 still counts as equal, and 1e-4 below does not.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.0001f));
    EXPECT_EQ(Vector2(1, 2), Vector2(1.000001f, 2));
    EXPECT_NE(Vector4(0, 0, 0, 1), Vector4::zero);
}

TEST(VectorTest, NormalizeIsZeroSafe) {
    EXPECT_EQ(Vector3(0, 0, 0).normalized(), Vector3::zero);
    // The length is not zero but is too small to give a reliable direction, so it is treated as
    // zero.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero);
    EXPECT_EQ(Vector2(0, 1e-6f).normalized(), Vector2::zero);
    EXPECT_EQ(Vector4(0, 0, 0, 0).normalized(), Vector4::zero);
    Vector3 v(3, 0, 4);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.magnitude(), 1.f);
    // The length is 5, so 3 / 5 and 4 / 5 remain.
    EXPECT_TRUE(Near(v, Vector3(0.6f, 0, 0.8f)));
    // Degenerate directions give zero results rather than NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.f);
    // Projection divides by the squared length of the second vector, which is 0 here.
    EXPECT_EQ(Vector3::Project(Vector3::one, Vector3::zero), Vector3::zero);
}

TEST(VectorTest, ConventionsAndConversions) {
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right); // left-handed
    EXPECT_EQ(Vector3(1, 2).z, 0.f);
    // Converts without a cast and silently drops z; the way back fills z with 0.
    const Vector2 flat = Vector3(1, 2, 3);
    EXPECT_EQ(flat, Vector2(1, 2));
    const Vector3 lifted = Vector2(4, 5);
    EXPECT_EQ(lifted, Vector3(4, 5, 0));
    EXPECT_EQ(Vector3(1, 2, 3)[2], 3.f);
    // Valid indices are 0 to 2, and the next one throws instead of reading past the components.
    EXPECT_THROW(Vector3()[3], std::out_of_range);
    EXPECT_EQ(2.f * Vector3(1, 2, 3) - Vector3::one / 2.f, Vector3(1.5f, 3.5f, 5.5f));
}

TEST(VectorTest, AnglesAndProjections) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::right), 90.f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::back), 180.f);
    // Clockwise looking down +Y (forward to right) is positive.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.f);
    // The axis decides the sign: with up as axis, turning to the left is negative.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.f);
    // In 2D the positive sense is counterclockwise, from right to up.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
    // The length of the second vector does not matter: 15 / 25 * 5 = 3.
    EXPECT_EQ(Vector3::Project(Vector3(2, 3, 4), Vector3(0, 5, 0)), Vector3(0, 3, 0));
    EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(2, 3, 4), Vector3::up), Vector3(2, 0, 4));
}

TEST(VectorTest, InterpolationAndLimits) {
    const Vector3 a(0, 0, 0), b(10, 0, 0);
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1), a);
    // Without the clamp, 1.5 runs past the end: 10 * 1.5 = 15.
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(15, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 3), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 30), b); // never passes the target
    // A length of 10 is halved to reach 5, while the shorter vector below is left alone.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 6, 8), 5), Vector3(0, 3, 4));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 1, 1), 5), Vector3(0, 1, 1));
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 4, 3)), Vector3(1, 4, 3));
    EXPECT_EQ(Vector3::Max(Vector3(1, 5, 3), Vector3(2, 4, 3)), Vector3(2, 5, 3));
}

TEST(VectorTest, RotateTowardsTurnsByAtMostTheStep) {
    const float deg = Mathf::Deg2Rad;
    struct Case {
        const char* name;
        Vector3 current, target;
        // Two separate limits: how far the direction may turn, and how much the length may change.
        float maxRadians, maxMagnitude;
        Vector3 expected;
    };
    // Current and target are 90 degrees apart in the first four rows, so 120 is more than enough
    // and 30 is not. With a length step of 1 the length goes from 2 to 3; with 10 it stops at the
    // target's 5.
    const Case cases[] = {
        {"a step short of the target, length kept",
         {2, 0, 0},
         {0, 0, 5},
         30 * deg,
         0,
         {2 * std::cos(30 * deg), 0, 2 * std::sin(30 * deg)}},
        {"a step past the target stops on its direction", {2, 0, 0}, {0, 0, 5}, 120 * deg, 0, {0, 0, 2}},
        {"the length moves by at most its step", {2, 0, 0}, {0, 0, 5}, 120 * deg, 1, {0, 0, 3}},
        {"the length stops at the target's", {2, 0, 0}, {0, 0, 5}, 120 * deg, 10, {0, 0, 5}},
        {"a negative step turns away", {1, 0, 0}, {0, 1, 0}, -90 * deg, 0, {0, -1, 0}},
        {"the same direction only changes the length", {0, 1, 0}, {0, 4, 0}, 1, 1, {0, 2, 0}},
        {"no direction to turn: moves as MoveTowards", {0, 0, 0}, {0, 0, 4}, 1, 1, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(
            Near(Vector3::RotateTowards(c.current, c.target, c.maxRadians, c.maxMagnitude), c.expected));
    }
    // Opposite vectors turn in some plane through both, by the step.
    const Vector3 turned = Vector3::RotateTowards({0, 0, 3}, {0, 0, -1}, 60 * deg, 0);
    // Opposite vectors share no single plane, so the direction itself is left open and only length
    // and angle are checked.
    EXPECT_NEAR(turned.magnitude(), 3, 1e-4f);
    EXPECT_NEAR(Vector3::Angle({0, 0, 3}, turned), 60, 1e-2f);
}

TEST(VectorTest, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float smoothTime, maxSpeed, dt;
    };
    // The rows cover an ordinary run, a time step twice the smoothing time, a speed limit, and no
    // smoothing time at all. With the limit of 2, the distance of about 10.95 takes at least 5.5
    // units of time, and 2000 steps of 1/60 give 33.
    for (const Case& c : {Case{0.3f, Mathf::Infinity, 0.02f}, Case{0.05f, Mathf::Infinity, 0.1f},
                          Case{1.f, 2.f, 1.f / 60}, Case{0.f, Mathf::Infinity, 0.5f}}) {
        const Vector3 target(10, -4, 2);
        Vector3 pos, vel;
        float prevDist = Vector3::Distance(pos, target);
        for (int i = 0; i < 2000; ++i) {
            pos = Vector3::SmoothDamp(pos, target, vel, c.smoothTime, c.maxSpeed, c.dt);
            // Stays on the segment from the start towards the target: no overshoot.
            EXPECT_GE(Vector3::Dot(target - pos, target), -1e-4f);
            const float dist = Vector3::Distance(pos, target);
            // The small allowance covers rounding once the position has all but arrived.
            EXPECT_LE(dist, prevDist + 1e-5f);
            prevDist = dist;
        }
        EXPECT_LT(Vector3::Distance(pos, target), 1e-4f) << c.smoothTime; // to float precision
    }
    // Vector2 follows the same path.
    Vector2 p2, v2;
    // 500 steps of 0.02 make 10 units of time, 50 times the smoothing time.
    for (int i = 0; i < 500; ++i)
        p2 = Vector2::SmoothDamp(p2, Vector2(3, 4), v2, 0.2f, Mathf::Infinity, 0.02f);
    EXPECT_LT(Vector2::Distance(p2, Vector2(3, 4)), 1e-4f);
}
