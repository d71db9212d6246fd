/*
 * Restores saved records into a two-bank scene and checks what the loaders, the saves and the move
 * from one bank to the next make of them. Start stores a record, builds the scene and lets the
 * loaders read it; tests then compare Player(), the data in memory, with Stored(), the record a
 * restart would read. A move passes through Leaving, Idling while the banks are switched, Entering
 * and Idling again, and touches of the outside and inside points, which the tests raise
 * themselves, push it on. Members such as required1 and debugBank take effect at the next Start,
 * which also replaces the object pointers.
 */
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/data/PlayerDataInstaller.h"
#include "game/core/BigNumbersExtensions.h"
#include "game/core/ItemsSystem.h"
#include "game/core/LoadingSystems.h"
#include "game/core/PlayerComponent.h"
#include "game/core/StackComponent.h"
#include "game/core/StackSystem.h"
#include "game/core/StorageComponent.h"
#include "game/core/StorageSystem.h"
#include "game/progression/BankSystem.h"
#include "game/progression/UpgradeComponent.h"
#include "game/progression/UpgradeSystem.h"
#include "sdk/ads/SdkSystem.h"
#include "tests/game/CarrierFixture.h"
#include "tests/game/GameFixture.h"
#include "tests/sdk/ads/AdsFixture.h"
#include "tests/testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <optional>

namespace {

using GameTests::Carriers;

// A scene of two banks under the loaders: each bank has a safe (an upgrade and the storage it sizes),
// an exit with its label, an inside and an outside point and an arrival effect; bank 1 also holds the
// player's two marked upgrades. The list is entry 0 (bank 1 again), bank 1, bank 2. The record is
// stored before the scene starts, so the loaders restore it.
// Assets the scene refers to: a base of the fixture, so they outlive its world.
struct SceneAssets {
    Carriers carriers;
    Engine::NavMeshAsset walkable;
};

// SceneAssets must stay the first base: bases are destroyed in reverse order, so the fixture that
// follows it goes before the assets do.
class RestoreTest : protected SceneAssets, public GameTests::GameFixtureOn<AdsTests::AdsFixture> {
protected:
    // Plain pointers into the current scene; they own nothing and are filled again by MakeSafe on
    // every Start.
    struct Safe {
        UpgradeComponent* upgrade = nullptr;
        StorageComponent* storage = nullptr;
    };
    // The handles a test needs to reach one bank: its root to see whether it is shown, and its
    // points to raise touches with.
    struct BankObjects {
        Engine::GameObject* root = nullptr;
        Safe safe;
        PrestigeLabelUI* label = nullptr;
        Engine::GameObject* exit = nullptr;
        Engine::GameObject* inside = nullptr;
        Engine::GameObject* outside = nullptr;
        Engine::ParticleSystem* effect = nullptr;
    };

    ~RestoreTest() override {
        // These events are static, so handlers that capture a test's local variables would dangle
        // in the next test. The ones in this list share one type; those that pass an argument
        // differ in type and are cleared one by one below.
        for (auto* e : {&BankSystem::OnBankLoaded, &BankSystem::OnBankPrestige, &BankSystem::OnBankPrePrestige,
                        &BankSystem::OnPrestigeMoneyReached, &LoadingUpgradesSystem::OnUpgradesLoaded})
            e->Clear();
        BankSystem::OnBankPrestigeLevel.Clear();
        PlayerComponent::OnPointEnter.Clear();
        ItemsSystem::OnMoneyAdded.Clear();
        UpgradeComponent::OnUpgraded.Clear();
        // The preferences outlast the scene, so a record left here would be found by a later test.
        Engine::PlayerPrefs::DeleteAll();
    }

    // `extra` runs inside the scene's population, after the standard objects.
    void Start(const std::string& record, const std::function<void()>& extra = {}, bool withLoaders = true) {
        Engine::PlayerPrefs::SetString(Tavrin::PlayerDataInstaller::kSaveKey, record);
        Build([&] {
            probe = &AddSystem<SdkSystem>("SdkSystem");
            // Without the loaders no bank is loaded at the start, which is how a test reaches the
            // state before the first load.
            if (withLoaders) {
                playerLoader = &AddSystem<LoadingPlayerSystem>("LoadingPlayerSystem");
                storageLoader = &AddSystem<LoadingStoragesSystem>("LoadingStoragesSystem");
                upgradeLoader = &AddSystem<LoadingUpgradesSystem>("LoadingUpgradesSystem");
                bankLoader = &AddSystem<LoadingBankSystem>("LoadingBankSystem");
                // Copied from the fixture because the loader does not exist before Start; a test
                // sets `debugging` and `debugBank` beforehand.
                bankLoader->isDebugging = debugging;
                bankLoader->debugBankNum = debugBank;
            }
            stacks = &AddSystem<StackSystem>("StackSystem");
            storages = &AddSystem<StorageSystem>("StorageSystem");
            storages->gameObject().AddComponent<Engine::AudioSource>().playOnAwake = false;
            AddSystem<UpgradeSystem>("UpgradeSystem").gameObject().AddComponent<Engine::AudioSource>().playOnAwake = false;
            bank = &AddSystem<BankSystem>("BankSystem");
            MakePlayer();
            // Storage slot 2 and upgrade slot 5 fit the padded slot lists of 17 entries (0 to 16).
            // Bank 2's slots 20 and 21 lie beyond them.
            banks[1] = MakeBank("Bank1", 2, 5, true);
            banks[2] = MakeBank("Bank2", 20, 21, false);
            // Assigned as a whole rather than appended to, since the asset outlives the scene and
            // Start may run several times in a test.
            walkable.floors = {{{0, -0.5f, -2}, {24, 1, 30}}};
            // A bank number is the index in this list. Entries 0 and 1 share the same objects, so
            // loading number 0 also shows bank 1.
            bank->banksList = {Entry(banks[1], 0, ""), Entry(banks[1], required1, "BANK_1"), Entry(banks[2], required2, "BANK_2")};
            // Runs last so that it can change what was just built, such as clearing the bank list
            // or destroying a point.
            if (extra) extra();
        });
    }

