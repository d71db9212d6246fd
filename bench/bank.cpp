// The bank loader: showing bank 2 with its navigation data (the rebinding of loaders, the mesh swap and
// the saves included), and the start-up restore of a full record by the four loading systems.
#include <benchmark/benchmark.h>

#include "bench/BankRun.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/PlayerData.h"
#include "game/core/LoadingSystems.h"
#include "game/progression/BankSystem.h"

namespace {

// Runs `measure` inside the shipped bank, a few frames after its start.
template <class F> void InBank(benchmark::State& state, F measure) {
    bench::RunBank(state, [&](Engine::World& world) {
        world.StepFrames(3);
        measure(world);
        bankfloor::RequestQuit();
    });
}

// Every slot of the record used: amounts, extra levels and levels.
void FillRecord(Tavrin::PlayerData& record) {
    record.StorageData.assign(41, 7);
    record.StorageExtraLevels.assign(41, 1);
    record.UpgradeData.assign(41, 3);
}

void BM_LoadBankTwo(benchmark::State& state) {
    InBank(state, [&](Engine::World&) {
        auto& bank = Tavrin::Bootstrap::GetSystem<BankSystem>();
        FillRecord(*Tavrin::GameSystemAccess::Player(bank));
        for (auto _ : state) {
            state.PauseTiming();
            bank.LoadBank(1);
            state.ResumeTiming();
            bank.LoadBank(2);
        }
    });
}
// One call each: the run is the life of a program (one type registry, one service core).
BENCHMARK(BM_LoadBankTwo)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_StartupRestoreOfAFullRecord(benchmark::State& state) {
    InBank(state, [&](Engine::World&) {
        auto& player = Tavrin::Bootstrap::GetSystem<LoadingPlayerSystem>();
        auto& storages = Tavrin::Bootstrap::GetSystem<LoadingStoragesSystem>();
        auto& upgrades = Tavrin::Bootstrap::GetSystem<LoadingUpgradesSystem>();
        auto& bank = Tavrin::Bootstrap::GetSystem<LoadingBankSystem>();
        auto& record = *Tavrin::GameSystemAccess::Player(bank);
        for (auto _ : state) {
            state.PauseTiming();
            FillRecord(record);
            record.CurrentBank = 1;
            state.ResumeTiming();
            player.OnInit();
            storages.OnInit();
            upgrades.OnInit();
            bank.OnInit();
        }
    });
}
BENCHMARK(BM_StartupRestoreOfAFullRecord)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
