/*
 * Runs particle systems on a stepped test world and checks their play state against the clock.
 * Duration, looping, activation and the parent's calls decide whether a system plays, and the
 * particles are then derived from its time within the cycle.
 */
#include "engine/animation/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // The object is inactive while the fields are filled in and activated last. Otherwise
    // playOnAwake would be looked at before the test's value is in place.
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
    // 0.9 s is short of the 1 s duration and 1.1 s is past it, so the stop must fall between the
    // two checks.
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
    // time() counts within the current cycle: after 3.5 s of 1 s cycles it is back at about 0.5.
    // Turning loop off then lets the fourth cycle finish, so the system plays at 3.9 s and has
    // ended at 4.1 s.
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
    // Passing false starts the parent alone. Play and Stop without an argument include the
    // children.
    parent.Play(false);
    EXPECT_FALSE(child.isPlaying());
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    parent.Stop();
    EXPECT_FALSE(child.isPlaying());

    // Reactivation starts the parent through its own playOnAwake. The child has that off and stays
    // stopped, so this start does not spread to children.
    parent.gameObject().SetActive(false);
    parent.gameObject().SetActive(true);
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_FALSE(child.isPlaying());
}

// The particles follow from the play state: a burst leaves the system at each cycle's start, moving
// outwards and fading; Clear removes them until the next cycle bursts again.
TEST_F(ParticleSystemTest, EachCycleBurstsParticlesThatMoveOutAndFadeAndClearRemovesThemUntilTheNext) {
    ParticleSystem& ps = Make(1.f, true);
    // The lifetime is shorter than the 1 s cycle, which leaves a gap without particles from 0.8 s
    // until the next burst.
    ps.startLifetime = 0.8f;
    ps.transform().SetPosition({5, 0, 0});
    std::vector<ParticleSystem::Particle> particles;
    ps.GetParticles(particles);
    EXPECT_TRUE(particles.empty()) << "stopped";

    ps.Play();
    tw.RunFor(0.5);
    ps.GetParticles(particles);
    ASSERT_EQ(particles.size(), static_cast<size_t>(ps.burstCount));
    for (const auto& p : particles) {
        const float distance = Vector3::Distance(p.position, {5, 0, 0});
        // Particles fly straight from the emitter at constant speed and fade linearly: at 0.5 s
        // the alpha is 1 - 0.5 / 0.8 = 0.375.
        EXPECT_NEAR(distance, ps.startSpeed * ps.time(), 0.01f);
        EXPECT_GT(p.position.y, 0.f) << "the upper half";
        EXPECT_NEAR(p.color.a, 1.f - ps.time() / 0.8f, 0.01f);
    }
    tw.RunFor(0.4); // 0.9 s into the cycle: past their lifetime
    EXPECT_EQ(ps.particleCount(), 0);
    tw.RunFor(0.2); // the next cycle
    EXPECT_EQ(ps.particleCount(), ps.burstCount);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isPlaying());
    // From 1.1 s to 2.1 s, which is just inside the third cycle, so the burst counted here is a
    // new one.
    tw.RunFor(1.0);
    EXPECT_EQ(ps.particleCount(), ps.burstCount);
}

} // namespace