    void MakePlayer() {
        auto& go = Engine::GameObject::Create("Player");
        // The object stays inactive while it is put together, so its components become active with
        // their fields set and the children in place.
        go.SetActive(false);
        go.transform().SetPosition({0, 0, -6});
        go.AddComponent<Engine::AudioSource>().playOnAwake = false;
        go.AddComponent<MoveComponent>().speed = 5;
        go.AddComponent<Engine::NavMeshAgent>().speed = 6;
        stack = &go.AddComponent<StackComponent>();
        stack->capacity = 6;
        playerComponent = &go.AddComponent<PlayerComponent>();
        Carriers::Child(go, "Hold").AddComponent<HoldpointComponent>();
        Carriers::Child(go, "Reaction").AddComponent<ReactionComponent>();
        Carriers::Child(go, "Model").AddComponent<Engine::Animator>().controller = Engine::Ref<Engine::AnimatorController>(&carriers.controller);
        go.SetActive(true);
    }

    // The value at level L is start - step + step × L. With start 8 and step 2, level 5 gives 8 -
    // 2 + 10 = 16.
    static UpgradeComponent& MakeUpgrade(Engine::GameObject& go, int slot, float start, float step, int maxLevel = 10) {
        auto& upgrade = go.AddComponent<UpgradeComponent>();
        upgrade.uniqueID = slot;
        upgrade.startingValue = start;
        upgrade.valueProgression = step;
        upgrade.maxLevel = maxLevel;
        upgrade.startingPrice = 100;
        upgrade.priceProgression = 1.5f;
        // The title comes from the object's name, so upgrades on differently named objects get
        // different titles unless a test sets the same one on purpose.
        upgrade.title = go.name();
        return upgrade;
    }

    // A safe of capacity 20 at level 0 and 5 more per level (extra levels count as levels).
    static Safe MakeSafe(Engine::GameObject& parent, const std::string& name, int storageSlot, int upgradeSlot) {
        auto& root = Carriers::Child(parent, name);
        Safe safe;
        // Start 25 with step 5 is what makes the 20 at level 0: 25 - 5 + 5 × 0.
        safe.upgrade = &MakeUpgrade(root, upgradeSlot, 25, 5);
        safe.storage = &Carriers::Child(root, "Storage").AddComponent<StorageComponent>();
        safe.storage->uniqueID = storageSlot;
        safe.storage->upgradeComponent = Engine::Ref<UpgradeComponent>(safe.upgrade);
        safe.storage->pathTransform = Engine::Ref<Engine::Transform>(&Carriers::Child(root, "Path").transform());
        return safe;
    }

    // Builds a trigger box with the tag that the exit, inside and outside points share; what sets
    // them apart is the component the caller adds.
    static Engine::GameObject& Point(Engine::GameObject& parent, const std::string& name, Engine::Vector3 at) {
        auto& go = Carriers::Child(parent, name);
        go.SetTag("EntrancePoint");
        go.transform().SetPosition(at);
        auto& box = go.AddComponent<Engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {1.2f, 2, 1.2f};
        return go;
    }

    BankObjects MakeBank(const std::string& name, int storageSlot, int upgradeSlot, bool withPlayerUpgrades) {
        BankObjects b;
        b.root = &Engine::GameObject::Create(name);
        // The root is left inactive on return. Showing a bank is the job of the bank load, so
        // ActiveBanks counts what that load did.
        b.root->SetActive(false);
        b.safe = MakeSafe(*b.root, name + "Safe", storageSlot, upgradeSlot);
        // Just bank 1 carries the marked upgrades, in slots 15 and 16. Slot 16 is the last one the
        // padded lists hold.
        if (withPlayerUpgrades) {
            auto& speed = Carriers::Child(*b.root, "PlayerSpeed");
            MakeUpgrade(speed, 15, 1, 1, 20);
            speed.AddComponent<PlayerSpeedComponent>();
            auto& capacity = Carriers::Child(*b.root, "PlayerCapacity");
            MakeUpgrade(capacity, 16, 8, 2, 15);
            capacity.AddComponent<PlayerCapacityComponent>();
        }
        b.exit = &Point(*b.root, "Exit", {0, 0, -9.6f});
        b.label = &b.exit->AddComponent<PrestigeLabelUI>();
        b.label->currencyText = Engine::Ref<Engine::Text>(&AddText(b.exit->transform(), "Count"));
        b.label->fillerImage = Engine::Ref<Engine::Image>(&Carriers::Child(*b.exit, "Fill").AddComponent<Engine::Image>());
        b.inside = &Point(*b.root, "Inside", {0, 0, -7.5f});
        b.inside->AddComponent<InsidePointComponent>();
        b.outside = &Point(*b.root, "Outside", {0, 0, -14});
        b.outside->AddComponent<OutsidePointComponent>();
        b.effect = &Carriers::Child(*b.root, "Effect").AddComponent<Engine::ParticleSystem>();
        b.effect->playOnAwake = false;
        b.root->AddComponent<BankComponent>().particleEffect = Engine::Ref<Engine::ParticleSystem>(b.effect);
        return b;
    }

