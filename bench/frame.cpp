// One engine frame over 1,000 objects with an Update each.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/threads/MainThread.h"

namespace {

class Spinner : public Engine::Component {
public:
    float angle = 0;
    void Update() override { angle += Engine::Time::deltaTime() * 90.f; }
};

void BM_FrameOf1000Updates(benchmark::State& state) {
    Engine::MainThread::Record();
    Engine::World world;
    for (int i = 0; i < 1000; ++i) Engine::GameObject::Create("spinner").AddComponent<Spinner>();
    // An untimed first frame, so that work done only when objects are new stays out of the result.
    world.Step();
    for (auto _ : state) world.Step();
    // Counts updates, not frames: 50 frames make 50,000 items, so the reported rate is updates per
    // second.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000Updates)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
