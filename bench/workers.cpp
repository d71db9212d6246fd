// One frame of the first bank with both workers hired and at work: the carrier carrying full loads
// (its queue's customers' items, topped up whenever it stands empty) to the safes and back, the
// production worker on its circuit between the printers and the safe.
#include <benchmark/benchmark.h>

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
#include "game/core/WorkerComponent.h"
#include "game/progression/UpgradeComponent.h"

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
        bankfloor::RequestQuit();
    });
}
// One call: the run is the life of a program (one type registry, one service core).
BENCHMARK(BM_FrameOfTheFirstBankWithBothWorkers)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