    BankData Entry(const BankObjects& b, int required, const std::string& key) {
        BankData entry;
        entry.RequiredMoney = required;
        entry.BankConfig = key;
        entry.BankObject = Engine::Ref<Engine::GameObject>(b.root);
        // Both banks use the same walkable asset, so the floor is the same whichever bank is
        // loaded.
        entry.BankNavMeshData = Engine::Ref<Engine::NavMeshAsset>(&walkable);
        entry.BankPrestigeLabelUI = Engine::Ref<PrestigeLabelUI>(b.label);
        return entry;
    }

    // Reads the record from the preferences again, so a test sees what was really saved and not
    // what Player() holds in memory.
    static std::shared_ptr<Tavrin::PlayerData> Stored() { return Tavrin::PlayerDataInstaller::LoadRecord(); }

    // Creates an item tied to the definition at the given content path. The saved stack names its
    // items by that path, so a plain item would not do for the stack tests.
    ItemComponent& Carried(const std::string& definition) {
        auto* kind = &Engine::ContentLoader::Of(Engine::World::Current()).LoadAsset<ScriptableItem>(definition);
        ItemComponent& item = Carriers::Item(kind->ItemType, definition);
        item.scriptableItem = Engine::Ref<ScriptableItem>(kind);
        return item;
    }

    // Counts the roots that are switched on themselves. Index 0 of the array is never filled, so
    // the null check skips it, and bank 1 counts once although two list entries point to it.
    int ActiveBanks() const {
        int n = 0;
        for (const auto& b : banks)
            if (b.root && b.root->activeSelf()) ++n;
        return n;
    }

