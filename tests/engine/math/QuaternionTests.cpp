/*
 * Settles which way rotations turn, in what order Euler angles apply, and how the quaternion
 * helpers behave at their limits. Most checks rotate a vector or use SameRotation instead of
 * comparing components, because a quaternion and its negative stand for one rotation and several
 * angle triples can describe it too. Euler conversion is tested in both directions, with the poles
 * apart, since the angles are not unique there. Later tests cover aiming, shortest arcs, inverses
 * and input without a direction.
 */
#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathTestUtil.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(QuaternionTest, RotationDirectionConvention) {
    struct Case {
        Vector3 euler, in, out;
    };
    // The last row is not a quarter turn: up tilts forward by 30 degrees to (0, cos 30, sin 30).
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right}, // yaw right
        {{90, 0, 0}, Vector3::forward, Vector3::down},  // pitch down
        {{0, 0, 90}, Vector3::right, Vector3::up},      // roll: right edge goes up
        {{0, -90, 0}, Vector3::forward, Vector3::left},
        {{0, 180, 0}, Vector3::right, Vector3::left},
        // Z, then X, then Y: right -> up -> forward -> right (Y, X, Z order would end at left).
        {{90, 90, 90}, Vector3::right, Vector3::right},
        {{30, 0, 0}, Vector3::up, Vector3(0, 0.8660254f, 0.5f)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.out))
            << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
    }
    // AngleAxis agrees: clockwise looking along the axis.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::up) * Vector3::forward, Vector3::right));
}

TEST(QuaternionTest, EulerRoundTrip) {
    // All pitches lie below 90 or above 270, the range in which a rotation has one set of angles.
    // A pitch of 100 would come back as 80 with yaw and roll turned by 180, the same rotation in
    // other numbers.
    const Vector3 cases[] = {
        {0, 0, 0},     {10, 20, 30},   {350, 5, 359.5f}, {89, 45, 10}, {271, 300, 200},
        {45, 180, 90}, {0.5f, 359, 0}, {60, 0, 270},     {300, 90, 0}, {1, 1, 1},
    };
    for (const Vector3& e : cases) {
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            // The range is half open, so a full turn has to come back as 0.
            EXPECT_LT(back[i], 360.f);
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), Quaternion::Euler(e)));
        // Within the principal range the angles themselves come back (modulo 360).
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(Mathf::DeltaAngle(back[i], e[i]), 0.f, 0.01f) << i;
    }
    // Negative and out-of-range inputs wrap into [0, 360).
    EXPECT_TRUE(Near(Quaternion::Euler(-10, -20, 370).eulerAngles(), Vector3(350, 340, 10), 1e-3f));
}

// At a pitch of 90 either way, yaw and roll turn about the same line, so only their combination is
// determined. The 30 and 40 need not come back, and only the pitch and the whole rotation are
// compared.
TEST(QuaternionTest, EulerAtThePolesKeepsTheRotation) {
    for (float pitch : {90.f, -90.f, 270.f}) {
        const Quaternion q = Quaternion::Euler(pitch, 30, 40);
        const Vector3 e = q.eulerAngles();
        // -90 and 270 are the same pitch, and DeltaAngle treats them so.
        EXPECT_NEAR(Mathf::DeltaAngle(e.x, pitch), 0.f, 0.01f);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q)) << pitch;
    }
}

TEST(QuaternionTest, LookRotation) {
    // None of these is vertical, so the cross product with up used below never vanishes.
    const Vector3 dirs[] = {Vector3::forward, Vector3::right, Vector3::back, {1, 2, 3}, {-4, 0.5f, -1}};
    for (const Vector3& d : dirs) {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward, d.normalized()));
        // Up stays in the vertical plane through forward, on the upper side.
        const Vector3 up = q * Vector3::up;
        // The cross product is the horizontal sideways axis. A zero dot product with it means that
        // the view has no roll.
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(Vector3::up, d).normalized()), 0.f, 1e-5f);
        EXPECT_GT(up.y, 0.f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
    // The second argument chooses where up points: a roll of -90 carries up to right while forward
    // stays put.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward, Vector3::right),
                             Quaternion::Euler(0, 0, -90)));
    // A zero direction gives nothing to aim at, so the result is no rotation rather than NaN.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // Forward parallel to up still faces forward.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up));
}

