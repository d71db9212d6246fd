/*
 * Measures a fixed physics step with 200 trigger spheres moving over a floor. One shared routine
 * builds the scene, moves each sphere by setting its transform and then steps the physics
 * directly, without a world frame. Two benchmarks run it, with and without kinematic bodies on the
 * spheres. A component on each sphere counts trigger callbacks, and their number per step is
 * reported beside the time.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace {

using namespace Engine;

class Counter : public Component {
public:
    int64_t events = 0;
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerStay(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
};

constexpr int kTriggers = 200;

// 200 trigger spheres circling over a floor, moved by code before each fixed step (as navigation
// and tweens move the game's characters). With `onBodies` each trigger rides a kinematic body, so it
// also touches the floor and reports it every step.
void FixedStepWithMovingTriggers(benchmark::State& state, bool onBodies) {
    World world;
    GameObject& floor = GameObject::Create("Floor");
    // A floor 1 high centred at -0.5 has its top at height 0. It reaches 30 each way, while the
    // spheres' centres stay within 26.
    floor.transform().SetPosition(Vector3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().size = Vector3(60, 1, 60);
    std::vector<Transform*> movers;
    std::vector<Vector3> homes;
    std::vector<Counter*> counters;
    uint32_t seed = 12345;
    // A small generator with a fixed start, so runs of the same build get the same layout.
    // Unsigned overflow wraps by definition. The upper 24 bits divided by 2^24 give a fraction
    // below 1: 8388608 gives 0.5, which is 0 in the range -25 to 25.
    auto random = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kTriggers; ++i) {
        GameObject& go = GameObject::Create("Mover");
        Vector3 home(random(-25, 25), 0.45f, random(-25, 25));
        go.transform().SetPosition(home);
        auto& sphere = go.AddComponent<SphereCollider>();
        sphere.isTrigger = true;
        if (onBodies) go.AddComponent<Rigidbody>().isKinematic = true;
        counters.push_back(&go.AddComponent<Counter>());
        movers.push_back(&go.transform());
        homes.push_back(home);
    }
    PhysicsWorld& physics = world.Module<PhysicsWorld>();
    // One step outside the measurement takes in the newly created colliders.
    physics.FixedStep();
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (int i = 0; i < kTriggers; ++i) {
            // Each step turns the angle by 0.05 radians, a full circle in about 126 steps, and the
            // index shifts the phase. Positions are computed from the home point, not the last
            // position, so errors do not add up. Setting them is part of the measured time.
            float a = static_cast<float>(step) * 0.05f + static_cast<float>(i);
            movers[static_cast<size_t>(i)]->SetPosition(homes[static_cast<size_t>(i)] +
                                                        Vector3(Mathf::Cos(a), 0, Mathf::Sin(a)));
        }
        physics.FixedStep();
    }
    int64_t events = 0;
    for (Counter* c : counters)
        events += c->events;
    // The loop body runs at least once, so the divisor is not zero.
    state.counters["events/step"] = static_cast<double>(events) / static_cast<double>(step);
}

void BM_FixedStep_200MovingTriggers(benchmark::State& state) {
    FixedStepWithMovingTriggers(state, false);
}
void BM_FixedStep_200MovingTriggersOnKinematicBodies(benchmark::State& state) {
    FixedStepWithMovingTriggers(state, true);
}
BENCHMARK(BM_FixedStep_200MovingTriggers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedStep_200MovingTriggersOnKinematicBodies)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
