// JSON of public fields on a player record of about 3 KB: 32 fields, lists of numbers, of records and
// of asset references. Goal: written in under 10 us, read in under 20 us.
#include "engine/content/ContentLoader.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/reflection/JsonFields.h"
#include "engine/threads/MainThread.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace Engine;

// The asset type that the record's StackData points to. Its registered name has to equal the
// "type" written in the asset files.
class Item : public ScriptableObject {
public:
    int price = 0;
};

struct Skin {
    int AdsWatched = 0;
    bool IsUnlocked = false;
};

struct Boost {
    int Activations = 0;
};

// Member names are also the JSON names, because FIELD turns each into text. A new member needs its
// own FIELD line in Fixture to be registered.
struct Player {
    bool SoundEnabled = true, MusicEnabled = true, HapticsEnabled = true;
    int CurrentBank = 0, CurrentSkin = 0, ClientCapacity = 0, CurrentTutorial = 0, CurrentPrestigeMoney = 0;
    int ExtraSafety = 1, BonusRoomFreeUses = 1, InterstitialsType = 0;
    bool IsReviewCompleted = false, IsFirstLaunchDone = false, IsPausedWithoutInternet = false;
    bool IsNoAdsEnabled = false, IsNoRvsEnabled = false, IsFreeVipsEnabled = false, IsNoSecurityDrops = false;
    bool IsNoMoreRobberyCameraChange = false;
    int TutorialStage = 0;
    bool TutorialCompleted = false;
    std::string TutorialVersion;
    int missionIndex = 0, missionCount = 0;
    std::string NextCollectionTime;
    // Begins with five zeros, so the fresh record in the read benchmark already holds five entries
    // when the JSON is read over it.
    std::vector<int> ItemData{0, 0, 0, 0, 0};
    std::vector<int> StorageData, StorageExtraLevels, UpgradeData;
    std::vector<Ref<Item>> StackData;
    std::vector<Skin> SkinsList;
    std::vector<Boost> BoostsList;
};

// The registry is declared before the world, so it is still alive when the world goes. Setup runs
// in a fixed order: types, asset files, world and loader, and then the record, whose references
// need the loader.
struct Fixture {
    TypeRegistry registry;
    std::filesystem::path root;
    std::unique_ptr<World> world;
    Player player;
    JsonFieldsOptions options;

    Fixture() {
        MainThread::Record();
        RegisterEngineTypes(registry);
        registry.Class<Item>("Bench.Item").Base<ScriptableObject>().Field("price", &Item::price);
        registry.Class<Skin>("Bench.SkinData")
            .Field("AdsWatched", &Skin::AdsWatched)
            .Field("IsUnlocked", &Skin::IsUnlocked);
        registry.Class<Boost>("Bench.BoostData").Field("Activations", &Boost::Activations);
        auto c = registry.Class<Player>("Bench.PlayerData");
// FIELD(missionIndex) expands to c.Field("missionIndex", &Player::missionIndex), so name and
// member can't drift apart.
#define FIELD(name) c.Field(#name, &Player::name)
        FIELD(SoundEnabled); FIELD(MusicEnabled); FIELD(HapticsEnabled); FIELD(CurrentBank); FIELD(CurrentSkin);
        FIELD(ClientCapacity); FIELD(CurrentTutorial); FIELD(CurrentPrestigeMoney); FIELD(ExtraSafety);
        FIELD(BonusRoomFreeUses); FIELD(InterstitialsType); FIELD(IsReviewCompleted); FIELD(IsFirstLaunchDone);
        FIELD(IsPausedWithoutInternet); FIELD(IsNoAdsEnabled); FIELD(IsNoRvsEnabled); FIELD(IsFreeVipsEnabled);
        FIELD(IsNoSecurityDrops); FIELD(IsNoMoreRobberyCameraChange); FIELD(TutorialStage);
        FIELD(TutorialCompleted); FIELD(TutorialVersion); FIELD(missionIndex); FIELD(missionCount);
        FIELD(NextCollectionTime); FIELD(ItemData); FIELD(StorageData); FIELD(StorageExtraLevels);
        FIELD(UpgradeData); FIELD(StackData); FIELD(SkinsList); FIELD(BoostsList);
#undef FIELD

        // The process id keeps two runs at the same time out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("bench-field-json-" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "assets/items");
        const char* names[] = {"Money", "Gold", "Cheque"};
        for (const char* name : names)
            std::ofstream(root / "assets/items" / (std::string(name) + ".json"))
                << R"({"type": "Bench.Item", "fields": {"price": 5}})";
        world = std::make_unique<World>();
        // Has to come before the LoadAsset calls below, which look for their files under this
        // root.
        ContentLoader::Of(*world).Configure(registry, root);

        player.CurrentBank = 3;
        player.ClientCapacity = 14;
        player.CurrentPrestigeMoney = 125000;
        player.TutorialStage = 42;
        player.TutorialCompleted = true;
        player.TutorialVersion = "1.4.2";
        player.NextCollectionTime = "-8584477312345678901";
        player.ItemData = {1234567, 80, 3, 0, 12};
        // Seventeen entries per list: StorageData runs from 0 to 592 in steps of 37, the extra
        // levels repeat 0 to 3, and UpgradeData is (i * 3) % 11, so i = 4 gives 1.
        for (int i = 0; i < 17; ++i) {
            player.StorageData.push_back(i * 37);
            player.StorageExtraLevels.push_back(i % 4);
            player.UpgradeData.push_back(i * 3 % 11);
        }
        // Fifty references to only three assets: Money and Gold come 17 times each, Cheque 16
        // times. The path leaves out the assets folder and the extension, so "items/Gold" stands
        // for assets/items/Gold.json.
        for (int i = 0; i < 50; ++i)
            player.StackData.emplace_back(ContentLoader::Of(*world).LoadAsset<Item>(
                "items/" + std::string(names[i % 3])));
        // AdsWatched cycles through 0 to 4, and every third skin, starting with the first, is
        // unlocked: 11 of 32.
        for (int i = 0; i < 32; ++i)
            player.SkinsList.push_back({i % 5, i % 3 == 0});
        for (int i = 0; i < 8; ++i)
            player.BoostsList.push_back({i * 2});
        // Points into this object, so a copied or moved Fixture would still refer to the old
        // registry. Shared keeps one in place.
        options.registry = &registry;
    }
    // The world and its loader go first, and then the files they were given.
    ~Fixture() {
        world.reset();
        std::filesystem::remove_all(root);
    }
};

// Built on the first call, before that benchmark's loop, and then used by both benchmarks, so
// neither time includes the setup.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_WritePlayerRecord(benchmark::State& state) {
    Fixture& f = Shared();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = ToJsonText(f.player, f.options);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WritePlayerRecord)->Unit(benchmark::kMicrosecond);

void BM_ReadPlayerRecord(benchmark::State& state) {
    Fixture& f = Shared();
    // Written once outside the loop, so only reading is timed.
    const std::string text = ToJsonText(f.player, f.options);
    for (auto _ : state) {
        // A new record each round keeps earlier results out of the lists. Its construction and
        // destruction are part of the measured time.
        Player back;
        JsonReadResult result = FromJsonOverwrite(text, back, f.options);
        if (!result.ok()) state.SkipWithError("the record did not read back");
        benchmark::DoNotOptimize(back);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadPlayerRecord)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
