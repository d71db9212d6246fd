// World-space transform reads and writes under moving parents.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/threads/MainThread.h"

#include <vector>

namespace {

using namespace Engine;

// A carrier with 50 carried items stacked on it.
std::vector<Transform*> Carry(Transform& carrier) {
    std::vector<Transform*> items;
    for (int i = 0; i < 50; ++i) {
        Transform& item = GameObject::Create("item").transform();
        item.SetParent(&carrier, false);
        item.SetLocalPosition({0, 0.2f * static_cast<float>(i), 0});
        items.push_back(&item);
    }
    return items;
}

// A chain of 8 transforms below `root`, each turned a little; returns the deepest.
Transform& Chain(Transform& root) {
    Transform* leaf = &root;
    for (int i = 0; i < 8; ++i) {
        Transform* next = &GameObject::Create("node").transform();
        next->SetParent(leaf, false);
        next->SetLocalPosition({0, 1, 0});
        next->SetLocalEulerAngles({0, 10, 0});
        leaf = next;
    }
    return *leaf;
}

// The carrier walks; nobody reads the items this frame.
void BM_MovingParentWith50Children(benchmark::State& state) {
    MainThread::Record();
    World world;
    Transform& carrier = GameObject::Create("carrier").transform();
    Carry(carrier);
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        carrier.SetPosition({x, 0, 0});
    }
    benchmark::DoNotOptimize(carrier.position());
}
BENCHMARK(BM_MovingParentWith50Children);

// The same, and every item's world position read once per step.
void BM_MovingParentRead50Children(benchmark::State& state) {
    MainThread::Record();
    World world;
    Transform& carrier = GameObject::Create("carrier").transform();
    const std::vector<Transform*> items = Carry(carrier);
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        carrier.SetPosition({x, 0, 0});
        for (Transform* t : items)
            benchmark::DoNotOptimize(t->position());
    }
}
BENCHMARK(BM_MovingParentRead50Children);

// The root of a deep chain moved, then the deepest position read twice (a label following a hand).
void BM_DeepChildReadTwiceAfterMove(benchmark::State& state) {
    MainThread::Record();
    World world;
    Transform& root = GameObject::Create("root").transform();
    Transform& leaf = Chain(root);
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        root.SetPosition({x, 0, 0});
        benchmark::DoNotOptimize(leaf.position());
        benchmark::DoNotOptimize(leaf.position());
    }
}
BENCHMARK(BM_DeepChildReadTwiceAfterMove);

// Reads of a deep child that nothing moves.
void BM_DeepChildReadUnchanged(benchmark::State& state) {
    MainThread::Record();
    World world;
    Transform& leaf = Chain(GameObject::Create("root").transform());
    for (auto _ : state) {
        benchmark::DoNotOptimize(leaf.position());
        benchmark::DoNotOptimize(leaf.rotation());
    }
}
BENCHMARK(BM_DeepChildReadUnchanged);

} // namespace

BENCHMARK_MAIN();
