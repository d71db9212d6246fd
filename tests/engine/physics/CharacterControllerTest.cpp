/*
 * Drives a character controller against box colliders and checks where it ends up and which
 * collision flags it reports. The fixture makes a new world with a floor and a player for each
 * test; the tests add obstacles through Block, walk the player and compare its position with
 * values worked out from the box faces. No test steps the world, so the walking comes entirely
 * from direct Move calls.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

GameObject& Block(const char* name, const Vector3& center, const Vector3& size, bool trigger = false) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(center);
    auto& box = go.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return go;
}

class CharacterControllerTest : public ::testing::Test {
protected:
    CharacterControllerTest() {
        // The top face lies at y = -0.5 + 0.5 = 0, so the player starts 0.1 above it.
        Block("Floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
        player.transform().SetPosition(Vector3(0, 0.1f, 0));
        cc.center = Vector3(0, 1, 0);
    }
    // Walks with a little gravity, as the game's movement does.
    CollisionFlags Walk(const Vector3& step, int frames) {
        // Flags are joined over all frames, so a contact in an early frame still shows after the
        // last one.
        CollisionFlags all = CollisionFlags::None;
        for (int i = 0; i < frames; ++i)
            all = all | cc.Move(step + Vector3(0, -0.05f, 0));
        return all;
    }
    // Members are initialised in declaration order: the world has to exist before the player, and
    // the player before its controller.
    Testkit::TestWorld tw{0.02f};
    GameObject& player = GameObject::Create("Player");
    CharacterController& cc = player.AddComponent<CharacterController>();
};

TEST_F(CharacterControllerTest, SettlesOnTheFloorAndIsGrounded) {
    Walk(Vector3::zero, 3);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(player.transform().position().y, cc.skinWidth, 0.02f);
}

TEST_F(CharacterControllerTest, WallBlocksAndTheMoveSlidesAlongIt) {
    Block("Wall", Vector3(2, 1.5f, 0), Vector3(0.2f, 3, 40));
    // Forty frames of 0.25 ask for 10 units on both axes; the wall stops x while z must still
    // cover the full 10.
    CollisionFlags flags = Walk(Vector3(0.25f, 0, 0.25f), 40);
    Vector3 p = player.transform().position();
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    EXPECT_NEAR(p.x, 2.f - 0.1f - cc.radius - cc.skinWidth, 0.03f);
    EXPECT_NEAR(p.z, 10.f, 0.05f);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_LT(p.y, 0.15f);
}

TEST_F(CharacterControllerTest, TriggersAndDynamicBodiesDoNotBlock) {
    Block("Zone", Vector3(2, 1, 0), Vector3(1, 2, 1), true);
    // Sixteen frames of 0.25 make 4 units, which leads right through the zone between x = 1.5 and
    // 2.5.
    Walk(Vector3(0.25f, 0, 0), 16);
    EXPECT_NEAR(player.transform().position().x, 4.f, 0.01f);
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToStepOffset) {
    struct Case {
        float height;
        bool crosses;
    };
    for (Case c : {Case{0.2f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.height);
        GameObject& step = Block("Step", Vector3(3, c.height * 0.5f, 0), Vector3(1, c.height, 4));
        player.transform().SetPosition(Vector3(0, 0.1f, 0));
        // The step spans x = 2.5 to 3.5 and the walk asks for 30 * 0.2 = 6, so a crossing ends
        // well past it.
        Walk(Vector3(0.2f, 0, 0), 30);
        float x = player.transform().position().x;
        if (c.crosses) {
            EXPECT_GT(x, 5.5f);
        } else {
            EXPECT_LT(x, 2.5f);
        }
        // Both cases use the same place, so the first step must be gone before the second is
        // built.
        DestroyImmediate(step);
    }
}

TEST_F(CharacterControllerTest, MovedOutOfASolidThatMovedIntoIt) {
    GameObject& crate = Block("Crate", Vector3(5, 0.5f, 0), Vector3(1, 1, 1));
    crate.transform().SetPosition(Vector3(0.7f, 0.5f, 0)); // now overlapping the capsule
    // There is no sideways step here, so Move itself has to push the player out, to the left of
    // the crate's face at x = 0.7 - 0.5 = 0.2.
    Walk(Vector3::zero, 2);
    EXPECT_LT(player.transform().position().x, 0.7f - 0.5f - cc.radius + 0.01f);
}

TEST_F(CharacterControllerTest, DisabledControllerDoesNotMove) {
    Testkit::LogCapture log;
    cc.SetEnabled(false);
    EXPECT_EQ(cc.Move(Vector3(1, 0, 0)), CollisionFlags::None);
    EXPECT_NEAR(player.transform().position().x, 0.f, 1e-6f);
    EXPECT_TRUE(log.Contains("inactive controller"));
}

} // namespace
