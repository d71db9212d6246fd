/*
 * Runs tweens through a test world's simulated frames and checks what reaches the tweened values
 * and the callbacks. Apart from one test that has to outlive its world, the tests share a fixture
 * holding a world and one object to move. A test starts its tweens, advances the clock with RunFor
 * or StepFrames, then compares positions, counters or recorded names. Many lambdas capture a
 * test's locals by reference, so no frame may be stepped once those locals are gone.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/Tweens.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// A component with a plain value to tween through a getter/setter pair.
class Probe : public Component {
public:
    float value = 0;
};

class TweenTest : public ::testing::Test {
protected:
    // Has to stay the first member: go is created in this world, tr is taken from go, and members
    // are initialised in declaration order.
    Testkit::TestWorld tw;
    GameObject& go = tw.Create("mover");
    Transform& tr = go.transform();

    // Passes the probe itself as the target, so the tween ends with that component and can be
    // killed through it. The optional writes counts setter calls and must outlive the tween.
    Tween ProbeTo(Probe& p, float end, float duration, int* writes = nullptr) {
        return Tweens::To([&p] { return p.value; },
                          [&p, writes](float v) {
                              p.value = v;
                              if (writes) ++*writes;
                          },
                          end, duration, &p);
    }
};

TEST_F(TweenTest, StartValueIsReadWhenTheTweenFirstRunsAfterItsDelay) {
    Tweens::LocalMoveX(tr, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    tw.RunFor(0.25);
    EXPECT_EQ(tr.localPosition().x, 0.f); // untouched during the delay
    tr.SetLocalPosition({4, 0, 0});
    tw.RunFor(0.75); // 0.5 into the tween
    // The start is read at 0.5 s, when x is already 4, so halfway gives 4 + (10 - 4) * 0.5 = 7. A
    // start read at creation would give 5.
    EXPECT_NEAR(tr.localPosition().x, 7.f, 0.05f);
    tw.RunFor(1);
    EXPECT_EQ(tr.localPosition().x, 10.f);
}

TEST_F(TweenTest, TweensOnOnePropertyWriteInTheOrderTheyStarted) {
    std::vector<std::string> writes;
    float x = 0;
    // The setter copies name because it runs in later frames, when the temporary string passed in
    // is gone. These tweens all write the same x and last 5 s, so none ends within the test.
    auto tweenNamed = [&](const std::string& name) {
        return Tweens::To([&] { return x; },
                          [&, name](float v) {
                              x = v;
                              writes.push_back(name);
                          },
                          1, 5);
    };
    tweenNamed("a");
    tweenNamed("b");
    tw.StepFrames(1);
    EXPECT_EQ(writes, (std::vector<std::string>{"a", "b"}));

    // A tween made first but started later (after its delay) writes after the one already running.
    writes.clear();
    tweenNamed("late").SetDelay(0.1f);
    tweenNamed("now");
    tw.StepFrames(1);
    EXPECT_EQ(writes, (std::vector<std::string>{"a", "b", "now"}));
    // This takes "late" past its 0.1 s delay. The names logged meanwhile are cleared so that the
    // next frame shows the settled order.
    tw.RunFor(0.2);
    writes.clear();
    tw.StepFrames(1);
    EXPECT_EQ(writes, (std::vector<std::string>{"a", "b", "now", "late"}));
}

TEST_F(TweenTest, KillByTargetRunsCompletionOnlyWhenAsked) {
    struct Case {
        bool complete;
        // A negative value stands for wherever the tween was when killed, which the test reads
        // into mid.
        float value;
        int completions;
    };
    for (const Case c : {Case{false, -1.f, 0}, Case{true, 10.f, 1}}) {
        SCOPED_TRACE(c.complete);
        tr.SetLocalPosition(Vector3::zero);
        int completions = 0, kills = 0;
        Tween t = Tweens::LocalMoveX(tr, 10, 1).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
        tw.RunFor(0.5);
        const float mid = tr.localPosition().x;
        EXPECT_TRUE(Tweens::IsTweening(tr));
        EXPECT_EQ(Tweens::Kill(tr, c.complete), 1);
        EXPECT_FALSE(t.IsActive());
        EXPECT_FALSE(Tweens::IsTweening(tr));
        tw.RunFor(1);
        EXPECT_EQ(tr.localPosition().x, c.value < 0 ? mid : c.value);
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(kills, 1);
    }
}

TEST_F(TweenTest, RewindAndKillPutsStartValuesBackAndDropsWaitingTweens) {
    tr.SetLocalPosition({1, 2, 3});
    int completions = 0;
    Tweens::LocalMove(tr, {9, 9, 9}, 1).OnComplete([&] { ++completions; });
    Tweens::PunchScale(tr, {0.5f, 0.5f, 0.5f}, 1);
    Tweens::LocalMoveY(tr, 100, 1).SetDelay(5); // not started: nothing to put back
    tw.RunFor(0.4);
    ASSERT_NE(tr.localPosition(), Vector3(1, 2, 3));
    // The count of 3 includes the delayed move, although it had not begun.
    EXPECT_EQ(Tweens::RewindAndKill(tr), 3);
    EXPECT_EQ(tr.localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(tr.localScale(), Vector3::one);
    // This reaches 6.4 s in all, past the delayed move's 5 s delay and 1 s length, so a survivor
    // would show as y = 100.
    tw.RunFor(6);
    EXPECT_EQ(tr.localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensWithoutAnyCall) {
    Probe& probe = go.AddComponent<Probe>();
    int writes = 0, callbacks = 0;
    const auto count = [&] { ++callbacks; };
    Tween t = ProbeTo(probe, 10, 1, &writes).OnUpdate(count).OnComplete(count).OnKill(count);
    Tweens::Delay(0.5f, count, &go);
    tw.RunFor(0.2);
    const int writesBefore = writes, callbacksBefore = callbacks;
    Destroy(go);
    tw.RunFor(1.5); // the frame of the destroy still runs the tweens; none after
    // One more write and one more update callback are allowed for the frame of the destroy. A
    // completion or kill call on top of that update would break the limit.
    EXPECT_LE(writes, writesBefore + 1);
    EXPECT_LE(callbacks, callbacksBefore + 1);
    const int writesAfter = writes, callbacksAfter = callbacks;
    tw.RunFor(0.5);
    EXPECT_EQ(writes, writesAfter);
    EXPECT_EQ(callbacks, callbacksAfter);
    EXPECT_FALSE(t.IsActive());
    // This counts the delayed call bound to go as well, which was not yet due when go was
    // destroyed at 0.2 s.
    EXPECT_EQ(Tweens::Module().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillHierarchyKillsTheTweensOfAnObjectItsComponentsAndDescendants) {
    GameObject& child = tw.Create("child");
    child.transform().SetParent(&tr);
    GameObject& other = tw.Create("other");
    Probe& childProbe = child.AddComponent<Probe>();
    Tweens::Scale(tr, 2, 1);
    Tweens::Scale(child.transform(), 2, 1);
    ProbeTo(childProbe, 5, 1);
    Tweens::Delay(
        1, [] {}, &child);
    Tween outside = Tweens::Scale(other.transform(), 2, 1);
    // The four are the scale on go's transform, the scale on the child's transform, the tween on
    // the child's Probe and the delayed call on the child object itself.
    EXPECT_EQ(Tweens::KillHierarchy(go), 4);
    EXPECT_FALSE(Tweens::IsTweening(child.transform()));
    EXPECT_TRUE(outside.IsActive());
}

TEST_F(TweenTest, CallbacksFireInOrderAndAThrowingOneStopsNothingElse) {
    Testkit::LogCapture log;
    std::vector<std::string> events;
    int updates = 0;
    Tweens::Value(0, 1, 0.5f, [](float) {})
        .OnStart([&] { events.push_back("start"); })
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] {
            events.push_back("complete");
            throw std::runtime_error("boom");
        })
        .OnKill([&] { events.push_back("kill"); });
    float other = 0;
    Tweens::Value(0, 1, 1, [&](float v) { other = v; });
    // A throwing setter ends only its own tween.
    Tween broken = Tweens::Value(0, 1, 1, [](float) { throw std::runtime_error("bad setter"); });
    tw.RunFor(1.1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete", "kill"}));
    // About 60 frames a second for 0.5 s give 30 updates, with one either way allowed at the ends.
    EXPECT_NEAR(updates, 30, 1);
    EXPECT_EQ(other, 1.f);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_TRUE(log.Contains("boom"));
    // One error comes from the completion callback, the other from the broken setter.
    EXPECT_EQ(log.Count(LogSeverity::Error), 2);
}

TEST_F(TweenTest, ScaledTweensHoldWhileTimeScaleIsZeroAndUnscaledOnesRun) {
    float scaled = 0, real = 0;
    Tweens::Value(0, 1, 1, [&](float v) { scaled = v; });
    Tweens::Value(0, 1, 1, [&](float v) { real = v; }).SetUpdate(true);
    Time::SetTimeScale(0);
    // RunFor does not go by scaled time: with the scale at zero it still gives the unscaled tween
    // its full second.
    tw.RunFor(1.5);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_EQ(real, 1.f);
    // The scaled tween needs its whole second from here, since none of the 1.5 s before counted
    // for it.
    Time::SetTimeScale(1);
    tw.RunFor(1.1);
    EXPECT_EQ(scaled, 1.f);
}

TEST_F(TweenTest, LoopTypesRepeatMirrorOrAccumulate) {
    struct Case {
        LoopType type;
        float at1_25;
        float atEnd;
    };
    // With two loops of 1 s, 1.25 s is a quarter into the second one. Restart gives 10 * 0.25 =
    // 2.5, Yoyo has come back from 10 to 7.5, and Incremental goes on from 10 to 12.5.
    for (const Case c : {Case{LoopType::Restart, 2.5f, 10}, Case{LoopType::Yoyo, 7.5f, 0},
                         Case{LoopType::Incremental, 12.5f, 20}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float x = 0;
        Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10, 1)
            .SetEase(Ease::Linear)
            .SetLoops(2, c.type);
        tw.RunFor(1.25);
        EXPECT_NEAR(x, c.at1_25, 0.05f);
        tw.RunFor(1);
        EXPECT_EQ(x, c.atEnd);
    }
    Tween endless = Tweens::Value(0, 1, 0.25f, [](float) {}).SetLoops(-1, LoopType::Yoyo);
    // Ten seconds are 40 passes of 0.25 s, and a loop count of -1 must still leave the tween
    // running.
    tw.RunFor(10);
    EXPECT_TRUE(endless.IsActive());
    EXPECT_EQ(endless.Duration(), std::numeric_limits<float>::infinity());
}

TEST_F(TweenTest, RelativeAddsToTheStartAndFromPlaysTowardsIt) {
    tr.SetLocalPosition({2, 0, 0});
    Tweens::LocalMoveX(tr, 5, 0.5f).SetRelative();
    tr.SetLocalScale({3, 3, 3});
    // From turns the tween round: the scale goes from the given 0 up to the 3 set just above.
    Tween grow = Tweens::Scale(tr, 0, 0.5f).From();
    tw.StepFrames(1);
    EXPECT_LT(tr.localScale().x, 0.5f); // starts near the given value
    tw.RunFor(0.6);
    EXPECT_EQ(tr.localPosition().x, 7.f);
    EXPECT_EQ(tr.localScale(), Vector3(3, 3, 3));
}

TEST_F(TweenTest, HandlesPauseRestartAndStaySafeAfterTheTweenIsGone) {
    float x = 0;
    int completions = 0;
    Tween t =
        Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1, 1).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
    tw.RunFor(0.5);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    const float paused = x;
    tw.RunFor(1);
    EXPECT_EQ(x, paused);
    EXPECT_NEAR(t.Elapsed(), 0.5f, 0.02f);
    EXPECT_EQ(t.Duration(), 1.f);
    t.Play();
    t.Restart();
    EXPECT_EQ(x, 0.f); // back at the start value at once
    tw.RunFor(0.5);
    EXPECT_NEAR(x, 0.5f, 0.02f);
    // That makes 1.1 s since the restart, past the 1 s length. Completion fires once, with no
    // extra call for the run that was cut short.
    tw.RunFor(0.6);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    // Everything on a finished tween, a copy of it or an empty handle does nothing.
    Tween copy = t;
    copy.Kill(true);
    copy.Restart();
    copy.SetLoops(3).OnComplete([&] { ++completions; }).Play();
    Tween().Kill();
    tw.RunFor(2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(copy.IsPlaying());
}

// Uses no fixture because the world has to end inside the test, at the inner closing brace, while
// t lives on.
TEST(TweenHandleTest, HandleOutlivesItsWorld) {
    Tween t;
    {
        Testkit::TestWorld tw;
        t = Tweens::Value(0, 1, 1, [](float) {}).OnKill([] { FAIL() << "no call once the world is gone"; });
        tw.StepFrames(2);
    }
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);
    t.Restart();
}

TEST_F(TweenTest, ValueTweensStepThroughWholeNumbersAndFloats) {
    std::vector<int> steps;
    float last = -1;
    Tweens::ValueInt(0, 10, 0.5f, [&](int v) { steps.push_back(v); });
    Tweens::Value(2, 4, 0.5f, [&](float v) { last = v; });
    tw.RunFor(0.6);
    // Stops the test if nothing was written, since steps.back() below needs an element.
    ASSERT_FALSE(steps.empty());
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_LE(steps[i - 1], steps[i]);
    EXPECT_EQ(steps.back(), 10);
    EXPECT_EQ(last, 4.f);
    // A count tween on an int property, rounded half to even at each step.
    int amount = 5;
    Tweens::ToInt([&] { return amount; }, [&](int v) { amount = v; }, 8, 0.3f);
    tw.RunFor(0.4);
    EXPECT_EQ(amount, 8);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTimeUnlessItsTargetIsKilled) {
    int calls = 0, cancelled = 0, windowHidden = 0;
    Tweens::Delay(0.5f, [&] { ++calls; });
    Tweens::Delay(
        0.5f, [&] { ++cancelled; }, &go);
    // A zero-length tween with a delay completes when the delay is over.
    Tweens::LocalRotate(tr, Vector3::zero, 0).SetDelay(0.75f).OnComplete([&] { ++windowHidden; });
    tw.RunFor(0.4);
    EXPECT_EQ(calls, 0);
    // Kills what targets the game object itself. The rotation targets its transform and goes on,
    // unlike with KillHierarchy, so windowHidden still reaches 1 below.
    Tweens::Kill(go);
    // Now at 0.6 s, past the 0.5 s call but short of the 0.75 s one; the next 0.2 s passes that
    // too.
    tw.RunFor(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(windowHidden, 0);
    tw.RunFor(0.2);
    EXPECT_EQ(windowHidden, 1);
    tw.RunFor(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cancelled, 0);
}

} // namespace
