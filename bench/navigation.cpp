/*
 * Measures one world step while 30 agents cross a hall with obstacles. Hall builds the navigation
 * mesh, the benchmark registers it and places the agents in two facing rows, and the timed loop
 * steps the world. Agents near their goal are sent back to the other side, so the load stays alike
 * however many iterations run. Logging to stderr is off for the duration and switched on again at
 * the end.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace Engine;

namespace {

// A 40 x 40 floor with a few counters and pillars, about the size of a bank hall.
std::unique_ptr<NavMeshData> Hall() {
    NavMeshBuilder b;
    // The box is 0.1 high and centred at -0.05, so its top lies at height 0, where the agents
    // start.
    b.AddBox({0, -0.05f, 0}, {40, 0.1f, 40}, Quaternion::identity, NavMeshSourceKind::Walkable);
    for (int i = -1; i <= 1; ++i) {
        b.AddBox({i * 12.f, 0.5f, 0}, {6, 1, 1.5f}, Quaternion::identity, NavMeshSourceKind::Obstacle);
        b.AddBox({i * 12.f + 6, 1.5f, 8}, {1, 3, 1}, Quaternion::Euler(0, 30, 0),
                 NavMeshSourceKind::Obstacle);
        b.AddBox({i * 12.f - 6, 1.5f, -8}, {1, 3, 1}, Quaternion::identity, NavMeshSourceKind::Obstacle);
    }
    return b.Build();
}

// One frame of the world with 30 agents walking across the hall (each turns back at its end).
void BM_ThirtyAgentsWalkOneFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    World world;
    auto data = Hall();
    NavMesh::AddNavMeshData(*data);
    constexpr int kAgents = 30;
    std::vector<NavMeshAgent*> agents;
    std::vector<bool> north(kAgents);
    for (int i = 0; i < kAgents; ++i) {
        GameObject& go = GameObject::Create("agent");
        // Columns run from -17 to 16.6 in steps of 2.4. Agents 0 to 14 start at z = -17, and 15 to
        // 29 use the same columns at z = 17. Each goal mirrors x, so the paths cross.
        const float x = -17.f + static_cast<float>(i % 15) * 2.4f;
        north[static_cast<size_t>(i)] = i < 15;
        go.transform().SetPosition({x, 0, north[static_cast<size_t>(i)] ? -17.f : 17.f});
        auto& a = go.AddComponent<NavMeshAgent>();
        a.SetDestination({-x, 0, north[static_cast<size_t>(i)] ? 17.f : -17.f});
        agents.push_back(&a);
    }
    world.StepFrames(2);
    for (auto _ : state) {
        world.Step();
        // Send those that arrived back, outside the measured time.
        bool turned = false;
        for (int i = 0; i < kAgents; ++i) {
            NavMeshAgent& a = *agents[static_cast<size_t>(i)];
            if (a.remainingDistance() > 1.f) continue;
            // The timer is paused at the first arrival of a frame only; the flag prevents a second
            // pause and tells the code below to resume.
            if (!turned) state.PauseTiming();
            turned = true;
            north[static_cast<size_t>(i)] = !north[static_cast<size_t>(i)];
            const Vector3 p = a.transform().position();
            a.SetDestination({-p.x, 0, north[static_cast<size_t>(i)] ? 17.f : -17.f});
        }
        if (turned) {
            // An extra untimed step takes in the new destinations before measuring goes on.
            world.Step();
            state.ResumeTiming();
        }
    }
    // Counts the agents still moving faster than 1 at the end, which shows whether the measured
    // frames had walkers in them.
    int moving = 0;
    for (NavMeshAgent* a : agents)
        moving += a->velocity().magnitude() > 1.f ? 1 : 0;
    state.counters["walking"] = moving;
    Log::SetStderrEnabled(true);
}
BENCHMARK(BM_ThirtyAgentsWalkOneFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
