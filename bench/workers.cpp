// One frame of the first bank with both workers hired and at work: the carrier carrying full loads
// (its queue's customers' items, topped up whenever it stands empty) to the safes and back, the
// production worker on its circuit between the printers and the safe. Then one frame of each bank
// with the autopilot playing: the first with both workers and its customers up to the queues'
// places, the second as the move leaves it.
#include <benchmark/benchmark.h>

#include "app/Autopilot.h"
#include "app/Program.h"
#include "bench/BankRun.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAsset.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/PlayerData.h"
#include "game/core/ItemsSystem.h"
#include "game/core/StorageComponent.h"
#include "game/core/StorageSystem.h"
#include "game/bank/ClientComponent.h"
#include "game/bank/ClientsSystem.h"
#include "game/bank/QueueSystem.h"
#include "game/core/WorkerComponent.h"
#include "game/progression/BankSystem.h"
#include "game/progression/UpgradeComponent.h"
#include "engine/reflection/TypeRegistry.h"

#include <chrono>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The carrier gets a full load of cash whenever it stands empty at its post.
void Refill(WorkerComponent& carrier, StorageComponent& safe) {
    StackComponent& stack = *carrier.GetStack();
    if (stack.GetCount() > 0 || carrier.GetNavAgent()->hasPath()) return;
    for (int n = stack.GetCount(); n < stack.GetCapacity(); ++n)
        stack.AddToStack(ItemsSystem::i->CreateItem(*safe.GetItemData(), stack.transform()), false);
    safe.SetAmount(0);
}

// Microseconds a frame over `frames` frames, the autopilot's look and touch before each included;
// the autopilot's share in `pilotShare`.
double FrameMicroseconds(Engine::World& world, bankfloor::Autopilot& pilot, int frames, double* pilotShare = nullptr) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    Clock::duration pilotTime{};
    for (int frame = 0; frame < frames; ++frame) {
        const auto before = Clock::now();
        pilot.BeforeFrame();
        pilotTime += Clock::now() - before;
        world.Step();
    }
    if (pilotShare) *pilotShare = std::chrono::duration<double, std::micro>(pilotTime).count() / frames;
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / frames;
}

// Then the autopilot plays on: the first bank with its customers up to every place of the queues
// (coming every half second), the second as the move leaves it.
void AutopilotFrames(benchmark::State& state, Engine::World& world) {
    auto* clients = Engine::FindObjectOfType<ClientsSystem>();
    auto* banks = Engine::FindObjectOfType<BankSystem>();
    if (!clients || !banks) {
        state.SkipWithError("the scene has no customers or banks");
        return;
    }
    clients->minCapacity = clients->curCapacity = QueueSystem::QueueCapacity;
    clients->newClientCooldown = 0.5f;
    bankfloor::Autopilot pilot(world, Engine::TypeRegistry::Default());
    constexpr int kFrames = 3000;
    FrameMicroseconds(world, pilot, 60 * 60);
    state.counters["bank1_customers"] = static_cast<double>(ClientComponent::Hashset.size());
    double share = 0;
    state.counters["bank1_frame_us"] = FrameMicroseconds(world, pilot, kFrames, &share);
    state.counters["bank1_pilot_us"] = share;
    banks->LoadBank(2);
    FrameMicroseconds(world, pilot, 60 * 30);
    state.counters["bank2_frame_us"] = FrameMicroseconds(world, pilot, kFrames, &share);
    state.counters["bank2_pilot_us"] = share;
}

void BM_FrameOfTheFirstBankWithBothWorkers(benchmark::State& state) {
    bench::RunBank(state, [&state](Engine::World& world) {
        world.StepFrames(3);
        // The restore at start has levelled the upgrades and added the bank's navigation data.
        auto* carrier = Engine::FindObjectOfType<WorkerComponent>(true);
        auto* producer = Engine::FindObjectOfType<ProductionWorkerComponent>(true);
        StorageComponent* safe = nullptr;
        for (StorageComponent* s : StorageComponent::Hashset)
            if (s->GetItemType() == ItemType::Cash) safe = s;
        if (!carrier || !producer || !safe) {
            state.SkipWithError("the scene has no workers or no cash safe");
            return;
        }
        carrier->upgradeComponent->ProgressUpgrade(true);
        producer->upgradeComponent->ProgressUpgrade(true);
        Engine::Ref<WorkerComponent> carrierRef(*carrier);
        Engine::Ref<StorageComponent> safeRef(*safe);
        for (int frame = 0; frame < 60 * 30; ++frame) {
            if (carrierRef && safeRef) Refill(*carrierRef, *safeRef);
            world.Step();
        }
        // Full loads the carrier set out with while measured, whoever filled its stack: the customers
        // of its queue keep handing items over, so it is rarely empty at its post for the top-up.
        int loads = 0;
        const Engine::EventToken filled = WorkerComponent::WorkerStackFilled.Add([&](WorkerComponent* worker) {
            if (worker == carrierRef.Get()) ++loads;
        });
        for (auto _ : state) {
            state.PauseTiming();
            if (carrierRef && safeRef) Refill(*carrierRef, *safeRef);
            state.ResumeTiming();
            world.Step();
        }
        WorkerComponent::WorkerStackFilled.Remove(filled);
        state.counters["carrier_loads"] = loads;
        AutopilotFrames(state, world);
        bankfloor::RequestQuit();
    });
}
// One call: the run is the life of a program (one type registry, one service core).
BENCHMARK(BM_FrameOfTheFirstBankWithBothWorkers)->Iterations(3000)->Unit(benchmark::kMicrosecond);



} // namespace

BENCHMARK_MAIN();
