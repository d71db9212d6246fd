/*
 * Checks that physics and navigation components can be described in JSON content. Both tests write
 * files into a temporary directory, point the world's content loader at it together with the type
 * registry, and only then load by name. The first reads component fields back from a loaded scene;
 * the second bakes a navigation mesh from an asset and lets an agent walk on it.
 */
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Scene files hold colliders, bodies, the character controller and agents with their fields.
TEST(PhysicsSceneDataTest, SceneFilesHoldPhysicsAndNavigationComponents) {
    Testkit::TestWorld tw;
    Testkit::TempDir dir("bankfloor-physics-scene");
    dir.Write("scenes/Floor.json", R"({"objects": [
        {"id": 1, "name": "Zone", "components": [
            {"type": "Engine.BoxCollider", "fields": {"isTrigger": true, "center": [0, 1, 0], "size": [4, 2, 4]}},
            {"type": "Engine.Rigidbody", "fields": {"isKinematic": true, "useGravity": false,
                                                    "constraints": "FreezePositionY, FreezeRotationX"}}]},
        {"id": 2, "name": "Player", "components": [
            {"type": "Engine.CharacterController", "fields": {"radius": 0.4, "stepOffset": 0.25}}]},
        {"id": 3, "name": "Customer", "components": [
            {"type": "Engine.NavMeshAgent", "fields": {"speed": 2.5, "stoppingDistance": 0.3}}]}
    ]})");
    ContentLoader::Of(tw.world()).Configure(tw.registry(), dir.path());
    // The name stands for scenes/Floor.json below the configured directory.
    ContentLoader::Of(tw.world()).LoadScene("Floor");

    auto* zone = GameObject::Find("Zone")->GetComponent<BoxCollider>();
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->isTrigger);
    EXPECT_TRUE(zone->size == Vector3(4, 2, 4));
    auto* body = GameObject::Find("Zone")->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    // The comma-separated names in the file become one value with both flags set.
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX);
    EXPECT_FLOAT_EQ(GameObject::Find("Player")->GetComponent<CharacterController>()->stepOffset, 0.25f);
    EXPECT_FLOAT_EQ(GameObject::Find("Customer")->GetComponent<NavMeshAgent>()->speed, 2.5f);
}

} // namespace

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAsset.h"

namespace {

// A bank's walkable surface is content: floor and obstacle boxes baked once, on first use.
TEST(PhysicsSceneDataTest, NavigationAssetBakesOnceAndAgentsWalkOnIt) {
    Testkit::TempDir dir("bankfloor-nav-asset");
    // The floor's top is at y = 0 and reaches from -10 to 10 on both axes. The obstacle blocks x =
    // -0.5 to 0.5 for z = -6 to 6, so a way round is left at each end.
    dir.Write("assets/nav/Bank1.json", R"({"type": "Engine.NavMeshAsset", "fields": {
        "floors": [{"center": [0, -0.5, 0], "size": [20, 1, 20]}],
        "obstacles": [{"center": [0, 1, 0], "size": [1, 2, 12], "euler": [0, 0, 0]}]}})");
    // With no floors there is nothing to walk on, and the check at the end expects null data for
    // this asset.
    dir.Write("assets/nav/Broken.json", R"({"type": "Engine.NavMeshAsset", "fields": {"floors": []}})");
    Testkit::TestWorld tw;
    ContentLoader::Of(tw.world()).Configure(tw.registry(), dir.path());
    auto& asset = ContentLoader::Of(tw.world()).LoadAsset<NavMeshAsset>("nav/Bank1");
    const NavMeshData* data = asset.Data();
    ASSERT_NE(data, nullptr);
    // A second call has to return the same pointer, which shows that the baked mesh is kept and
    // not built again.
    EXPECT_EQ(asset.Data(), data);
    // The mesh is registered before the agent is added, so there is a surface for it to walk on.
    NavMesh::AddNavMeshData(*data);

    GameObject& walker = tw.Create("walker");
    walker.transform().SetPosition({-4, 0, 0});
    auto& agent = walker.AddComponent<NavMeshAgent>();
    tw.StepFrames(1);
    // The straight line from x = -4 to 4 at z = 0 runs into the obstacle, so the agent can only
    // arrive by a path around one of its ends.
    ASSERT_TRUE(agent.SetDestination({4, 0, 0}));
    // The remaining distance means something only once the path has been worked out, so the
    // pending flag is tested first.
    EXPECT_TRUE(tw.RunUntil([&] { return !agent.pathPending() && agent.remainingDistance() < 0.1f; }, 20));
    EXPECT_NEAR(walker.transform().position().x, 4, 0.2);

    EXPECT_EQ(ContentLoader::Of(tw.world()).LoadAsset<NavMeshAsset>("nav/Broken").Data(), nullptr);
}

} // namespace
