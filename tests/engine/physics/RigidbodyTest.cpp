/*
 * Steps small scenes of rigid bodies by 0.02 seconds and compares the motion with results worked
 * out by hand: falling and resting, an impulse under a frozen axis, and explosions on separate and
 * on child bodies. Forces take effect in the next step, so the tests add them first, step, and
 * only then read velocities. CollisionRecorder notes when contacts begin and end, which shows that
 * a resting ball keeps one lasting contact.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Stay events are not recorded, so a long rest leaves a single "enter" in the list until the
// contact ends.
class CollisionRecorder : public Component {
public:
    std::vector<std::string> events;
    Vector3 firstNormal;
    void OnCollisionEnter(Collision& c) override {
        events.push_back("enter " + c.gameObject->name());
        // Every enter event that has contacts overwrites this, so it holds the normal of the
        // latest one.
        if (!c.contacts.empty()) firstNormal = c.contacts[0].normal;
    }
    void OnCollisionExit(Collision& c) override { events.push_back("exit " + c.gameObject->name()); }
};

GameObject& Floor(float top = 0.f) {
    GameObject& floor = GameObject::Create("Floor");
    // The box is 1 thick, so a centre half a unit lower puts its upper face exactly at top.
    floor.transform().SetPosition(Vector3(0, top - 0.5f, 0));
    floor.AddComponent<BoxCollider>().size = Vector3(20, 1, 20);
    return floor;
}

TEST(RigidbodyTest, FallsOntoTheFloorAndRestsThere) {
    Testkit::TestWorld tw(0.02f);
    GameObject& floor = Floor();
    GameObject& ball = GameObject::Create("Ball");
    ball.transform().SetPosition(Vector3(0, 3, 0));
    ball.AddComponent<SphereCollider>();
    auto& rb = ball.AddComponent<Rigidbody>();
    auto& rec = ball.AddComponent<CollisionRecorder>();

    tw.StepFrames(10);
    EXPECT_LT(ball.transform().position().y, 3.f - 0.1f);
    EXPECT_LT(rb.velocity().y, -1.f);
    tw.RunFor(3);
    // The ball's radius of 0.5 keeps its centre that far above the floor's face at y = 0.
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(rb.velocity().magnitude(), 0.f, 0.05f);
    EXPECT_EQ(rec.events, std::vector<std::string>{"enter Floor"});
    EXPECT_GT(rec.firstNormal.y, 0.9f);

    // The floor moved by code drops the resting ball at the next step.
    floor.transform().SetPosition(Vector3(0, -2.5f, 0));
    // The floor's face is now at -2.5 + 0.5 = -2, so the ball comes to rest at -1.5, with one exit
    // and a second enter on the way.
    tw.RunFor(3);
    EXPECT_NEAR(ball.transform().position().y, -1.5f, 0.05f);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"enter Floor", "exit Floor", "enter Floor"}));
}

TEST(RigidbodyTest, ImpulseAndConstraints) {
    Testkit::TestWorld tw(0.02f);
    GameObject& box = GameObject::Create("Box");
    box.AddComponent<BoxCollider>();
    auto& rb = box.AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.mass = 2;
    rb.constraints = RigidbodyConstraints::FreezePositionY;
    rb.AddForce(Vector3(4, 4, 0), ForceMode::Impulse);
    EXPECT_EQ(rb.velocity(), Vector3::zero); // forces act in the step
    tw.StepFrames(1);
    // An impulse of 4 on a mass of 2 gives a speed of 2, while the frozen y axis takes nothing
    // from the equal push upwards.
    EXPECT_NEAR(rb.velocity().x, 2.f, 1e-3f);
    EXPECT_NEAR(rb.velocity().y, 0.f, 1e-6f);
    tw.StepFrames(49);
    // Fifty steps of 0.02 make one second, so a speed of 2 covers 2 units.
    EXPECT_NEAR(box.transform().position().x, 2.f, 0.02f);
    EXPECT_NEAR(box.transform().position().y, 0.f, 1e-4f);
}

TEST(RigidbodyTest, ExplosionPushesAwayAndFadesWithDistance) {
    Testkit::TestWorld tw(0.02f);
    std::vector<Rigidbody*> bodies;
    for (float x : {-1.5f, 3.f, 8.f}) {
        GameObject& go = GameObject::Create("Part");
        go.transform().SetPosition(Vector3(x, 0, 0));
        go.AddComponent<BoxCollider>();
        auto& rb = go.AddComponent<Rigidbody>();
        // With gravity off, the velocity after one step comes from the explosion alone.
        rb.useGravity = false;
        bodies.push_back(&rb);
    }
    for (Rigidbody* rb : bodies)
        rb->AddExplosionForce(10, Vector3::zero, 5, 1, ForceMode::Impulse);
    tw.StepFrames(1);
    Vector3 near = bodies[0]->velocity(), mid = bodies[1]->velocity(), far = bodies[2]->velocity();
    EXPECT_LT(near.x, 0.f);
    EXPECT_GT(mid.x, 0.f);
    // Linear fall-off with the distance to the nearest point of each box: 1 and 2.5 of 5.
    EXPECT_NEAR(near.magnitude(), 8.f, 1e-3f);
    // The strength of 10 shrinks to 10 * (1 - 1/5) = 8 and 10 * (1 - 2.5/5) = 5. Lowering the
    // centre tilts the push but leaves its size as it is.
    EXPECT_NEAR(mid.magnitude(), 5.f, 1e-3f);
    // The lowered centre lifts both.
    EXPECT_GT(near.y, 0.f);
    EXPECT_GT(mid.y, 0.f);
    // The nearest point of this box is 7.5 away, outside the radius of 5.
    EXPECT_EQ(far, Vector3::zero);
}

TEST(RigidbodyTest, ChildBodiesAddedAtRunTimeFlyApart) {
    // A burst object whose loose parts get a collider and a body each, as the game builds them.
    Testkit::TestWorld tw(0.02f);
    // The floor lies far enough below that the parts are still in the air at the checks.
    Floor(-5);
    GameObject& burst = GameObject::Create("Burst");
    std::vector<GameObject*> parts;
    for (float x : {-0.6f, 0.6f}) {
        GameObject& part = GameObject::Create("Part");
        part.transform().SetParent(&burst.transform(), false);
        part.transform().SetLocalPosition(Vector3(x, 0, 0));
        parts.push_back(&part);
    }
    for (GameObject* part : parts) {
        part->AddComponent<BoxCollider>().size = Vector3(0.5f, 0.5f, 0.5f);
        part->AddComponent<Rigidbody>().AddExplosionForce(5, burst.transform().position(), 3, 0,
                                                          ForceMode::Impulse);
    }
    tw.StepFrames(10);
    // Each part starts 0.6 from the middle, so passing 0.8 on opposite sides shows that the two
    // bodies move on their own although they share a parent.
    EXPECT_LT(parts[0]->transform().position().x, -0.8f);
    EXPECT_GT(parts[1]->transform().position().x, 0.8f);
    EXPECT_LT(parts[0]->transform().position().y, 0.f); // falling
    Destroy(burst);
    // Nothing is asserted here; the steps carry the simulation past the destruction of a parent
    // whose children have bodies.
    tw.StepFrames(2);
}

} // namespace
