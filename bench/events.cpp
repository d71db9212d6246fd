/*
 * Times adding, removing and raising handlers on Engine::Event, and dispatching on Engine::Signal.
 * The benchmarks vary one thing at a time, such as the kind of handler or the number of threads,
 * and keep to ten handlers so that their times compare. Handlers add to a counter, which the
 * single-threaded raises hand to DoNotOptimize so that the work isn't optimised away.
 */
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/signals/Signal.h"

#include <benchmark/benchmark.h>

namespace {

struct Plain {
    int hits = 0;
    void On(int v) { hits += v; }
};
struct Owned : Engine::Object {
    int hits = 0;
    void On(int v) { hits += v; }
};

constexpr int kHandlers = 10;

void BM_RaiseEmpty(benchmark::State& state) {
    Engine::Event<int> ev;
    for (auto _ : state)
        ev.Raise(1);
}
BENCHMARK(BM_RaiseEmpty);

void BM_Raise10Members(benchmark::State& state) {
    Plain owners[kHandlers];
    Engine::Event<int> ev;
    for (auto& o : owners)
        ev.Add(&o, &Plain::On);
    for (auto _ : state)
        ev.Raise(1);
    benchmark::DoNotOptimize(owners[0].hits);
}
BENCHMARK(BM_Raise10Members);

// Owners that are engine objects add a liveness check per handler.
void BM_Raise10ObjectMembers(benchmark::State& state) {
    Owned owners[kHandlers];
    Engine::Event<int> ev;
    for (auto& o : owners)
        ev.Add(&o, &Owned::On);
    for (auto _ : state)
        ev.Raise(1);
    benchmark::DoNotOptimize(owners[0].hits);
}
BENCHMARK(BM_Raise10ObjectMembers);

void BM_Raise10Lambdas(benchmark::State& state) {
    int hits = 0;
    Engine::Event<int> ev;
    for (int i = 0; i < kHandlers; ++i)
        ev.Add([&hits](int v) { hits += v; });
    for (auto _ : state)
        ev.Raise(1);
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raise10Lambdas);

// Several threads raising the same event: the snapshot's reference count is the shared write.
void BM_Raise10MembersContended(benchmark::State& state) {
    // Static, so that all four threads, and repeated calls of the function, use the same event and
    // owners.
    static Plain owners[kHandlers];
    static Engine::Event<int> ev;
    // One thread fills the event, clearing what an earlier call left. The library holds the
    // threads at the loop's start until all have arrived, so none raises before the event is
    // filled.
    if (state.thread_index() == 0) {
        ev.Clear();
        for (auto& o : owners)
            ev.Add(&o, &Plain::On);
    }
    for (auto _ : state)
        ev.Raise(0);
}
BENCHMARK(BM_Raise10MembersContended)->Threads(4);

void BM_AddRemoveMember(benchmark::State& state) {
    Plain owners[kHandlers];
    Engine::Event<int> ev;
    for (auto& o : owners)
        ev.Add(&o, &Plain::On);
    Plain extra;
    // Each round takes the list from ten handlers to eleven and back, so its size doesn't drift.
    for (auto _ : state) {
        ev.Add(&extra, &Plain::On);
        ev.Remove(&extra, &Plain::On);
    }
}
BENCHMARK(BM_AddRemoveMember);

void BM_Dispatch10Listeners(benchmark::State& state) {
    struct Ping {
        int v;
    };
    int hits = 0;
    Engine::Signal<Ping> signal;
    // The second argument cycles through 0, 1 and 2, which gives groups of four, three and three
    // listeners.
    for (int i = 0; i < kHandlers; ++i)
        signal.AddListener([&hits](const Ping& p) { hits += p.v; }, i % 3);
    for (auto _ : state)
        signal.Dispatch({1});
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Dispatch10Listeners);

} // namespace

BENCHMARK_MAIN();