    // This and the next three members are inputs: a test changes them before Start, which copies
    // them into the loader and the bank list.
    bool debugging = false;
    int debugBank = 1;
    int required1 = 10000;
    int required2 = 50000;
    LoadingPlayerSystem* playerLoader = nullptr;
    LoadingStoragesSystem* storageLoader = nullptr;
    LoadingUpgradesSystem* upgradeLoader = nullptr;
    LoadingBankSystem* bankLoader = nullptr;
    StackSystem* stacks = nullptr;
    StorageSystem* storages = nullptr;
    BankSystem* bank = nullptr;
    PlayerComponent* playerComponent = nullptr;
    StackComponent* stack = nullptr;
    // Indexed by bank number, so banks[1] is bank 1; index 0 stays empty.
    BankObjects banks[3];
};

TEST_F(RestoreTest, TheSlotListsArePaddedToMaxSlotsPlusOneAndLongerListsKeepTheirValues) {
    struct Case {
        const char* record;
        size_t storages, extras, upgrades;
    };
    std::vector<int> longList(20, 0);
    // An absent, a short and an over-long set of lists. The first two are padded to 17 entries;
    // the third keeps its 20, 21 and 19.
    const Case cases[] = {
        {R"({})", 17, 17, 17},
        {R"({"StorageData":[3],"StorageExtraLevels":[],"UpgradeData":[1,2]})", 17, 17, 17},
        {R"({"StorageData":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,9],"StorageExtraLevels":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"UpgradeData":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,7]})",
         20, 21, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // A new capture for every case, so a size logged by an earlier case cannot satisfy the
        // check below.
        Testkit::LogCapture log;
        Start(c.record);
        ASSERT_EQ(Player().StorageData.size(), c.storages);
        ASSERT_EQ(Player().StorageExtraLevels.size(), c.extras);
        ASSERT_EQ(Player().UpgradeData.size(), c.upgrades);
        EXPECT_TRUE(log.Contains("Current upgrades size: " + std::to_string(c.upgrades)));
        // A storage size of 20 singles out the over-long case, whose last entries must survive;
        // the other branch picks the short one by its text.
        if (c.storages == 20) {
            EXPECT_EQ(Player().StorageData[19], 9);
            EXPECT_EQ(Player().UpgradeData[18], 7);
        } else if (std::string(c.record).find("[3]") != std::string::npos) {
            EXPECT_EQ(Player().StorageData[0], 3);
            EXPECT_EQ(Player().UpgradeData[1], 2);
            EXPECT_EQ(Player().StorageData[16], 0);
        }
    }
}

TEST_F(RestoreTest, TheStoredBankNumberIsReadAndStoredBackWithZeroOrBelowAsOne) {
    // With debugging on, the debug number replaces the stored one: stored 1 with debug 2 gives 2.
    // The lower bound applies to both sources, so stored -3 and debug -1 each end as 1.
    const struct {
        int stored;
        bool debug;
        int debugNum;
        int expected;
    } cases[] = {{0, false, 1, 1}, {-3, false, 1, 1}, {2, false, 1, 2}, {1, true, 2, 2}, {2, true, -1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.debug ? " debug " + std::to_string(c.debugNum) : ""));
        debugging = c.debug;
        debugBank = c.debugNum;
        Start(R"({"CurrentBank":)" + std::to_string(c.stored) + "}");
        // The corrected number must agree in memory, in the saved record and in the loader, or a
        // restart could show a different bank from this session.
        EXPECT_EQ(Player().CurrentBank, c.expected);
        EXPECT_EQ(Stored()->CurrentBank, c.expected);
        EXPECT_EQ(bankLoader->currentBank, c.expected);
        EXPECT_EQ(banks[c.expected].root->activeSelf(), true);
        EXPECT_EQ(ActiveBanks(), 1);
    }
}

TEST_F(RestoreTest, StoragesGetTheirExtraLevelsFirstAndKeepAnAmountAboveTheirCapacity) {
    // Slot 2: upgrade level 1 (slot 5) and 3 extra levels: 20 + 5 × 4 = 40, twice the base capacity.
    Start(R"({"StorageData":[0,0,40],"StorageExtraLevels":[0,0,3],"UpgradeData":[0,0,0,0,0,1]})");
    // The restored amount of 40 fits because the extra levels are in place first; against the base
    // capacity of 20 the storage would seem overfilled.
    StorageComponent& safe = *banks[1].safe.storage;
    EXPECT_EQ(safe.GetExtraLevels(), 3);
    EXPECT_EQ(safe.GetCapacity(), 40);
    EXPECT_EQ(safe.GetAmount(), 40);

    // An amount above the capacity of the moment stays (full) until a growth raises the capacity.
    Start(R"({"StorageData":[0,0,60,0],"StorageExtraLevels":[0,0,-4],"UpgradeData":[]})");
    StorageComponent& over = *banks[1].safe.storage;
    // The stored -4 extra levels read as 0; otherwise the capacity would drop below its base of
    // 20.
    EXPECT_EQ(over.GetExtraLevels(), 0);
    EXPECT_EQ(over.GetCapacity(), 20);
    EXPECT_EQ(over.GetAmount(), 60);
    EXPECT_TRUE(over.IsFull());
    // Nine levels give 20 + 5 × 9 = 65, the first step above the 60 held; eight would give exactly
    // 60 and leave the storage full.
    for (int i = 0; i < 9; ++i) banks[1].safe.upgrade->ProgressUpgrade(true);
    EXPECT_EQ(over.GetCapacity(), 65);
    EXPECT_EQ(over.GetAmount(), 60);
    world.RunFor(1.1); // the pause after an upgrade
    EXPECT_FALSE(over.IsFull());

    // A negative amount reads as 0, a huge extra level saturates the capacity.
    Start(R"({"StorageData":[0,0,-7],"StorageExtraLevels":[0,0,2147483647]})");
    EXPECT_EQ(banks[1].safe.storage->GetAmount(), 0);
    EXPECT_EQ(banks[1].safe.storage->GetCapacity(), INT_MAX);
}

TEST_F(RestoreTest, SharedAndUnusableSlotsAreReportedAndLeftOutWhileTheOthersAreRestored) {
    // Declared out here because the lambda fills them while the scene is built, and the checks
    // need them after Start has returned.
    Safe second, high, negative;
    UpgradeComponent* earlier = nullptr;
    UpgradeComponent* later = nullptr;
    UpgradeComponent* titled = nullptr;
    Testkit::LogCapture log;
    // Both lists in the record reach past slot 17, so slots 17 and 18 are refused for their
    // numbers and not because an entry is absent.
    Start(R"({"StorageData":[0,0,7,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"UpgradeData":[0,0,0,0,0,2,0,3,0,0,0,0,0,0,0,0,0,0,0,0,0]})", [&] {
        Engine::GameObject& root = *banks[1].root;
        second = MakeSafe(root, "SecondOnSlot2", 2, 7); // storage shares slot 2; upgrade on slot 7
        earlier = second.upgrade;
        later = &MakeUpgrade(Carriers::Child(root, "LaterOnSlot7"), 7, 1, 1);
        high = MakeSafe(root, "High", 17, 18);
        negative = MakeSafe(root, "Negative", -1, -2);
        // Two upgrades offered to the game data under one title compete for the same key in
        // UpgradablesData.
        for (UpgradeComponent* u : {banks[1].safe.upgrade, later}) {
            u->addToGamedata = true;
            u->title = "Cash";
        }
        titled = banks[1].safe.upgrade;
    });
    // The first storage keeps slot 2; the later upgrade takes slot 7.
    EXPECT_EQ(banks[1].safe.storage->GetAmount(), 7);
    // The left-out storage starts empty instead of receiving a second copy of the 7 in the shared
    // slot.
    EXPECT_EQ(second.storage->GetAmount(), 0);
    EXPECT_EQ(later->GetRealLevel(), 3);
    EXPECT_EQ(earlier->GetRealLevel(), 0);
    EXPECT_EQ(banks[1].safe.upgrade->GetRealLevel(), 2);
    EXPECT_EQ(high.upgrade->GetRealLevel(), 0);
    EXPECT_TRUE(log.Contains("shares slot 2"));
    EXPECT_TRUE(log.Contains("shares slot 7"));
    EXPECT_TRUE(log.Contains("has slot 17"));
    EXPECT_TRUE(log.Contains("has slot -1"));
    // Two titles "Cash": the first registered stays.
    ASSERT_TRUE(Game().UpgradablesData.count("Cash"));
    EXPECT_EQ(Game().UpgradablesData.at("Cash").Get(), titled);
    EXPECT_TRUE(log.Contains("the first is kept"));

    // The saves keep the restored values in the shared slots and write nothing for the others.
    second.storage->RestoreAmount(5);
    high.storage->RestoreAmount(4);
    earlier->ProgressUpgrade(true);
    storages->SaveStorages();
    Tavrin::Bootstrap::GetSystem<UpgradeSystem>().SaveUpgrades();
    auto stored = Stored();
    EXPECT_EQ(stored->StorageData[2], 7);
    EXPECT_EQ(stored->StorageData[17], 0);
    EXPECT_EQ(stored->UpgradeData[7], 3);
    EXPECT_EQ(stored->UpgradeData[18], 0);
}

TEST_F(RestoreTest, UpgradesLoadedIsRaisedAfterEveryLoadAndThePlayersUpgradesAreBound) {
    int loaded = 0;
    // Added before Start, since the first raise already happens while the loaders start.
    LoadingUpgradesSystem::OnUpgradesLoaded.Add([&] { ++loaded; });
    Start(R"({"UpgradeData":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,5]})");
    // Once at the upgrade loader's start and once in the bank load.
    EXPECT_EQ(loaded, 2);
    // The player's binding to its upgrades takes effect over the next frames, so the capacity is
    // read after two of them.
    world.StepFrames(2);
    // Capacity 8 - 2 + 2 × 5 = 16 from the marked capacity upgrade.
    EXPECT_EQ(stack->GetCapacity(), 16);
}

TEST_F(RestoreTest, TheCarriedStackIsWrittenBottomFirstOnEveryChangeAndNeverRestored) {
    Start("{}");
    // Lets the start settle, so that saves made by it fall before the baseline taken next.
    world.RunFor(1.1);
    const int before = saves;
    ASSERT_TRUE(stack->AddToStack(&Carried("Items/1_Cash"), false));
    ASSERT_TRUE(stack->AddToStack(&Carried("Items/2_Gold"), false));
    world.StepFrames(2);
    ASSERT_EQ(Player().StackData.size(), 2u);
    EXPECT_EQ(Player().StackData[0]->assetPath(), "Items/1_Cash");
    EXPECT_EQ(Player().StackData[1]->assetPath(), "Items/2_Gold");
    // At least one save for each added item; other systems may save as well, hence no exact count.
    EXPECT_GE(saves, before + 2);
    // Written into the stored record (which is never read back into the stack).
    const std::string stored = Engine::PlayerPrefs::GetString(Tavrin::PlayerDataInstaller::kSaveKey);
    ASSERT_NE(stored.find("Items/1_Cash"), std::string::npos);
    // The position in the text shows the order: the item added first, at the bottom, is written
    // first.
    EXPECT_LT(stored.find("Items/1_Cash"), stored.find("Items/2_Gold"));

    // Restarts from the very record that names both items; the stack must still come up empty.
    Start(Engine::PlayerPrefs::GetString(Tavrin::PlayerDataInstaller::kSaveKey));
    world.StepFrames(2);
    EXPECT_EQ(stack->GetCount(), 0);
}

TEST_F(RestoreTest, ResetDataEmptiesItsListAndSavesButKeepsTheExtraLevels) {
    Start(R"({"StorageData":[4,4],"StorageExtraLevels":[1,2],"UpgradeData":[3]})");
    const int before = saves;
    storageLoader->ResetData();
    upgradeLoader->ResetData();
    // One save for each of the two resets.
    EXPECT_EQ(saves, before + 2);
    auto stored = Stored();
    EXPECT_TRUE(stored->StorageData.empty());
    EXPECT_TRUE(stored->UpgradeData.empty());
    // The storage loader empties the amounts but not the extra levels, so slot 1 still holds its
    // 2.
    ASSERT_GE(stored->StorageExtraLevels.size(), 2u);
    EXPECT_EQ(stored->StorageExtraLevels[1], 2);
}

using BankTest = RestoreTest;

TEST_F(BankTest, ThePrestigeCountGrowsUpToTheRequirementAndReportsEveryGainThatReachesIt) {
    struct Case {
        const char* name;
        int required;
        int start;
        std::vector<int> gains;
        std::vector<int> counts;
        int reached;
    };
    // In the first case 9500 + 800 is cut to 10000 and reported, and the further 50 changes
    // nothing but is reported again, hence 2. A requirement of 0 counts no money at all, so 40
    // stays 40. In the last, 2000000000 + 1000000000 exceeds the int range and must stop at
    // INT_MAX instead of wrapping.
    const Case cases[] = {
        {"10 000 required", 10000, 9500, {800, 50}, {10000, 10000}, 2},
        {"below", 10000, 0, {300}, {300}, 0},
        {"nothing required", 0, 40, {500}, {40}, 0},
        {"near the 32-bit limit", INT_MAX, 2000000000, {1000000000}, {INT_MAX}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        required1 = c.required;
        Start(R"({"CurrentBank":1,"CurrentPrestigeMoney":)" + std::to_string(c.start) + "}");
        int reached = 0;
        BankSystem::OnPrestigeMoneyReached.Add([&] { ++reached; });
        for (size_t i = 0; i < c.gains.size(); ++i) {
            // Raises the money event instead of calling the bank, so the subscription is tested
            // along with the sum.
            ItemsSystem::OnMoneyAdded.Raise(c.gains[i]);
            EXPECT_EQ(Player().CurrentPrestigeMoney, c.counts[i]);
        }
        EXPECT_EQ(reached, c.reached);
        // A requirement of zero or below allows the move whatever the count.
        EXPECT_EQ(bank->CanPrestige(), c.required <= 0 || c.counts.back() >= c.required);
        // The handler refers to `reached`, which ends with this pass of the loop, so it must be
        // gone before the next case.
        BankSystem::OnPrestigeMoneyReached.Clear();
    }
    // Before the first bank load nothing counts.
    Start(R"({"CurrentPrestigeMoney":5})", {}, false);
    bank->ProgressPrestige(100);
    EXPECT_EQ(Player().CurrentPrestigeMoney, 5);
    EXPECT_FALSE(bank->CanPrestige());
}

TEST_F(BankTest, TheLabelShowsTheCountAgainstTheRequirementWithABoundedFill) {
    // A requirement of zero or below shows a full bar, which also avoids dividing by zero.
    // Otherwise the fill is count / required held between 0 and 1: -5 of 10 gives 0 and 15 of 10
    // gives 1.
    const struct {
        int count, required;
        float fill;
    } fills[] = {{0, 0, 1}, {5, -3, 1}, {-5, 10, 0}, {15, 10, 1}, {5, 10, 0.5f}, {INT_MAX, INT_MAX, 1}};
    for (const auto& f : fills) EXPECT_FLOAT_EQ(PrestigeLabelUI::FillFor(f.count, f.required), f.fill) << f.count << "/" << f.required;

    Start(R"({"CurrentBank":1,"CurrentPrestigeMoney":2500})");
    PrestigeLabelUI& label = *banks[1].label;
    // Formats with the game's own conversion, so the checks do not depend on how large numbers are
    // abbreviated.
    auto money = [](int v) { return BigNumbersExtensions::ConvertToBigNumberString(static_cast<float>(v)); };
    // The bank load forced it.
    EXPECT_EQ(label.currencyText->text(), money(2500) + "/" + money(10000));
    EXPECT_FLOAT_EQ(label.fillerImage->fillAmount(), 0.25f);
    // Without the force flag the label runs up to its target over time: not there after 0.1
    // seconds, exact after 0.9.
    label.UpdateInformation(5000, 10000, false);
    world.RunFor(0.1);
    EXPECT_NE(label.currencyText->text(), money(5000) + "/" + money(10000));
    world.RunFor(0.8);
    EXPECT_EQ(label.currencyText->text(), money(5000) + "/" + money(10000));
    EXPECT_FLOAT_EQ(label.fillerImage->fillAmount(), 0.5f);
    // A completed label ignores further updates, even a forced one, so its running amount stays at
    // 5000.
    label.isComplete = true;
    label.UpdateInformation(10000, 10000, true);
    EXPECT_EQ(label.smoothAmount, 5000);
}

TEST_F(BankTest, TouchesStartTheMoveOnlyAtTheExitWithTheCountReachedAndOnlyOnce) {
    // One short of the required 10000, so the touch at the exit must be refused; the other two
    // points do nothing while the player is idle.
    Start(R"({"CurrentBank":1,"CurrentPrestigeMoney":9999})");
    auto touch = [](Engine::GameObject* go) { PlayerComponent::OnPointEnter.Raise(go); };
    touch(banks[1].exit);
    touch(banks[1].inside);
    touch(banks[1].outside);
    EXPECT_EQ(bank->GetPlayerState(), EPlayerState::Idling);
    EXPECT_FALSE(Game().IsInteracting);

    // Brings the count to exactly 10000, which is enough.
    bank->ProgressPrestige(1);
    touch(banks[1].exit);
    EXPECT_EQ(bank->GetPlayerState(), EPlayerState::Leaving);
    EXPECT_TRUE(Game().IsInteracting);
    // New clients are put off for 600 seconds, far longer than a move takes; the end of the move
    // sets the delay back to 0.
    EXPECT_NEAR(Game().NextClientDelay, Engine::Time::time() + 600, 0.01);
    EXPECT_TRUE(playerComponent->GetNavMeshAgent()->enabled());
    int prePrestige = 0;
    BankSystem::OnBankPrePrestige.Add([&] { ++prePrestige; });
    // The touch outside ends the walk and begins the switch. The state is Idling again at once
    // although the move is still under way, which is why repeated touches need their own guard.
    touch(banks[1].outside);
    EXPECT_EQ(bank->GetPlayerState(), EPlayerState::Idling);
    // During the switch's run in Idling the exit answers no more.
    touch(banks[1].exit);
    touch(banks[1].outside);
    world.RunFor(2.5);
    // A second run of the switch would raise this event again and move the bank number on to 3.
    EXPECT_EQ(prePrestige, 1);
    EXPECT_EQ(Player().CurrentBank, 2);
    EXPECT_EQ(bank->GetPlayerState(), EPlayerState::Entering);
}

// Walks the move's leg to `point` and touches it once the player stands there (or the walk gave up).
void WalkAndTouch(Testkit::TestWorld& world, PlayerComponent& player, BankSystem& bank, Engine::GameObject& point, EPlayerState during) {
    // Stops within 0.5 units of the point (0.25 is the squared distance), ignoring height, or as
    // soon as the state changes. The limit of 25 seconds exceeds the 20 after which a stuck player
    // is placed on the point.
    world.RunUntil(
        [&] {
            Engine::Vector3 d = player.transform().position() - point.transform().position();
            return bank.GetPlayerState() != during || d.x * d.x + d.z * d.z < 0.25f;
        },
        25);
    PlayerComponent::OnPointEnter.Raise(&point);
}

TEST_F(BankTest, TheWholeMoveFromBankOneShowsBankTwoWithAZeroCountAndAnEmptyStack) {
    Start(R"({"CurrentBank":1,"CurrentPrestigeMoney":10000,"ItemData":[777,3,0,0,0]})");
    Testkit::LogCapture log;
    std::vector<std::string> order;
    BankSystem::OnBankPrePrestige.Add([&] { order.push_back("pre"); });
    BankSystem::OnBankLoaded.Add([&] { order.push_back("loaded"); });
    BankSystem::OnBankPrestige.Add([&] { order.push_back("prestige"); });
    BankSystem::OnBankPrestigeLevel.Add([&](int level) { order.push_back("level " + std::to_string(level)); });
    // Something must be on the stack before the move, or the later check for an empty stack would
    // prove nothing.
    ASSERT_TRUE(stack->AddToStack(&Carried("Items/1_Cash"), false));
    // A copy taken before the move, to show at the end that the item balances came through it
    // unchanged.
    const std::vector<int> balances = Player().ItemData;

    PlayerComponent::OnPointEnter.Raise(banks[1].exit);
    WalkAndTouch(world, *playerComponent, *bank, *banks[1].outside, EPlayerState::Leaving);
    EXPECT_TRUE(Game().IsInteracting);
    world.RunFor(1.5);
    // The old bank's end is announced before the new one loads, and the level follows last.
    // Handlers receive 3, while the log and the analytics event report 4.
    EXPECT_EQ(order, (std::vector<std::string>{"pre", "loaded", "prestige", "level 3"}));
    EXPECT_EQ(Player().CurrentBank, 2);
    EXPECT_EQ(Player().CurrentPrestigeMoney, 0);
    EXPECT_EQ(stack->GetCount(), 0);
    EXPECT_TRUE(banks[2].root->activeSelf());
    EXPECT_FALSE(banks[1].root->activeSelf());
    EXPECT_TRUE(banks[2].effect->isPlaying());
    auto money = [](int v) { return BigNumbersExtensions::ConvertToBigNumberString(static_cast<float>(v)); };
    EXPECT_EQ(banks[2].label->currencyText->text(), money(0) + "/" + money(50000));
    EXPECT_TRUE(log.Contains("[EVENT] Bank level upgraded to 4!"));
    std::vector<std::string> levels;
    for (const auto& e : analytics.Events())
        if (e.name == "bank_upgrade") levels.push_back(e["level"]);
    EXPECT_EQ(levels, std::vector<std::string>{"4"});
    EXPECT_TRUE(log.Contains("Loading bank Bank2!"));

    // The bank has already changed, but the player stays locked and clients stay away until the
    // walk inside is over.
    world.RunFor(1);
    ASSERT_EQ(bank->GetPlayerState(), EPlayerState::Entering);
    EXPECT_TRUE(Game().IsInteracting);
    EXPECT_GT(Game().NextClientDelay, Engine::Time::time());
    WalkAndTouch(world, *playerComponent, *bank, *banks[2].inside, EPlayerState::Entering);
    EXPECT_EQ(bank->GetPlayerState(), EPlayerState::Idling);
    EXPECT_FALSE(Game().IsInteracting);
    EXPECT_EQ(Game().NextClientDelay, 0);
    EXPECT_FALSE(playerComponent->GetNavMeshAgent()->enabled());
    EXPECT_EQ(Player().ItemData, balances);
    // No such message means that the player walked both legs and was not placed by the time limit.
    EXPECT_FALSE(log.Contains("has not reached"));

    // A restart from the stored record shows bank 2.
    Start(Engine::PlayerPrefs::GetString(Tavrin::PlayerDataInstaller::kSaveKey));
    EXPECT_EQ(Player().CurrentBank, 2);
    EXPECT_TRUE(banks[2].root->activeSelf());
    EXPECT_EQ(ActiveBanks(), 1);
}

TEST_F(BankTest, EveryStoredRecordOfTheMoveHoldsTheOldBankWithItsCountOrTheNewBankWithZero) {
    Start(R"({"CurrentBank":1,"CurrentPrestigeMoney":10000})");
    PlayerComponent::OnPointEnter.Raise(banks[1].exit);
    // A set, because hundreds of frames yield just a few distinct pairs of bank and count.
    std::set<std::pair<int, int>> seen;
    // Reads the saved record after every single frame, so a state saved for just one frame is
    // noticed too. The 2400 frames keep a move that hangs from looping forever.
    for (int frame = 0; frame < 60 * 40 && (bank->IsMoving() || frame == 0); ++frame) {
        world.StepFrames(1);
        auto stored = Stored();
        seen.insert({stored->CurrentBank, stored->CurrentPrestigeMoney});
        if (bank->GetPlayerState() == EPlayerState::Leaving || bank->GetPlayerState() == EPlayerState::Entering) {
            // Each leg has its own target: the old bank's outside point on the way out, the new
            // bank's inside point on the way in.
            Engine::GameObject& point = bank->GetPlayerState() == EPlayerState::Leaving ? *banks[1].outside : *banks[2].inside;
            Engine::Vector3 d = playerComponent->transform().position() - point.transform().position();
            if (d.x * d.x + d.z * d.z < 0.25f) PlayerComponent::OnPointEnter.Raise(&point);
        }
    }
    EXPECT_FALSE(bank->IsMoving());
    for (const auto& [bankNum, count] : seen) {
        SCOPED_TRACE(std::to_string(bankNum) + " with " + std::to_string(count));
        // Bank 2 with 10000 would hand over progress it did not earn, and bank 1 with 0 would lose
        // what was collected. Stopping the game at any frame must leave neither.
        EXPECT_TRUE((bankNum == 1 && count == 10000) || (bankNum == 2 && count == 0));
    }
    // Without this the loop above would also pass if the move had never been saved.
    EXPECT_TRUE(seen.count({2, 0}));
    // A restart from the new bank's record and from the old one.
    for (const auto& [bankNum, count] : seen) {
        Start(R"({"CurrentBank":)" + std::to_string(bankNum) + R"(,"CurrentPrestigeMoney":)" + std::to_string(count) + "}");
        EXPECT_TRUE(banks[bankNum].root->activeSelf());
        // Bank 1 returns with 10000 of 10000 and can move again; bank 2 returns with 0 of 50000
        // and cannot.
        EXPECT_EQ(bank->CanPrestige(), bankNum == 1);
    }
}

TEST_F(BankTest, AMoveFromTheLastEntryLoadsItAgainAndEveryLoadShowsOneBank) {
    Start(R"({"CurrentBank":2,"CurrentPrestigeMoney":50000,"StorageData":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,6]})", [&] {
        // A scene whose default shows both banks.
        banks[1].root->SetActive(true);
        banks[2].root->SetActive(true);
    });
    EXPECT_EQ(ActiveBanks(), 1);
    EXPECT_TRUE(banks[2].root->activeSelf());
    // A number past the end, such as 5, is kept as the current bank while one existing bank is
    // shown; a negative one becomes 1. Unlike the stored number read at the start, 0 stays 0 here.
    for (int n : {0, 1, 2, 5, -4, 1}) {
        bank->LoadBank(n);
        EXPECT_EQ(ActiveBanks(), 1) << n;
        EXPECT_EQ(Player().CurrentBank, n < 0 ? 1 : n);
    }
    bank->LoadBank(2);
    // Starts the walk out without a touch at the exit.
    bank->LeaveBankButton();
    WalkAndTouch(world, *playerComponent, *bank, *banks[2].outside, EPlayerState::Leaving);
    world.RunFor(2.5);
    // The bank number keeps counting past the list, whose last index is 2, while the last bank is
    // shown again.
    EXPECT_EQ(Player().CurrentBank, 3);
    EXPECT_TRUE(banks[2].root->activeSelf());
    EXPECT_EQ(banks[2].safe.storage->GetAmount(), 0); // the storage saved before the switch (no slot data here) reloads
    EXPECT_EQ(Player().CurrentPrestigeMoney, 0);
}

TEST_F(BankTest, AStuckWalkPlacesThePlayerOnItsPointAfterTwentySecondsAndTheMoveGoesOn) {
    Start(R"({"CurrentBank":1,"CurrentPrestigeMoney":10000})");
    Testkit::LogCapture log;
    // Without a mesh nothing walks.
    Engine::NavMesh::RemoveAllNavMeshData();
    PlayerComponent::OnPointEnter.Raise(banks[1].exit);
    // One second short of the limit, so the player must still be waiting to get out.
    world.RunFor(19);
    EXPECT_EQ(bank->GetPlayerState(), EPlayerState::Leaving);
    world.RunFor(1.5);
    EXPECT_TRUE(log.Contains("has not reached Outside"));
    Engine::Vector3 at = playerComponent->transform().position();
    // The outside point lies at z -14 and the player began at -6, so without a mesh this position
    // can come from the placement alone.
    EXPECT_NEAR(at.z, -14, 0.01);
    world.RunFor(2.5);
    EXPECT_EQ(Player().CurrentBank, 2);
    // Bank 2's mesh is in now: the walk-in either arrives or is placed.
    ASSERT_TRUE(world.RunUntil([&] { return !bank->IsMoving(); }, 25));
    EXPECT_FALSE(Game().IsInteracting);
}

TEST_F(BankTest, AnEmptyBankListChangesNothingAndTheListIsCheckedAtStart) {
    Testkit::LogCapture log;
    Start(R"({"CurrentBank":1})", [&] {
        bank->banksList.clear();
    });
    EXPECT_TRUE(log.Contains("the bank list is empty"));
    // The bank roots were created inactive and no entry was there to show one.
    EXPECT_EQ(ActiveBanks(), 0);
    // Drops the first start's messages, so the checks below see those of the second.
    log.Clear();
    Start(R"({"CurrentBank":1})", [&] {
        bank->banksList[2].BankPrestigeLabelUI = Engine::Ref<PrestigeLabelUI>();
        // Removed at once rather than at the end of the frame, so the point is already gone when
        // the list is checked.
        Engine::World::Current().DestroyImmediate(*banks[2].inside);
    });
    EXPECT_TRUE(log.Contains("Bank list entry 2 (Bank2) has no exit label"));
    EXPECT_TRUE(log.Contains("Bank list entry 2 (Bank2) needs exactly one inside point"));
    // A load of the entry without a label shows it all the same.
    bank->LoadBank(2);
    EXPECT_TRUE(banks[2].root->activeSelf());
}

TEST_F(BankTest, RemoteRequirementsApplyInListOrderUntilAValueThatDoesNotParse) {
    Start(R"({"CurrentBank":1,"CurrentPrestigeMoney":6000})");
    Testkit::LogCapture log;
    // "5000" is applied to entry 1 before "12.5", which is not a whole number, stops the pass at
    // entry 2 and leaves its 50000.
    remoteConfig->Load({{"BANK_1", "5000"}, {"BANK_2", "12.5"}});
    world.RunFor(2);
    EXPECT_EQ(bank->GetBanksList()[1].RequiredMoney, 5000);
    EXPECT_EQ(bank->GetBanksList()[2].RequiredMoney, 50000);
    EXPECT_TRUE(log.Contains("Fetched Bank1 transition money: 5000$"));
    auto money = [](int v) { return BigNumbersExtensions::ConvertToBigNumberString(static_cast<float>(v)); };
    // The label follows the new requirement at once. The count of 6000 now lies above it and is
    // not cut down to 5000.
    EXPECT_EQ(banks[1].label->currencyText->text(), money(6000) + "/" + money(5000));
    // A bad value ends the pass: the entry after it keeps its requirement too.
    remoteConfig->Load({{"BANK_1", "abc"}, {"BANK_2", "9000"}});
    world.RunFor(2);
    EXPECT_EQ(bank->GetBanksList()[1].RequiredMoney, 5000);
    EXPECT_EQ(bank->GetBanksList()[2].RequiredMoney, 50000);
    // The move is possible at the next touch.
    PlayerComponent::OnPointEnter.Raise(banks[1].exit);
    EXPECT_EQ(bank->GetPlayerState(), EPlayerState::Leaving);
}

} // namespace
