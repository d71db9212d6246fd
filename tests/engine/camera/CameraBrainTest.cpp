/*
 * Exercises how a brain picks among virtual cameras and moves the real camera between them. The
 * fixture builds a main camera with a brain, a player and two virtual cameras; the tests change
 * priorities, activation, blend length or time scale and then step frames, because the brain's
 * choice and the camera's pose are read after a step. Frame counts stand for time at 60 frames a
 * second, so 30 frames are half of the fixture's 1 s blend.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/FramingBody.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The bank's two cameras: a follow camera framing the player and a target camera parked elsewhere,
// and the main camera with its brain.
class CameraBrainTest : public ::testing::Test {
protected:
    // Builds the objects in an order that matters to the tie test: the follow camera is made
    // before the target camera, so the target counts as activated last.
    CameraBrainTest() {
        GameObject& mainGo = tw.Create("Main Camera");
        mainGo.SetTag("MainCamera");
        main = &mainGo.AddComponent<Camera>();
        main->orthographic = true;
        brain = &mainGo.AddComponent<CameraBrain>();
        brain->defaultBlend = 1.f;

        player = &tw.Create("Player").transform();
        player->SetPosition({2, 0, 3});

        // Priority 10 against the target's 0 makes this the camera shown until a test changes
        // that. The position given here is not what the view shows, as the framing body below
        // places it relative to the player.
        follow = &MakeVirtualCamera("Follow", 10, {0, 0, -10}, 8.f);
        GameObject& bodyGo = tw.Create("body");
        // The body goes on a child object, which is where the virtual camera looks it up from.
        bodyGo.transform().SetParent(&follow->transform());
        framing = &bodyGo.AddComponent<FramingBody>();
        framing->trackedObjectOffset = {0, 1, 0};
        framing->cameraDistance = 20.f;
        follow->transform().SetEulerAngles({45, 0, 0});
        follow->follow = Ref<Transform>(player);

        target = &MakeVirtualCamera("Target", 0, {30, 12, 30}, 4.f);
    }

    VirtualCamera& MakeVirtualCamera(const char* name, int priority, const Vector3& at, float size) {
        GameObject& go = tw.Create(name);
        go.transform().SetPosition(at);
        VirtualCamera& vc = go.AddComponent<VirtualCamera>();
        vc.priority = priority;
        vc.lens.orthographicSize = size;
        return vc;
    }

    // Works out by hand where the main camera should stand: 20 units back along the view direction
    // from a point 1 above the player. With the player at (2, 0, 3) and a pitch of 45, forward is
    // about (0, -0.71, 0.71), which gives about (2, 15.14, -11.14). The offset of 1 is fixed here,
    // so a test that changes the tracked offset adds the difference itself.
    Vector3 FollowPose() const {
        const Vector3 forward = Quaternion::Euler(45, 0, 0) * Vector3::forward;
        return player->position() + Vector3(0, 1, 0) - forward * 20.f;
    }

    // Holds the objects that the pointers below refer to; they own nothing and go stale once their
    // object is destroyed.
    Testkit::TestWorld tw;
    Camera* main = nullptr;
    CameraBrain* brain = nullptr;
    Transform* player = nullptr;
    VirtualCamera* follow = nullptr;
    VirtualCamera* target = nullptr;
    FramingBody* framing = nullptr;
};

TEST_F(CameraBrainTest, FollowCameraFramesItsTargetAndLiftsWithTheTrackedOffset) {
    EXPECT_EQ(follow->body(), framing);
    tw.StepFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), follow);
    EXPECT_FALSE(brain->IsBlending()) << "the first camera is a cut";
    ExpectNear(main->transform().position(), FollowPose());
    EXPECT_FLOAT_EQ(main->orthographicSize, 8.f);
    // The framed point sits at the centre of the view.
    const Vector3 centre = main->WorldToViewportPoint(player->position() + Vector3(0, 1, 0));
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);

    player->SetPosition({-4, 0, 7});
    // Gives 51, which is 50 more than the 1 built into FollowPose, hence the extra 50 in the check
    // below.
    framing->trackedObjectOffset.y = 1 + 10 * 5.f; // ten items carried, 5 per item
    tw.StepFrames(1);
    ExpectNear(main->transform().position(), FollowPose() + Vector3(0, 50, 0));
}

TEST_F(CameraBrainTest, HighestPriorityTakesOverWithABlendAndHandsBackWhenItDrops) {
    tw.StepFrames(1);
    const Vector3 from = main->transform().position();

    target->priority = 100;
    tw.StepFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), target);
    EXPECT_TRUE(brain->IsBlending());
    ExpectNear(main->transform().position(), from); // the switch frame still shows the old camera

    tw.StepFrames(30); // half of the 1 s blend; the ease in-out is symmetric, so half way exactly
    ExpectNear(main->transform().position(), Vector3::Lerp(from, target->transform().position(), 0.5f),
               2e-3f);
    // Half way between the follow camera's 8 and the target's 4.
    EXPECT_NEAR(main->orthographicSize, 6.f, 1e-3f);
    const Quaternion halfway =
        Quaternion::Slerp(follow->transform().rotation(), target->transform().rotation(), 0.5f);
    EXPECT_LT(Quaternion::Angle(main->transform().rotation(), halfway), 0.1f);

    // Makes 61 frames after the switch frame, one more than the 60 a 1 s blend takes, so rounding
    // in the summed time cannot leave it unfinished.
    tw.StepFrames(31);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(main->transform().position(), target->transform().position());
    EXPECT_FLOAT_EQ(main->orthographicSize, 4.f);

    // Falls below the follow camera's 10, so the choice goes back, again with a blend and not a
    // cut.
    target->priority = 0;
    tw.StepFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), follow);
    EXPECT_TRUE(brain->IsBlending());
    tw.StepFrames(61);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(main->transform().position(), FollowPose());
}

TEST_F(CameraBrainTest, BlendRunsOnScaledTimeAndZeroBlendCuts) {
    tw.StepFrames(1);
    Time::SetTimeScale(0.f);
    target->priority = 100;
    // At normal speed 120 frames would be 2 s, twice the blend's length.
    tw.StepFrames(120);
    EXPECT_TRUE(brain->IsBlending()) << "a paused game holds the blend";
    Time::SetTimeScale(1.f);

    // Set while the earlier blend is still under way: the switch back to the follow camera must
    // end that one and start none of its own.
    brain->defaultBlend = 0.f;
    target->priority = 0;
    tw.StepFrames(1);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(main->transform().position(), FollowPose());
}

TEST_F(CameraBrainTest, EqualPrioritiesGoToTheCameraActivatedLast) {
    // Both now have 10, so only the activation order can decide.
    target->priority = follow->priority;
    tw.StepFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), target);

    // Switching the object off and on makes the follow camera the latest one activated, which
    // turns the tie round.
    follow->gameObject().SetActive(false);
    follow->gameObject().SetActive(true);
    tw.StepFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), follow);

    // The shown camera going away mid-blend hands over to what is left, from the pose on screen.
    Destroy(follow->gameObject());
    tw.StepFrames(2); // gone at the end of the first frame
    EXPECT_EQ(brain->ActiveVirtualCamera(), target);
    // With the follow camera destroyed and this one disabled, no candidate is left: the brain
    // reports null and the main camera stays where it was.
    target->SetEnabled(false);
    const Vector3 held = main->transform().position();
    tw.StepFrames(5);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    ExpectNear(main->transform().position(), held);
}

} // namespace
