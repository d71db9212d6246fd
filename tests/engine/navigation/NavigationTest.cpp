/*
 * Bakes small box floors into nav mesh data, registers the data through the static NavMesh calls
 * and watches agents plan, walk, brake, stop, warp and switch off in a stepped test world. A test
 * that uses an agent adds its mesh before spawning, so the agent is placed on it at once. Setting
 * a destination only queues a request; the path exists after the next stepped frame, which is why
 * checks on path status follow a StepFrames or RunFor call. Tests then run the world until the
 * agent has arrived and compare positions on the ground plane. The last test needs no world and
 * checks which inputs the builder turns down.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavigationWorld.h"
#include "tests/testkit/TestWorld.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Engine;

namespace {

// A 20 x 20 floor at y = 0; optionally a 12 m wall across its middle (x in [-6, 6], z = 0) and a
// separate 6 x 6 island around (30, 0, 0).
std::unique_ptr<NavMeshData> Floor(bool wall, bool island = false) {
    // Build gives null when nothing usable could be baked, so callers that assert on the result
    // stop before dereferencing it.
    NavMeshBuilder b;
    // Boxes are given by centre and full size: 0.1 thick and centred at -0.05 puts the top face
    // exactly at y = 0, the height the tests use for positions.
    b.AddBox({0, -0.05f, 0}, {20, 0.1f, 20}, Quaternion::identity, NavMeshSourceKind::Walkable);
    // Covers z from -0.5 to 0.5 and leaves 4 m of floor beyond each end, so the far side stays
    // reachable by a detour.
    if (wall) b.AddBox({0, 0.5f, 0}, {12, 1, 1}, Quaternion::identity, NavMeshSourceKind::Obstacle);
    // Spans x from 27 to 33 while the main floor ends at x = 10. The 17 m gap leaves it walkable
    // but unconnected.
    if (island) b.AddBox({30, -0.05f, 0}, {6, 0.1f, 6}, Quaternion::identity, NavMeshSourceKind::Walkable);
    return b.Build();
}

// Distance on the ground plane. Dropping y keeps a height difference between an agent and its
// target from counting as a miss.
float Flat(const Vector3& a, const Vector3& b) {
    return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

// Holds a fresh world for each test, since gtest constructs the fixture anew every time, along
// with helpers to place an agent and to decide when it is done walking.
class NavigationTest : public ::testing::Test {
protected:
    // The position is set before the component is added, so the agent starts from that spot and
    // not from the origin. The reference belongs to the game object and dies with it.
    NavMeshAgent& Spawn(const Vector3& at) {
        GameObject& go = tw.Create("agent");
        go.transform().SetPosition(at);
        return go.AddComponent<NavMeshAgent>();
    }
    // Needs a planned path as well as a short distance, because an agent with an invalid path also
    // reports a remaining distance of 0. The speed limit keeps an agent that is still rolling
    // inside its stopping distance from counting as arrived.
    bool Arrived(const NavMeshAgent& a) {
        return !a.pathPending() && a.hasPath() && a.remainingDistance() <= a.stoppingDistance + 0.05f &&
               a.velocity().magnitude() < 0.05f;
    }
    // The time limit turns an agent that gets stuck into a failed assertion instead of an endless
    // loop.
    bool WalkUntilArrived(NavMeshAgent& a, double seconds = 20) {
        return tw.RunUntil([&] { return Arrived(a); }, seconds);
    }

    Testkit::TestWorld tw;
};

TEST_F(NavigationTest, AgentWalksAroundObstacleAndKeepsPathAfterArrival) {
    auto data = Floor(true);
    ASSERT_TRUE(data);
    ASSERT_TRUE(NavMesh::AddNavMeshData(*data));
    NavMeshAgent& agent = Spawn({0, 0, -5});
    ASSERT_TRUE(agent.isOnNavMesh());
    const Vector3 target{0, 0, 5};

    // The request is only accepted here. Until a frame is stepped it is pending and there is no
    // path to ask about.
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_TRUE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());
    tw.StepFrames(1);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    // Around the wall's end, not through it: well over the straight 10 m.
    EXPECT_GT(agent.remainingDistance(), 14.f);

    float widest = 0;
    bool facedMotion = false;
    // The predicate is also a probe: each time it is polled it checks the position and records
    // heading and sideways reach. Its return value alone ends the run.
    ASSERT_TRUE(tw.RunUntil(
        [&] {
            const Vector3 p = agent.transform().position();
            widest = std::max(widest, std::fabs(p.x));
            // The wall's own footprint, without any margin for the agent's radius.
            EXPECT_FALSE(std::fabs(p.z) < 0.5f && std::fabs(p.x) < 6.f) << "walked through the wall";
            Vector3 v = agent.velocity();
            v.y = 0;
            // Direction is compared only above 2 m/s, where the velocity gives a clear heading. A
            // dot product over 0.9 means within about 26 degrees, and one such sample is enough.
            if (v.magnitude() > 2.f && Vector3::Dot(agent.transform().forward(), v.normalized()) > 0.9f)
                facedMotion = true;
            return Arrived(agent);
        },
        20));
    EXPECT_GT(widest, 6.f);
    EXPECT_TRUE(facedMotion);
    EXPECT_LT(Flat(agent.transform().position(), target), 0.1f);

    // Arriving does not drop the path: it survives further frames while the agent stands still,
    // and goes away only with ResetPath.
    tw.StepFrames(30);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_LT(agent.remainingDistance(), 0.05f);
    EXPECT_LT(Flat(agent.transform().position(), target), 0.1f);
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
}

// Covers two kinds of bad target: one on walkable ground with no connection, and one 70 m beyond
// the floor's edge.
TEST_F(NavigationTest, UnreachableTargetGivesInvalidPathAtOnce) {
    auto data = Floor(false, true);
    ASSERT_TRUE(data);
    NavMesh::AddNavMeshData(*data);
    struct Case {
        const char* name;
        Vector3 target;
    };
    for (const Case& c : {Case{"island", {30, 0, 0}}, Case{"off the mesh", {0, 0, 80}}}) {
        SCOPED_TRACE(c.name);
        NavMeshAgent& agent = Spawn({-5, 0, -5});
        // Walking somewhere first: the failed request must also stop that.
        agent.SetDestination({5, 0, 5});
        tw.StepFrames(10);
        ASSERT_TRUE(agent.hasPath());
        const Vector3 before = agent.transform().position();

        // True means the request was taken, not that the target can be reached. The failure
        // appears once the path has been planned, one frame later.
        EXPECT_TRUE(agent.SetDestination(c.target));
        tw.StepFrames(1);
        EXPECT_FALSE(agent.pathPending());
        EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathInvalid);
        EXPECT_FALSE(agent.hasPath());
        EXPECT_EQ(agent.remainingDistance(), 0.f);
        tw.StepFrames(60);
        // The position was noted while the agent was still walking, so up to 1 m is allowed for
        // slowing down.
        EXPECT_LT(Flat(agent.transform().position(), before), 1.f); // braked, then stood
        EXPECT_LT(agent.velocity().magnitude(), 0.01f);

        NavMeshPath path;
        // The direct query, which needs no agent or frame step, has to agree with what the agent
        // reported.
        EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, -5}, c.target, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
        // Removed at once, so the agent of the next case has the floor to itself.
        DestroyImmediate(agent.gameObject());
    }
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {5, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 2u);
    // The last corner is the target itself, so a complete path does not end short of it.
    EXPECT_LT(Flat(path.corners.back(), {5, 0, 5}), 0.01f);
}

TEST_F(NavigationTest, SwappingDataKeepsWalkingAgentsGoing) {
    auto withWall = Floor(true);
    auto open = Floor(false);
    // Only the island: nowhere near the agent.
    NavMeshBuilder far;
    far.AddBox({30, -0.05f, 0}, {6, 0.1f, 6}, Quaternion::identity, NavMeshSourceKind::Walkable);
    auto elsewhere = far.Build();
    ASSERT_TRUE(withWall && open && elsewhere);

    NavMesh::AddNavMeshData(*withWall);
    NavMeshAgent& agent = Spawn({0, 0, -5});
    const Vector3 target{0, 0, 5};
    agent.SetDestination(target);
    tw.RunFor(1);
    ASSERT_TRUE(agent.hasPath());

    // Onto a mesh that does not cover the agent: it stops, path invalid, destination kept.
    NavMesh::RemoveAllNavMeshData();
    NavMesh::AddNavMeshData(*elsewhere);
    // No frame is stepped after the swap: agents learn of removed and added data inside those
    // calls.
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(agent.SetDestination(target));
    const Vector3 stood = agent.transform().position();
    tw.StepFrames(30);
    // Unlike a failed request, losing the mesh allows no braking distance; the agent stays where
    // the swap caught it.
    EXPECT_LT(Flat(agent.transform().position(), stood), 1e-4f);

    // Onto the open floor: re-placed, plans again, and takes the straight way the wall no longer blocks.
    NavMesh::RemoveAllNavMeshData();
    NavMesh::AddNavMeshData(*open);
    EXPECT_TRUE(agent.isOnNavMesh());
    // The new plan is queued by adding the data, as the SetDestination call in between was
    // refused.
    EXPECT_TRUE(agent.pathPending());
    EXPECT_EQ(agent.destination(), target);
    tw.StepFrames(1);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    // A remaining distance equal to the straight line shows that the path was planned afresh and
    // is not the old detour.
    EXPECT_NEAR(agent.remainingDistance(), Flat(agent.transform().position(), target), 0.05f);
    ASSERT_TRUE(WalkUntilArrived(agent));
    EXPECT_LT(Flat(agent.transform().position(), target), 0.1f);
}

TEST_F(NavigationTest, WarpTeleportsAndKeepsDestination) {
    auto data = Floor(false);
    NavMesh::AddNavMeshData(*data);
    NavMeshAgent& agent = Spawn({-8, 0, -8});
    const Vector3 target{8, 0, 8};
    agent.SetDestination(target);
    tw.RunFor(0.5);

    EXPECT_FALSE(agent.Warp({0, 0, 50})); // off the mesh: nothing changes
    EXPECT_TRUE(agent.hasPath());

    ASSERT_TRUE(agent.Warp({6, 0, -6}));
    EXPECT_LT(Flat(agent.transform().position(), {6, 0, -6}), 0.01f);
    EXPECT_EQ(agent.destination(), target);
    EXPECT_TRUE(agent.pathPending());
    tw.StepFrames(1);
    // Measured from the new spot: 2 m in x and 14 m in z make about 14.1 m. The tolerance leaves
    // room for movement during the one frame.
    EXPECT_NEAR(agent.remainingDistance(), Flat({6, 0, -6}, target), 0.1f);
    ASSERT_TRUE(WalkUntilArrived(agent));
    EXPECT_LT(Flat(agent.transform().position(), target), 0.1f);
}

TEST_F(NavigationTest, StopsAtStoppingDistance) {
    auto data = Floor(false);
    NavMesh::AddNavMeshData(*data);
    struct Case {
        float stoppingDistance;
        bool autoBraking;
    };
    const Vector3 target{8, 0, 0};
    // The last case repeats 1.5 with braking off: the agent must still come to rest at the same
    // distance.
    for (const Case& c : {Case{0.f, true}, Case{1.5f, true}, Case{3.f, true}, Case{1.5f, false}}) {
        SCOPED_TRACE(testing::Message() << "stop " << c.stoppingDistance << " braking " << c.autoBraking);
        NavMeshAgent& agent = Spawn({-8, 0, 0});
        agent.stoppingDistance = c.stoppingDistance;
        agent.autoBraking = c.autoBraking;
        agent.SetDestination(target);
        ASSERT_TRUE(WalkUntilArrived(agent));
        tw.StepFrames(30);
        const float d = Flat(agent.transform().position(), target);
        // With 1.5 the agent rests near x = 6.5. The remaining distance still counts to the
        // target, so it reads 1.5 and not 0.
        EXPECT_NEAR(d, c.stoppingDistance, 0.1f);
        EXPECT_NEAR(agent.remainingDistance(), c.stoppingDistance, 0.1f);
        EXPECT_TRUE(agent.hasPath());
        DestroyImmediate(agent.gameObject());
    }
}

TEST_F(NavigationTest, IsStoppedHoldsThePathWithoutMoving) {
    auto data = Floor(false);
    NavMesh::AddNavMeshData(*data);
    NavMeshAgent& agent = Spawn({-8, 0, 0});
    agent.SetDestination({8, 0, 0});
    tw.RunFor(0.5);
    agent.isStopped = true;
    tw.RunFor(1); // brakes
    // Noted after the second spent braking, so the check below sees drift only.
    const Vector3 p = agent.transform().position();
    tw.StepFrames(30);
    EXPECT_LT(Flat(agent.transform().position(), p), 1e-4f);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_GT(agent.remainingDistance(), 5.f);
    // Walking resumes on the kept path, without another SetDestination.
    agent.isStopped = false;
    ASSERT_TRUE(WalkUntilArrived(agent));
}

TEST_F(NavigationTest, CrowdGrowsPastItsFirstCapacity) {
    auto data = Floor(false);
    NavMesh::AddNavMeshData(*data);
    std::vector<NavMeshAgent*> agents;
    for (int col = 0; col < 5; ++col)
        for (int row = 0; row < 8; ++row) {
            // Columns stand 1 m apart and rows 2 m, and everyone walks 12 m along x. With a radius
            // of 0.3 neighbours start 0.4 m clear of each other.
            NavMeshAgent& a = Spawn({-9.f + col, 0, -7.f + 2.f * row});
            a.radius = 0.3f;
            ASSERT_TRUE(a.SetDestination({3.f + col, 0, -7.f + 2.f * row}));
            agents.push_back(&a);
        }
    // Counted before any frame is stepped, so agents register as they are added: 5 columns of 8
    // rows.
    EXPECT_EQ(tw.world().Module<NavigationWorld>().agentCount(), 40u);
    ASSERT_TRUE(tw.RunUntil(
        [&] {
            return std::all_of(agents.begin(), agents.end(), [&](NavMeshAgent* a) { return Arrived(*a); });
        },
        30));
    for (NavMeshAgent* a : agents)
        EXPECT_LT(Flat(a->transform().position(), a->destination()), 0.15f);
}

TEST_F(NavigationTest, TimeScaleZeroFreezesAgents) {
    auto data = Floor(false);
    NavMesh::AddNavMeshData(*data);
    NavMeshAgent& agent = Spawn({-8, 0, 0});
    agent.SetDestination({8, 0, 0});
    tw.RunFor(0.5);
    const Vector3 p = agent.transform().position();
    const float left = agent.remainingDistance();

    // The time scale is static and outlives this test. Only EXPECT checks stand before it is set
    // back to 1, so a failure cannot skip that.
    Time::SetTimeScale(0);
    tw.StepFrames(60);
    // Exact equality is meant: a frozen agent may not be moved even by a rounding error.
    EXPECT_EQ(agent.transform().position(), p);
    EXPECT_EQ(agent.remainingDistance(), left);

    Time::SetTimeScale(1);
    tw.StepFrames(10);
    EXPECT_GT(Flat(agent.transform().position(), p), 0.3f);
}

TEST_F(NavigationTest, EnableDisableAndDestroyFollowComponentHooks) {
    auto data = Floor(false);
    NavMesh::AddNavMeshData(*data);
    NavigationWorld& nav = tw.world().Module<NavigationWorld>();
    NavMeshAgent& agent = Spawn({-8, 0, 0});
    agent.SetDestination({8, 0, 0});
    tw.RunFor(0.5);

    agent.SetEnabled(false);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.SetDestination({8, 0, 0}));
    EXPECT_EQ(nav.agentCount(), 0u);
    // Moved by game code while off; the agent starts from there when switched on again.
    agent.transform().SetPosition({0, 0, 7});
    tw.StepFrames(5);
    // The frames stepped while disabled would expose an agent that still writes its old position
    // back to the transform.
    EXPECT_EQ(agent.transform().position(), Vector3(0, 0, 7));
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_LT(Flat(agent.nextPosition(), {0, 0, 7}), 0.01f);
    ASSERT_TRUE(agent.SetDestination({0, 0, -7}));
    ASSERT_TRUE(WalkUntilArrived(agent));
    EXPECT_LT(Flat(agent.transform().position(), {0, 0, -7}), 0.1f);

    // Destroy takes effect with the next frame, unlike DestroyImmediate. The second step below
    // runs the world once more with the agent gone.
    Destroy(agent.gameObject());
    tw.StepFrames(1);
    EXPECT_EQ(nav.agentCount(), 0u);
    tw.StepFrames(1);
}

TEST_F(NavigationTest, SamplePositionFindsNearestWalkablePoint) {
    auto data = Floor(true);
    NavMesh::AddNavMeshData(*data);
    struct Case {
        Vector3 source;
        float maxDistance;
        bool hit;
    };
    // The point (3, 0, 0) lies inside the wall, whose faces are 0.5 m away. The mesh keeps clear
    // of obstacles by the agent's radius, so 0.5 finds nothing while 2 does. The last point is 30
    // m past the floor's edge.
    for (const Case& c : {Case{{3, 0.3f, 4}, 1.f, true}, Case{{3, 0, 0}, 0.5f, false},
                          Case{{3, 0, 0}, 2.f, true}, Case{{0, 0, 40}, 5.f, false}}) {
        SCOPED_TRACE(testing::Message() << c.source.x << "," << c.source.y << "," << c.source.z);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance), c.hit);
        // The result struct is filled in on a miss too, so its flag can be read without the return
        // value.
        EXPECT_EQ(hit.hit, c.hit);
        if (c.hit) {
            EXPECT_LE(hit.distance, c.maxDistance);
        }
    }
}

TEST(NavMeshBuilderTest, RefusesUnusableInput) {
    NavMeshBuilder empty;
    std::string error;
    EXPECT_FALSE(empty.Build(&error));
    EXPECT_FALSE(error.empty());

    NavMeshBuilder badSettings;
    badSettings.AddBox({0, 0, 0}, {10, 0.1f, 10}, Quaternion::identity, NavMeshSourceKind::Walkable);
    badSettings.settings().cellSize = 0;
    EXPECT_FALSE(badSettings.Build());

    // A floor narrower than the agent is wide erodes away entirely.
    NavMeshBuilder narrow;
    narrow.AddBox({0, 0, 0}, {0.6f, 0.1f, 10}, Quaternion::identity, NavMeshSourceKind::Walkable);
    EXPECT_FALSE(narrow.Build());

    // An oriented floor (45 degrees about y) still bakes, covering its rotated corners.
    NavMeshBuilder rotated;
    rotated.AddBox({0, 0, 0}, {10, 0.1f, 10}, Quaternion::Euler(0, 45, 0), NavMeshSourceKind::Walkable);
    auto data = rotated.Build();
    ASSERT_TRUE(data);
    // A corner of the 10 m square turned by 45 degrees reaches 5 * 1.414 = 7.07, while an
    // unrotated one would stop at 5. The bound of 6.5 leaves room for the eroded rim.
    EXPECT_GT(data->boundsMax().x, 6.5f);
}

} // namespace
