/*
 * Checks the physics queries: nearest and sorted raycasts, sphere overlaps and sphere casts, with
 * their layer masks and trigger rules. The fixture lines up three boxes along z, and the expected
 * distances follow from their faces. No test steps the world, so a change to a transform, layer or
 * collider has to show in the very next query. The last test builds its own hierarchies off to the
 * side of the fixture's boxes.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Unit boxes along +z: "Near" at 2, a trigger "Zone" at 4, "Far" at 6 on the layer "Props".
class RaycastTest : public ::testing::Test {
protected:
    RaycastTest() {
        // Layer 8 gets its name here so that GetMask can later turn "Props" into the mask that
        // matches "Far".
        Physics::SetLayerName(8, "Props");
        Box("Near", 2, 0, false);
        Box("Zone", 4, 0, true);
        Box("Far", 6, 8, false);
    }
    GameObject& Box(const char* name, float z, int layer, bool trigger) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(Vector3(0, 0, z));
        go.SetLayer(layer);
        go.AddComponent<BoxCollider>().isTrigger = trigger;
        return go;
    }
    Testkit::TestWorld tw;
};

TEST_F(RaycastTest, NearestHitUnderMaskAndTriggerRules) {
    struct Case {
        const char* what;
        float fromZ;
        float maxDistance;
        int mask;
        QueryTriggerInteraction triggers;
        const char* hit; // nullptr: no hit
        // Read only when a hit is expected.
        float distance;
    };
    const int props = LayerMask::GetMask("Props");
    const auto use = QueryTriggerInteraction::UseGlobal, ignore = QueryTriggerInteraction::Ignore;
    // Each box reaches 0.5 either side of its centre. From z = 0 the face of "Near" is at 1.5,
    // just out of reach of a ray of length 1.4; from z = 3 the face of "Zone" is 0.5 away and that
    // of "Far" 2.5.
    const Case cases[] = {
        {"nearest first", 0, Mathf::Infinity, Physics::AllLayers, use, "Near", 1.5f},
        {"mask skips the nearer", 0, Mathf::Infinity, props, use, "Far", 5.5f},
        {"triggers hit by default", 3, Mathf::Infinity, Physics::AllLayers, use, "Zone", 0.5f},
        {"triggers ignored on request", 3, Mathf::Infinity, Physics::AllLayers, ignore, "Far", 2.5f},
        {"short ray misses", 0, 1.4f, Physics::AllLayers, use, nullptr, 0},
        {"nothing behind", 7, Mathf::Infinity, Physics::AllLayers, use, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool got = Physics::Raycast(Ray(Vector3(0, 0, c.fromZ), Vector3::forward), hit, c.maxDistance, c.mask,
                                    c.triggers);
        ASSERT_EQ(got, c.hit != nullptr);
        // After a miss there is no collider to read.
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.fromZ + c.distance, 1e-3f);
        // The normal points back against the ray, which travels along +z.
        EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
        // These boxes have no rigid body, so the hit names the collider's own transform.
        EXPECT_EQ(hit.transform, &hit.collider->transform());
    }
}

TEST_F(RaycastTest, IgnoreRaycastLayerAndMovedColliders) {
    GameObject* nearObj = GameObject::Find("Near");
    // The default raycast layers leave out layer 2, and the trigger is ignored as well, so "Far"
    // is the first box left.
    nearObj->SetLayer(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3::zero, Vector3::forward), hit, 100,
                                 Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "Far");
    // Moved by code and queried in the same frame.
    GameObject::Find("Far")->transform().SetPosition(Vector3(0, 0, 10));
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3::zero, Vector3::forward), hit, 100,
                                 Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    // The front face is now at 10 - 0.5 = 9.5; the old pose would give 5.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST_F(RaycastTest, RaycastAllIsSortedAndOverlapSphereFindsTouching) {
    // Casting backwards from z = 10 makes the order by distance the reverse of the order of
    // creation, so the result shows real sorting.
    auto hits = Physics::RaycastAll(Ray(Vector3(0, 0, 10), Vector3::back));
    std::vector<std::string> names;
    for (const RaycastHit& h : hits)
        names.push_back(h.collider->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Far", "Zone", "Near"}));

    // The sphere covers z = 2.4 to 3.6, which reaches 0.1 into "Near", ending at 2.5, and 0.1 into
    // "Zone", starting at 3.5.
    auto touching = Physics::OverlapSphere(Vector3(0, 0, 3), 0.6f);
    ASSERT_EQ(touching.size(), 2u);
    EXPECT_EQ(touching[0]->gameObject().name(), "Near");
    EXPECT_EQ(touching[1]->gameObject().name(), "Zone");
    EXPECT_TRUE(
        Physics::OverlapSphere(Vector3(0, 0, 3), 0.6f, Physics::AllLayers, QueryTriggerInteraction::Ignore)
            .size() == 1);
}

TEST_F(RaycastTest, HitOnABodyNamesTheBodysTransform) {
    GameObject& cart = GameObject::Create("Cart");
    cart.transform().SetPosition(Vector3(3, 0, 0));
    cart.AddComponent<Rigidbody>().isKinematic = true;
    GameObject& wheel = GameObject::Create("Wheel");
    wheel.transform().SetParent(&cart.transform(), false);
    wheel.AddComponent<SphereCollider>();
    RaycastHit hit;
    // The ray runs along +x and so misses the fixture's boxes; the wheel's surface is at 3 - 0.5 =
    // 2.5.
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 0, 0), Vector3::right), hit));
    EXPECT_EQ(hit.collider, wheel.GetComponent<SphereCollider>());
    // The collider belongs to the wheel, but the transform is that of the rigid body above it.
    EXPECT_EQ(hit.transform, &cart.transform());
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(RaycastTest, SphereCastHitsWhatTheSphereSweepsInto) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Ray(Vector3(0.9f, 0, -3), Vector3::forward), 0.5f, hit, 20,
                                    Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "Near");
    // The sphere touches the box's edge x = 0.5 before its centre passes the face z = 1.5.
    EXPECT_GT(hit.distance, 4.f - 0.3f);
    // The centre passes 0.9 - 0.5 = 0.4 beside the edge, so a radius of 0.5 touches it sqrt(0.25 -
    // 0.16) = 0.3 before the face: at z = 1.2, a distance of 4.2 from the start at -3.
    EXPECT_LT(hit.distance, 4.5f);
    // Starting inside "Near", the cast reports the next thing it sweeps into.
    ASSERT_TRUE(Physics::SphereCast(Ray(Vector3(0, 0, 2), Vector3::forward), 0.3f, hit, 20,
                                    Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "Far");
    // The centre stops a radius before the face of "Far", at 5.5 - 0.3 = 5.2, which is 3.2 from
    // the start at 2.
    EXPECT_NEAR(hit.distance, 3.2f, 1e-3f);
}

// A query between changes keeps the collider's pose in line; each change alone must still reach it.
TEST_F(RaycastTest, QueriesSeeEveryChangeThatMovesOrReshapesACollider) {
    struct Case {
        const char* what;
        void (*change)(Transform& root, Transform& arm, BoxCollider& box);
        // Zero stands for no hit.
        float distance; // from z = 0 along +z; the box starts at 4, so 3.5
    };
    // Scaling the parent by 2 moves the box's centre to 8 and doubles its depth, so its face is at
    // 8 - 1 = 7. Turning the parent by 180 degrees puts the box at z = -4, behind the ray. A depth
    // of 3 brings the face to 4 - 1.5 = 2.5.
    const Case cases[] = {
        {"nothing", [](Transform&, Transform&, BoxCollider&) {}, 3.5f},
        {"root moved",
         [](Transform& r, Transform&, BoxCollider&) { r.SetPosition(r.position() + Vector3(0, 0, 1)); },
         4.5f},
        {"parent moved", [](Transform&, Transform& a, BoxCollider&) { a.SetLocalPosition(Vector3(0, 0, 2)); },
         5.5f},
        {"parent scaled", [](Transform&, Transform& a, BoxCollider&) { a.SetLocalScale(Vector3(1, 1, 2)); },
         7.f},
        {"parent turned",
         [](Transform&, Transform& a, BoxCollider&) { a.SetLocalRotation(Quaternion::Euler(0, 180, 0)); }, 0},
        {"centre changed", [](Transform&, Transform&, BoxCollider& b) { b.center = Vector3(0, 0, 1); }, 4.5f},
        {"size changed", [](Transform&, Transform&, BoxCollider& b) { b.size = Vector3(1, 1, 3); }, 2.5f},
    };
    float x = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hierarchies of earlier cases stay in the world, so each case moves 3 further along x,
        // starting at 13, to keep them and the fixture's boxes out of its ray.
        x += 3;
        GameObject& root = GameObject::Create("Root");
        root.transform().SetPosition(Vector3(x, 0, 0));
        GameObject& arm = GameObject::Create("Arm");
        arm.transform().SetParent(&root.transform(), false);
        GameObject& held = GameObject::Create("Held");
        held.transform().SetParent(&arm.transform(), false);
        held.transform().SetLocalPosition(Vector3(0, 0, 4));
        BoxCollider& box = held.AddComponent<BoxCollider>();
        const Ray ray(Vector3(x, 0, 0), Vector3::forward);
        RaycastHit hit;
        // These queries come first so that the collider's pose has already been used when the
        // change is made; the query after it must notice the change itself.
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(Physics::Raycast(ray, hit));
        c.change(root.transform(), arm.transform(), box);
        bool got = Physics::Raycast(ray, hit);
        ASSERT_EQ(got, c.distance > 0);
        if (got) {
            EXPECT_EQ(hit.collider, &box);
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        }
    }
}

} // namespace
