// One frame of the first bank during an unsafe robbery: thieves at the safes, bandits at their stands,
// the player and the hired workers held as hostages, and the customers who were queuing running
// for the exit, and the autopilot looking and deciding. A robbery that ends is followed at once by the
// next one (outside the measured time).
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/AutopilotBrain.h"
#include "app/Program.h"
#include "app/SceneProbe.h"
#include "bench/BankRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "game/bank/BanditComponent.h"
#include "game/bank/ClientComponent.h"
#include "game/bank/HostageComponent.h"
#include "game/bank/RobberySystem.h"
#include "game/bank/ThiefComponent.h"
#include "game/bank/VictimComponent.h"
#include "game/core/ItemsSystem.h"
#include "game/core/WorkerComponent.h"
#include "game/progression/UpgradeComponent.h"

namespace {

Tavrin::GameData& Game() {
    return *Tavrin::GameSystemAccess::Game(Tavrin::Bootstrap::GetSystem<RobberySystem>());
}
Tavrin::PlayerData& Player() {
    return *Tavrin::GameSystemAccess::Player(Tavrin::Bootstrap::GetSystem<RobberySystem>());
}

void StartRobbery() {
    Game().SafetyLevel = 1;
    if (ItemsSystem::i) ItemsSystem::i->AddItem(ItemType::Salary, 100000);
    Tavrin::Bootstrap::GetSystem<RobberySystem>().ButtonStartRobbery();
}

void BM_FrameOfTheFirstBankDuringARobbery(benchmark::State& state) {
    bench::RunBank(state, [&state](Engine::World& world) {
        world.StepFrames(3);
        Player().TutorialStage = 5;
        // Both workers hired, and a minute of customers before the raid.
        for (auto* carrier : Engine::FindObjectsOfType<WorkerComponent>(true))
            if (carrier->upgradeComponent) carrier->upgradeComponent->ProgressUpgrade(true);
        for (auto* producer : Engine::FindObjectsOfType<ProductionWorkerComponent>(true))
            if (producer->upgradeComponent) producer->upgradeComponent->ProgressUpgrade(true);
        Game().NextRobberyDelay = 1e9f;
        for (int frame = 0; frame < 60 * 60; ++frame) world.Step();
        const size_t customers = ClientComponent::Hashset.size();
        StartRobbery();
        if (!Game().IsRobberyInProgress) {
            state.SkipWithError("the robbery did not start");
            return;
        }
        // Into the robbery: the hostages are taken at 2 s, the customers run from 3.4 s.
        for (int frame = 0; frame < 60 * 4; ++frame) world.Step();
        int hostages = 0;
        for (HostageComponent* h : Engine::FindObjectsOfType<HostageComponent>())
            if (h->IsHostage()) ++hostages;
        state.counters["customers_before"] = static_cast<double>(customers);
        state.counters["thieves"] = static_cast<double>(ThiefComponent::Hashset.size());
        state.counters["bandits"] = static_cast<double>(BanditComponent::Hashset.size() - ThiefComponent::Hashset.size());
        state.counters["hostages"] = hostages;
        state.counters["victims"] = static_cast<double>(VictimComponent::Hashset.size());
        int robberies = 1;
        // The autopilot looks and decides every frame as in a run; its touches are left out, so that
        // the robbery is not ended by its police call.
        bankfloor::SceneProbe probe(world, Engine::TypeRegistry::Default());
        bankfloor::AutopilotBrain brain;
        std::chrono::steady_clock::duration autopilot{};
        for (auto _ : state) {
            if (!Game().IsRobberyInProgress) {
                state.PauseTiming();
                StartRobbery();
                ++robberies;
                state.ResumeTiming();
            }
            const auto before = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(brain.Decide(probe.Look()));
            autopilot += std::chrono::steady_clock::now() - before;
            world.Step();
        }
        state.counters["robberies"] = robberies;
        state.counters["autopilot_us"] =
            std::chrono::duration<double, std::micro>(autopilot).count() / static_cast<double>(state.iterations());
        bankfloor::RequestQuit();
    });
}
// One call: the run is the life of a program (one type registry, one service core).
BENCHMARK(BM_FrameOfTheFirstBankDuringARobbery)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
