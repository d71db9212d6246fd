/*
 * Checks the ready-made tweens for transforms and colours: punches, rotations, looking at a point,
 * paths, jumps and single-axis moves. Each test starts tweens on one object, steps the test
 * world's clock and reads the object back, during the motion as well as after it. Tweens without a
 * transform property work through a getter and a setter, which here read and write local
 * variables. Those locals must outlive the tween, as the lambdas hold them by reference.
 */
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "tests/testkit/TestWorld.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

namespace {

class TweenShortcutTest : public ::testing::Test {
protected:
    // Declared first because go is created from it, and tr is then taken from go.
    Testkit::TestWorld tw;
    GameObject& go = tw.Create("mover");
    Transform& tr = go.transform();
};

// Yaw of the transform's rotation in (-180, 180].
float Yaw(const Quaternion& q) {
    // DeltaAngle folds the angle into the signed range, so a yaw of 270 comes out as -90.
    return Mathf::DeltaAngle(0, q.eulerAngles().y);
}

TEST_F(TweenShortcutTest, EveryPunchOscillatesAndEndsExactlyOnItsStart) {
    Vector2 anchored(12.5f, -3.25f);
    const Vector3 position(0.3f, 1.7f, -2.9f), scale(0.7f, 1.1f, 1.3f);
    const Quaternion rotation = Quaternion::Euler(10, 33, -5);
    tr.SetLocalPosition(position);
    tr.SetLocalScale(scale);
    tr.SetLocalRotation(rotation);
    // Read back from the transform, so the exact comparison below is with the stored rotation and
    // not with the one passed in.
    const Quaternion setRotation = tr.localRotation();
    struct Case {
        const char* name;
        std::function<Tween()> start;
        // Compares components with exact equality, so even a rounding error left by the last step
        // would show.
        std::function<bool()> atStart;
    };
    const Case cases[] = {
        {"position",
         [&] {
             return Tweens::PunchPosition(tr, {0, 0.5f, 0}, 0.4f, 4, 1);
         },
         [&] {
             return tr.localPosition().x == position.x && tr.localPosition().y == position.y &&
                    tr.localPosition().z == position.z;
         }},
        {"scale",
         [&] {
             return Tweens::PunchScale(tr, {-0.1f, -0.1f, -0.1f}, 0.3f, 9, 1).SetEase(Ease::InOutBack);
         },
         [&] {
             return tr.localScale().x == scale.x && tr.localScale().y == scale.y &&
                    tr.localScale().z == scale.z;
         }},
        {"rotation",
         [&] {
             return Tweens::PunchRotation(tr, {0, 8, 0}, 0.4f, 6, 1);
         },
         [&] {
             const Quaternion q = tr.localRotation();
             return q.x == setRotation.x && q.y == setRotation.y && q.z == setRotation.z &&
                    q.w == setRotation.w;
         }},
        {"anchored",
         [&] {
             return Tweens::PunchAnchored(
                 go, [&] { return anchored; }, [&](Vector2 v) { anchored = v; }, {0, 32}, 0.6f, 16, 2);
         },
         [&] { return anchored.x == 12.5f && anchored.y == -3.25f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tween t = c.start();
        bool moved = false;
        // The limit stops the loop if a tween fails to finish; the IsActive check below then
        // reports it.
        for (int i = 0; i < 60 && t.IsActive(); ++i) {
            tw.StepFrames(1);
            // Without this, a punch that does nothing would pass, since it too ends on its start.
            moved = moved || !c.atStart();
        }
        EXPECT_TRUE(moved);
        EXPECT_FALSE(t.IsActive());
        EXPECT_TRUE(c.atStart());
    }
}

TEST_F(TweenShortcutTest, PunchSwingsToBothSidesWithElasticityAndOneSideWithout) {
    struct Case {
        float elasticity;
        bool goesBelow;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.elasticity);
        float x = 0, low = 0, high = 0;
        // The setter records the extremes as well as the value, so a swing between two checks
        // isn't missed.
        Tweens::Punch([&] { return Vector2(x, 0); },
                      [&](Vector2 v) {
                          x = v.x;
                          low = std::min(low, x);
                          high = std::max(high, x);
                      },
                      Vector2(1, 0), 1, 6, c.elasticity)
            .SetEase(Ease::Linear);
        tw.RunFor(1.1);
        EXPECT_NEAR(high, 1.f, 0.05f);
        // With elasticity 1 the value must swing clearly below its start, past -0.1; with 0 it
        // must not.
        EXPECT_EQ(low < -0.1f, c.goesBelow);
        EXPECT_EQ(x, 0.f);
    }
}

TEST_F(TweenShortcutTest, RotateModesTakeTheirOwnWay) {
    struct Case {
        const char* name = "";
        Vector3 startEuler;
        Vector3 euler;
        RotateMode mode = RotateMode::Fast;
        bool relative = false;
        float yawHalfway = 0;
        float yawEnd = 0;
    };
    // Yaw by case: the shortest way to 270 is -90, so halfway is -45. Beyond 360 turns the full
    // 270, with 135 halfway, and ends at the same angle. Relative goes from 30 to 30 + 90 = 120,
    // through 75. Local add goes from 10 to 10 - 180 = -170, through -80.
    const Case cases[] = {
        {"shortest", {0, 0, 0}, {0, 270, 0}, RotateMode::Fast, false, -45, -90},
        {"beyond 360", {0, 0, 0}, {0, 270, 0}, RotateMode::FastBeyond360, false, 135, -90},
        {"relative", {0, 30, 0}, {0, 90, 0}, RotateMode::Fast, true, 75, 120},
        {"local add", {0, 10, 0}, {0, -180, 0}, RotateMode::LocalAxisAdd, false, -80, -170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets its own start, because the one before leaves the transform turned.
        tr.SetLocalEulerAngles(c.startEuler);
        Tweens::LocalRotate(tr, c.euler, 1, c.mode).SetRelative(c.relative).SetEase(Ease::Linear);
        tw.RunFor(0.5);
        EXPECT_NEAR(Yaw(tr.localRotation()), c.yawHalfway, 1.5f);
        tw.RunFor(0.6);
        EXPECT_NEAR(Yaw(tr.localRotation()), c.yawEnd, 0.01f);
    }
}

TEST_F(TweenShortcutTest, LookAtAboutOneAxisKeepsTheOtherAngles) {
    tr.SetEulerAngles({10, 0, 0});
    // Seen from the origin, the target lies equally far along x and z, which is a yaw of 45. Its
    // height of 5 would also change the pitch, but the Y constraint keeps that at 10.
    Tweens::LookAt(tr, {10, 5, 10}, 0.3f, AxisConstraint::Y);
    tw.RunFor(0.4);
    const Vector3 e = tr.eulerAngles();
    EXPECT_NEAR(e.y, 45.f, 0.01f);
    EXPECT_NEAR(e.x, 10.f, 0.01f);
    // An angle just under 360 is as good as 0 here, so the difference is taken around the circle.
    EXPECT_NEAR(Mathf::DeltaAngle(0, e.z), 0.f, 0.01f);
}

TEST_F(TweenShortcutTest, PathRunsThroughItsPointsAtAnEvenSpeedAndCanFaceAhead) {
    // The straight line from the second point to the third has an x direction of -2 / sqrt(5),
    // about -0.89, which is why the facing check at the end asks for less than -0.8.
    const std::vector<Vector3> points{{2, 0, 0}, {2, 0, 2}, {0, 0, 3}};
    PathOptions options;
    options.lookAhead = 0.01f;
    Tweens::Path(tr, points, 1, options).SetEase(Ease::Linear);
    std::vector<float> steps;
    // Starts far above any distance on this path, so the first frame replaces it.
    std::vector<float> nearest(points.size(), 1e9f);
    Vector3 last = tr.position();
    for (int i = 0; i < 60; ++i) {
        tw.StepFrames(1);
        const Vector3 p = tr.position();
        steps.push_back(Vector3::Distance(last, p));
        for (size_t k = 0; k < points.size(); ++k)
            nearest[k] = std::min(nearest[k], Vector3::Distance(p, points[k]));
        last = p;
    }
    for (float d : nearest)
        EXPECT_LT(d, 0.05f);
    EXPECT_EQ(tr.position(), points.back());
    // The ease is linear, so equal frames should cover nearly equal distances whatever the spacing
    // of the points. A frame without movement would make the shortest step 0 and the ratio
    // infinite, so the tween has to move in all 60 frames.
    const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_LT(*hi / *lo, 1.15f);
    // Facing along the last stretch of the curve, towards -x.
    EXPECT_LT(tr.forward().x, -0.8f);
}

TEST_F(TweenShortcutTest, JumpHopsAndLandsOnTheEnd) {
    float highest = 0;
    // The peak is gathered on each update, since the height is back at 0 by the time the tween
    // ends.
    Tweens::Jump(tr, {4, 0, 0}, 2, 1, 1).SetEase(Ease::Linear).OnUpdate([&] {
        highest = std::max(highest, tr.position().y);
    });
    tw.RunFor(1.1);
    EXPECT_NEAR(highest, 2.f, 0.01f);
    EXPECT_EQ(tr.position(), Vector3(4, 0, 0));
}

TEST_F(TweenShortcutTest, AxisMovesAndFadeLeaveTheOtherComponentsToOthers) {
    tr.SetPosition({1, 1, 1});
    // Both moves run at the same time on one position. If either wrote back all three components,
    // it would undo the other's progress.
    Tweens::MoveX(tr, 5, 0.5f);
    Tweens::MoveY(tr, -5, 0.5f);
    Color color(0.2f, 0.4f, 0.6f, 1);
    Tweens::Fade(
        go, [&] { return color; }, [&](Color c) { color = c; }, 0, 0.5f);
    // The setter takes over just the red part, so green and blue keep their values and alpha is
    // left to the fade running beside it. Red goes to white's 1 while alpha goes to 0.
    Tweens::ColorTo(
        go, [&] { return Color(color.r, color.g, color.b, 1); }, [&](Color c) { color.r = c.r; },
        Color::white, 0.5f);
    tw.RunFor(0.6);
    EXPECT_EQ(tr.position(), Vector3(5, -5, 1));
    EXPECT_EQ(color, Color(1, 0.4f, 0.6f, 0));
}

} // namespace
