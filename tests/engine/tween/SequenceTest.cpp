/*
 * Checks how a sequence places tweens, gaps and callbacks on one timeline and takes control of the
 * tweens it is given. Each test builds a sequence by chained calls, moves the test world's clock
 * forward and compares the values reached. Expected values follow from the member times, so most
 * of the members here run linearly.
 */
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class TweenSequenceTest : public ::testing::Test {
protected:
    // The references below are initialised from tw and from each other, so this order of
    // declaration matters.
    Testkit::TestWorld tw;
    GameObject& go = tw.Create("mover");
    Transform& tr = go.transform();

    // Makes a value proportional to elapsed time, so the expected numbers can be worked out by
    // hand.
    Tween Linear(Tween t) { return t.SetEase(Ease::Linear); }
};

TEST_F(TweenSequenceTest, MembersArePlacedByAppendJoinInsertAndIntervals) {
    // -1 lies outside the tweened ranges, so it shows that a setter hasn't been called yet.
    float a = -1, b = -1, c = -1;
    std::vector<std::string> calls;
    Engine::Sequence s = Tweens::Sequence();
    // Before the last call, a and b start at 0, the callback sits at 1.5 and c runs from 0.25 to
    // 0.75. Prepending 0.5 shifts them all: a and b run from 0.5 to 1.5, c from 0.75 to 1.25, and
    // the callback comes at 2.
    s.Append(Linear(Tweens::Value(0, 1, 1, [&](float v) { a = v; })))
        .Join(Linear(Tweens::Value(0, 2, 1, [&](float v) { b = v; })))
        .AppendInterval(0.5f)
        .AppendCallback([&] { calls.push_back("end"); })
        .Insert(0.25f, Linear(Tweens::Value(0, 1, 0.5f, [&](float v) { c = v; })))
        .PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 2.f);
    tw.RunFor(0.4);
    EXPECT_EQ(a, -1.f); // still in the prepended gap
    tw.RunFor(0.6);     // 0.5 into the first members
    EXPECT_NEAR(a, 0.5f, 0.02f);
    EXPECT_NEAR(b, 1.f, 0.04f);
    EXPECT_NEAR(c, 0.5f, 0.04f);
    tw.RunFor(0.9);
    EXPECT_EQ(a, 1.f);
    EXPECT_TRUE(calls.empty()); // the callback sits after the interval
    tw.RunFor(0.2);
    EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, AMemberReadsItsStartWhenTheSequenceReachesIt) {
    Engine::Sequence s = Tweens::Sequence();
    // The second move starts from 10, where the first one ends, so 1.5 seconds in it is at 15. Had
    // it read its start when it was created, it would go from 0 to 20 and be at 10.
    s.Append(Linear(Tweens::LocalMoveX(tr, 10, 1))).Append(Linear(Tweens::LocalMoveX(tr, 20, 1)));
    tw.RunFor(1.5);
    EXPECT_NEAR(tr.localPosition().x, 15.f, 0.2f);
}

TEST_F(TweenSequenceTest, LoopsRestartFromTheFirstMemberOrPlayBack) {
    struct Case {
        LoopType type;
        float at2_5;
        float atEnd;
    };
    // One pass takes 2 seconds, so 2.5 is half a second into the second pass. Restart is again on
    // the way from 0 to 10, at 5; Yoyo is on the way back from 20, at 15.
    for (const Case c : {Case{LoopType::Restart, 5, 20}, Case{LoopType::Yoyo, 15, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The previous case leaves the transform at its own end, and the first move reads its
        // start from there.
        tr.SetLocalPosition(Vector3::zero);
        int callbacks = 0;
        Engine::Sequence s = Tweens::Sequence();
        s.Append(Linear(Tweens::LocalMoveX(tr, 10, 1)))
            .Append(Linear(Tweens::LocalMoveX(tr, 20, 1)))
            .AppendCallback([&] { ++callbacks; })
            .SetLoops(2, c.type);
        tw.RunFor(2.5);
        EXPECT_NEAR(tr.localPosition().x, c.at2_5, 0.2f);
        tw.RunFor(1.6);
        EXPECT_EQ(tr.localPosition().x, c.atEnd);
        // The callback fires when it is passed going forwards, not when Yoyo plays back over it.
        EXPECT_EQ(callbacks, c.type == LoopType::Restart ? 2 : 1);
    }
}

TEST_F(TweenSequenceTest, KillingATargetSparesALoopingSequenceUnlessItTargetsIt) {
    Engine::Sequence pulse = Tweens::Sequence();
    pulse.Append(Tweens::PunchScale(tr, {0.1f, 0.1f, 0.1f}, 0.5f)).SetLoops(-1);
    Tween own = Tweens::LocalMoveX(tr, 5, 1);
    tw.StepFrames(3);
    // The count covers own alone. The punch inside pulse acts on tr, but it belongs to the
    // sequence, and that has no target itself.
    EXPECT_EQ(Tweens::Kill(tr), 1);
    EXPECT_FALSE(own.IsActive());
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(tr));

    Engine::Sequence targeted = Tweens::Sequence();
    // SetTarget ties the sequence as a whole to tr, so both IsTweening and Kill now find it.
    targeted.Append(Tweens::PunchScale(tr, {0.1f, 0.1f, 0.1f}, 0.5f)).SetLoops(-1).SetTarget(&tr);
    tw.StepFrames(3);
    EXPECT_TRUE(Tweens::IsTweening(tr));
    EXPECT_EQ(Tweens::Kill(tr), 1);
    EXPECT_FALSE(targeted.IsActive());
    EXPECT_TRUE(pulse.IsActive());
}

TEST_F(TweenSequenceTest, TheSequenceControlsItsMembers) {
    Testkit::LogCapture log;
    int memberCompletions = 0;
    Tween member = Tweens::LocalMoveX(tr, 10, 1).OnComplete([&] { ++memberCompletions; });
    Engine::Sequence s = Tweens::Sequence();
    s.Append(member);
    member.Kill(); // ignored: the sequence owns it
    tw.RunFor(0.5);
    EXPECT_TRUE(member.IsActive());
    EXPECT_GT(tr.localPosition().x, 0.f);
    // A running sequence takes no more members; a member can't join twice.
    s.Append(Tweens::LocalMoveY(tr, 1, 1));
    Tweens::Sequence().Append(member);
    // One warning each for the ignored Kill, the Append to a running sequence and the second
    // Append of the same member.
    EXPECT_EQ(log.Count(LogSeverity::Warning), 3);
    s.Kill();
    EXPECT_FALSE(member.IsActive());
    // Runs past the time at which the member would have finished, to show that a killed member
    // doesn't report completion.
    tw.RunFor(1);
    EXPECT_EQ(memberCompletions, 0);
}

} // namespace
