// Costs of the systems framework: a save of a full player record into the on-disk settings store
// (the game saves many times a second), its JSON text alone, and one frame of a state of 50 systems.
#include "engine/content/ContentLoader.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/threads/MainThread.h"
#include "framework/RegisterFrameworkTypes.h"
#include "framework/core/Bootstrap.h"
#include "framework/core/GameState.h"
#include "framework/data/PlayerDataInstaller.h"
#include "framework/data/SaveExtension.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdlib.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A world whose content loader reads with the framework's classes.
struct FrameworkWorld {
    // Both sets of types go into the registry before the content loader is configured with it.
    FrameworkWorld() {
        Engine::RegisterEngineTypes(registry);
        Tavrin::RegisterFrameworkTypes(registry);
        Engine::MainThread::Record();
        Engine::ContentLoader::Of(world).Configure(registry, Engine::ContentLoader::DefaultContentRoot());
    }
    // Declared before the world, so it is destroyed after it: the loader configured with this
    // registry never outlasts it while the world is being torn down.
    Engine::TypeRegistry registry;
    Engine::World world;
};

// What a player of bank 3 carries: every slot list at 17 entries, a full stack, skins and boosts.
void FillLikeBank3(Tavrin::PlayerData& p, std::vector<std::unique_ptr<Engine::ScriptableObject>>& items) {
    p.CurrentBank = 3;
    p.ItemData = {1234567, 4200, 310, 75, 12};
    p.StorageData.assign(17, 40);
    p.StorageExtraLevels.assign(17, 3);
    p.UpgradeData.assign(17, 12);
    // The record gets bare pointers and `items` keeps the ownership, so `items` has to live as
    // long as the stack entries are read. Growth of the vector moves only the unique_ptrs, not the
    // objects they point to.
    for (int i = 0; i < 20; ++i) {
        items.push_back(std::make_unique<Engine::ScriptableObject>());
        p.StackData.emplace_back(items.back().get());
    }
    p.SkinsList.assign(8, Tavrin::SkinData{3, true});
    p.BoostsList.assign(6, Tavrin::BoostData{9});
    p.TutorialVersion = "1.4.2";
}

// Takes one wall-clock sample per iteration, in microseconds. The clock reads and the push_back
// also fall inside the benchmark's own loop, so its reported time is slightly above the samples.
std::vector<double> Timed(benchmark::State& state, const std::function<void()>& body) {
    std::vector<double> micros;
    // Room for 1,048,576 samples, so that the vector does not reallocate in the middle of a run of
    // ordinary length.
    micros.reserve(1 << 20);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    return micros;
}

// Takes its own copy because it sorts. With 1000 samples p50 is the element at index 500 and p99
// the one at index 990; for any non-empty vector both indices stay below the size.
void Percentiles(benchmark::State& state, std::vector<double> micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

} // namespace

static void BM_SaveGameFullRecord(benchmark::State& state) {
    // mkdtemp replaces the X characters in place, so the pattern must be a writable string and end
    // with them.
    std::string pattern = (fs::temp_directory_path() / "bankfloor-bench-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    {
        // The inner block ends before the folder is removed, so the world and this function's hold
        // on the store are gone by then.
        auto store = std::make_shared<Engine::SqliteSettingsStore>(dir / "prefs.db");
        Engine::PlayerPrefs::SetStore(store);
        FrameworkWorld fw;
        std::vector<std::unique_ptr<Engine::ScriptableObject>> items;
        Tavrin::PlayerDataInstaller* installer = nullptr;
        // The component is created inside the scene callback, and the pointer carries it out. The
        // code below relies on `data` being set once LoadScene has returned.
        fw.world.LoadScene("Bench", [&](Engine::Scene&) {
            installer = &Engine::GameObject::Create("Records").AddComponent<Tavrin::PlayerDataInstaller>();
        });
        FillLikeBank3(*installer->data, items);
        int i = 0;
        // The counter lives outside the lambda and goes on across iterations: the first save
        // replaces 1234567 with 1, the next writes 2.
        Percentiles(state, Timed(state, [&] {
                        // Every save changes the text, as the game's do.
                        installer->data->ItemData[0] = ++i;
                        Tavrin::Bootstrap::SaveGame();
                    }));
        // Read after the timed loop and before the store is detached, so it gives the size of the
        // last save without adding to the samples.
        state.counters["bytes"] = static_cast<double>(Engine::PlayerPrefs::GetString("saveKey").size());
        Tavrin::Bootstrap::ResetForTests();
        // PlayerPrefs is global, so it must let go of this run's store before the folder is
        // deleted and the next repetition sets another.
        Engine::PlayerPrefs::SetStore(nullptr);
    }
    fs::remove_all(dir);
}
// The library calls the function anew for each repetition and while it searches for an iteration
// count, so each call builds its own folder, store and world.
BENCHMARK(BM_SaveGameFullRecord)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The record stays the same in every iteration and no store is set up, so the gap to the save
// benchmark shows what lies beyond making the text.
static void BM_FullRecordJsonText(benchmark::State& state) {
    FrameworkWorld fw;
    std::vector<std::unique_ptr<Engine::ScriptableObject>> items;
    Tavrin::PlayerData record;
    FillLikeBank3(record, items);
    Percentiles(state, Timed(state, [&] { benchmark::DoNotOptimize(Tavrin::SaveExtension::Text(record)); }));
}
BENCHMARK(BM_FullRecordJsonText)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

namespace {
// A system whose own work is one increment, so the walk is what is measured.
class CountingSystem : public Tavrin::GameSystem, public Tavrin::IUpdating {
public:
    void OnUpdate() override { ++count; }
    int count = 0;
};
} // namespace

static void BM_FrameOfAStateWith50Systems(benchmark::State& state) {
    FrameworkWorld fw;
    std::vector<Tavrin::GameSystem*> systems;
    fw.world.LoadScene("Bench", [&](Engine::Scene&) {
        for (int i = 0; i < 50; ++i)
            systems.push_back(&Engine::GameObject::Create("System").AddComponent<CountingSystem>());
    });
    auto gameplay = std::make_shared<Tavrin::GameState>(Tavrin::EGamestate::Gameplay, false,
                                                        std::vector<Tavrin::EGamestate>{}, systems);
    gameplay->Activate();
    Engine::MainThread::Drain(); // the lists come back after the frame of activation
    // Only the state's update is timed, not a whole step of the world.
    for (auto _ : state)
        gameplay->RunUpdate();
    // The downcast holds because the loop above adds nothing but CountingSystem. Reading the count
    // keeps the increments observable to the optimizer.
    benchmark::DoNotOptimize(static_cast<CountingSystem*>(systems[0])->count);
    state.counters["systems"] = 50;
}
BENCHMARK(BM_FrameOfAStateWith50Systems)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