TEST(QuaternionTest, FromToRotation) {
    // Opposite vectors have no single axis between them, as any perpendicular one gives a half
    // turn. The check therefore looks only at where the vector lands. Inputs need not have unit
    // length.
    const std::pair<Vector3, Vector3> cases[] = {
        {Vector3::forward, Vector3::right}, {{1, 2, 3}, {-3, 0, 1}}, {Vector3::up, Vector3::down},
        {Vector3::right, Vector3::left},    {{1, 1, 0}, {2, 2, 0}},
    };
    for (const auto& [from, to] : cases) {
        EXPECT_TRUE(Near(Quaternion::FromToRotation(from, to) * from.normalized(), to.normalized()));
    }
}

TEST(QuaternionTest, RotateTowardsAndSlerpEndpoints) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 170, 5);
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w); // same rotation, opposite hemisphere
    const float angle = Quaternion::Angle(a, b);
    // Makes sure that the step of 10 degrees below falls well short of the target.
    ASSERT_GT(angle, 30.f);

    // The dot products of a with b and with negB have opposite signs, so one of the two passes
    // must flip a sign to take the shorter way.
    for (const Quaternion& to : {b, negB}) {
        EXPECT_EQ(Quaternion::Slerp(a, to, 0), a);
        EXPECT_EQ(Quaternion::Slerp(a, to, 1), to);
        EXPECT_EQ(Quaternion::Slerp(a, to, 2), to); // clamped
        EXPECT_EQ(Quaternion::Lerp(a, to, 1), to);
        // One degree more than needed must stop at the target, not pass it.
        EXPECT_EQ(Quaternion::RotateTowards(a, to, angle + 1), to);
        EXPECT_EQ(Quaternion::RotateTowards(a, to, 0), a);
        const Quaternion step = Quaternion::RotateTowards(a, to, 10);
        EXPECT_NEAR(Quaternion::Angle(a, step), 10.f, 0.05f);
        // Ten degrees from the start and the rest to the target add up to the whole angle, so the
        // step lies on the shortest arc and not beside it.
        EXPECT_NEAR(Quaternion::Angle(step, to), angle - 10.f, 0.05f);
        // Halfway along the shorter arc.
        const Quaternion mid = Quaternion::Slerp(a, to, 0.5f);
        EXPECT_NEAR(Quaternion::Angle(a, mid), angle / 2, 0.05f);
        // Measured to b in both passes, since negB is the same rotation.
        EXPECT_NEAR(Quaternion::Angle(mid, b), angle / 2, 0.05f);
    }
}

TEST(QuaternionTest, InverseAngleAxisAndNormalize) {
    const Quaternion q = Quaternion::Euler(33, -71, 12);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3)));

    float deg = 0;
    Vector3 axis;
    // The axis goes in with length sqrt(2) and is expected back with length 1.
    Quaternion::AngleAxis(75, Vector3(1, 1, 0)).ToAngleAxis(deg, axis);
    EXPECT_NEAR(deg, 75.f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).normalized()));
    Quaternion::identity.ToAngleAxis(deg, axis);
    // The axis is left unchecked, because a zero rotation does not determine one.
    EXPECT_EQ(deg, 0.f);

    // A zero quaternion has no length to divide by and falls back to the identity; the next row
    // only needs scaling from w = 2 to 1.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity);
    EXPECT_EQ(Quaternion(0, 0, 0, 2).normalized(), Quaternion::identity);
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity);
}
