#include "engine/animation/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem& Make(float duration, bool loop, bool playOnAwake = false) {
        GameObject& go = tw.Create("effect");
        go.SetActive(false);
        ParticleSystem& ps = go.AddComponent<ParticleSystem>();
        ps.duration = duration;
        ps.loop = loop;
        ps.playOnAwake = playOnAwake;
        go.SetActive(true);
        return ps;
    }
    Testkit::TestWorld tw;
};

TEST_F(ParticleSystemTest, NonLoopingSystemStopsAfterItsDurationOfScaledTime) {
    ParticleSystem& ps = Make(1.f, false);
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    tw.RunFor(0.9);
    EXPECT_TRUE(ps.isPlaying());
    tw.RunFor(0.2);
    EXPECT_TRUE(ps.isStopped());

    Time::SetTimeScale(0.5f);
    ps.Play();
    tw.RunFor(1.9); // 0.95 s of scaled time
    EXPECT_TRUE(ps.isPlaying());
    tw.RunFor(0.2);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, LoopingRunsUntilLoopIsTurnedOffThenEndsItsCycle) {
    ParticleSystem& ps = Make(1.f, true);
    ps.Play();
    tw.RunFor(3.5);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_NEAR(ps.time(), 0.5f, 0.05f);
    ps.loop = false;
    tw.RunFor(0.4);
    EXPECT_TRUE(ps.isPlaying());
    tw.RunFor(0.2);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, PlayOnAwakeAndChildrenFollowTheirParent) {
    ParticleSystem& parent = Make(2.f, true, true);
    EXPECT_TRUE(parent.isPlaying()) << "plays when its object becomes active";
    ParticleSystem& child = Make(2.f, true);
    child.transform().SetParent(&parent.transform());

    parent.Stop();
    EXPECT_FALSE(parent.isPlaying());
    parent.Play(false);
    EXPECT_FALSE(child.isPlaying());
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    parent.Stop();
    EXPECT_FALSE(child.isPlaying());

    parent.gameObject().SetActive(false);
    parent.gameObject().SetActive(true);
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_FALSE(child.isPlaying());
}

} // namespace
