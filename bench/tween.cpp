/*
 * Measures the cost of advancing a fixed set of tweens, first all of one kind and then a mixture
 * of five. Both benchmarks share one routine, which builds a world, starts the tweens, steps the
 * world two frames and then times only the tween engine's own update.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace Engine;

constexpr int kTweens = 500;

// One tween pass (the frame's tween update) over 500 running tweens on separate transforms; the
// tweens loop endlessly so the count stays the same.
void RunPass(benchmark::State& state, bool mixed) {
    World world;
    std::vector<Transform*> transforms;
    transforms.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i)
        transforms.push_back(&GameObject::Create("t").transform());
    float sink = 0;
    for (int i = 0; i < kTweens; ++i) {
        Transform& t = *transforms[static_cast<size_t>(i)];
        Tween tween;
        // A mixed run cycles through the five kinds, so 500 tweens give 100 of each; tween 7, for
        // instance, has 7 % 5 = 2 and rotates. An unmixed run takes case 0 throughout.
        switch (mixed ? i % 5 : 0) {
        case 0:
            tween = Tweens::LocalMove(t, {1, 2, 3}, 1);
            break;
        case 1:
            tween = Tweens::Scale(t, 2, 1);
            break;
        case 2:
            tween = Tweens::LocalRotate(t, {0, 90, 0}, 1);
            break;
        case 3:
            tween = Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 1, 8, 1);
            break;
        default:
            tween = Tweens::Value(0, 1, 1, [&sink](float v) { sink += v; });
            break;
        }
        tween.SetLoops(-1, LoopType::Yoyo);
    }
    world.StepFrames(2); // every tween started
    TweenEngine& engine = Tweens::Module();
    // The pass is called directly instead of through world.Step(), which keeps the rest of a frame
    // out of the measured time.
    for (auto _ : state)
        engine.AfterUpdate();
    state.counters["tweens"] = static_cast<double>(engine.ActiveCount());
    benchmark::DoNotOptimize(sink);
}

void BM_TweenPass500LocalMoves(benchmark::State& state) {
    RunPass(state, false);
}
BENCHMARK(BM_TweenPass500LocalMoves)->Unit(benchmark::kMicrosecond);

void BM_TweenPass500Mixed(benchmark::State& state) {
    RunPass(state, true);
}
BENCHMARK(BM_TweenPass500Mixed)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
