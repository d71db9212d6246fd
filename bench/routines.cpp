// Routines and delayed calls found by handle among many that wait.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

Routine Wait(float seconds) {
    co_await WaitForSeconds(seconds);
}

// Asks whether the routine started last is still running while `range(0)` others wait before it.
void BM_FindRoutineByHandle(benchmark::State& state) {
    World world;
    Component& host = GameObject::Create("host").AddComponent<Component>();
    Coroutine last;
    for (int64_t i = 0; i < state.range(0); ++i) last = host.StartCoroutine(Wait(1e6f));
    for (auto _ : state) benchmark::DoNotOptimize(world.IsRoutineRunning(last));
}
BENCHMARK(BM_FindRoutineByHandle)->Arg(16)->Arg(256)->Arg(4096);

// Invokes a call and cancels it by its handle while `range(0)` delayed calls of the same component
// are pending; the frame that drops the cancelled call is part of the cost (it walks every waiting
// routine once).
void BM_InvokeAmongPendingCalls(benchmark::State& state) {
    World world;
    Component& host = GameObject::Create("host").AddComponent<Component>();
    for (int64_t i = 0; i < state.range(0); ++i) host.Invoke([] {}, 1e6f);
    for (auto _ : state) {
        Coroutine h = host.Invoke([] {}, 1e6f);
        host.CancelInvoke(h);
        world.Step();
    }
}
BENCHMARK(BM_InvokeAmongPendingCalls)->Arg(16)->Arg(256)->Arg(4096)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
