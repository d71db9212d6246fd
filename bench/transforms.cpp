// World-space transform reads and writes under moving parents.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/threads/MainThread.h"

#include <vector>

namespace {

using namespace Engine;

// A carrier walking with 50 carried items that nobody reads this frame.
void BM_MovingParentWith50Children(benchmark::State& state) {
    MainThread::Record();
    World world;
    GameObject& parent = GameObject::Create("carrier");
    for (int i = 0; i < 50; ++i) {
        GameObject& child = GameObject::Create("item");
        child.transform().SetParent(&parent.transform(), false);
        child.transform().SetLocalPosition({0, 0.2f * static_cast<float>(i), 0});
    }
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        parent.transform().SetPosition({x, 0, 0});
    }
    benchmark::DoNotOptimize(parent.transform().position());
}
BENCHMARK(BM_MovingParentWith50Children);

// The same, and every child's world position read once per move.
void BM_MovingParentRead50Children(benchmark::State& state) {
    MainThread::Record();
    World world;
    GameObject& parent = GameObject::Create("carrier");
    std::vector<Transform*> children;
    for (int i = 0; i < 50; ++i) {
        GameObject& child = GameObject::Create("item");
        child.transform().SetParent(&parent.transform(), false);
        child.transform().SetLocalPosition({0, 0.2f * static_cast<float>(i), 0});
        children.push_back(&child.transform());
    }
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        parent.transform().SetPosition({x, 0, 0});
        for (Transform* t : children) benchmark::DoNotOptimize(t->position());
    }
}
BENCHMARK(BM_MovingParentRead50Children);

// A child 8 levels down, its root moved, then its position read twice (a label following a hand).
void BM_DeepChildReadTwiceAfterMove(benchmark::State& state) {
    MainThread::Record();
    World world;
    Transform* root = &GameObject::Create("root").transform();
    Transform* leaf = root;
    for (int i = 0; i < 8; ++i) {
        Transform* next = &GameObject::Create("node").transform();
        next->SetParent(leaf, false);
        next->SetLocalPosition({0, 1, 0});
        next->SetLocalEulerAngles({0, 10, 0});
        leaf = next;
    }
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        root->SetPosition({x, 0, 0});
        benchmark::DoNotOptimize(leaf->position());
        benchmark::DoNotOptimize(leaf->position());
    }
}
BENCHMARK(BM_DeepChildReadTwiceAfterMove);

// Reads of a deep child that nothing moves.
void BM_DeepChildReadUnchanged(benchmark::State& state) {
    MainThread::Record();
    World world;
    Transform* leaf = &GameObject::Create("root").transform();
    for (int i = 0; i < 8; ++i) {
        Transform* next = &GameObject::Create("node").transform();
        next->SetParent(leaf, false);
        next->SetLocalPosition({0, 1, 0});
        leaf = next;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(leaf->position());
        benchmark::DoNotOptimize(leaf->rotation());
    }
}
BENCHMARK(BM_DeepChildReadUnchanged);

} // namespace

BENCHMARK_MAIN();
