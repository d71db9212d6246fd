/*
 * Checks how remote configuration drives two systems: one sets the step by which tagged upgrades
 * grow, the other turns the levels of the visible upgrades into an extra item reward. Tests push
 * values through Remote, which also waits for both systems to read them, then look at the
 * upgrades' steps or at the reward in the game record. Growth steps lock after the first load that
 * is valid throughout, while the reward is recomputed after a delay in game time or at once when
 * upgrades are saved.
 */
#include "engine/core/Time.h"
#include "framework/data/GameData.h"
#include "game/progression/ProgressionSystem.h"
#include "game/progression/UpgradeComponent.h"
#include "game/progression/UpgradeFirebaseSystem.h"
#include "game/progression/UpgradeSystem.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::LogSeverity;

// The growth and progression systems in the Gameplay state (children 0 and 1, so the remote values
// are read 0 and 100 ms after each load), the station system that saves upgrades, and upgrades the
// tests add.
class GrowthAndRewardTest : public GameTests::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Build([&] {
            growth = &AddSystem<UpgradeFirebaseSystem>("UpgradeFirebaseSystem");
            // Each row holds a tag, a remote key and a scene value. The third repeats the CashSafe
            // tag on purpose: its 99 must lose to the 15 of the first row.
            growth->growthDatas = {{EGrowthTag::CashSafe, "CASH_GROWTH", 15},
                                   {EGrowthTag::GoldSafe, "GOLD_GROWTH", 4},
                                   {EGrowthTag::CashSafe, "CASH_AGAIN", 99},
                                   {EGrowthTag::SecuritiesSafe, "SECURITIES_GROWTH", 6}};
            progression = &AddSystem<ProgressionSystem>("ProgressionSystem");
            // Needed before the Player() call below, which reads through probe.
            probe = growth;
            AddSystem<UpgradeSystem>("UpgradeSystem");
            cash = &MakeUpgrade("Cash", EGrowthTag::CashSafe, 0);
            gold = &MakeUpgrade("Gold", EGrowthTag::GoldSafe, 1);
            securities = &MakeUpgrade("Securities", EGrowthTag::SecuritiesSafe, 2);
            plain = &MakeUpgrade("Plain", EGrowthTag::Default, 3);
            // A bank not shown yet.
            auto& bank = Engine::GameObject::Create("Bank2");
            later = &MakeUpgrade("LaterCash", EGrowthTag::CashSafe, 4);
            later->transform().SetParent(&bank.transform());
            // Switched off while the scene is still being built, so this upgrade is already hidden
            // when the systems start.
            bank.SetActive(false);
        });
        // One zero per save slot; the unique IDs 0 to 4 used above fall inside it.
        Player().UpgradeData.assign(17, 0);
        Engine::Time::SetTimeScale(1);
    }
    // The event is static and a test adds a handler that captures its own local by reference, so
    // the handler must not outlive the test.
    ~GrowthAndRewardTest() override { UpgradeComponent::OnUpgraded.Clear(); }

    // A step of 1 marks an upgrade that no growth row has touched, which is why the untagged and
    // hidden ones read 1 in the expected lists.
    static UpgradeComponent& MakeUpgrade(const std::string& name, EGrowthTag tag, int slot) {
        auto& u = Engine::GameObject::Create(name).AddComponent<UpgradeComponent>();
        u.valueGrowthTag = tag;
        u.valueProgression = 1;
        u.uniqueID = slot;
        return u;
    }
    static void SetLevel(UpgradeComponent& u, int level) {
        u.InitializeUpgrades();
        u.UpgradeToLevel(level, true);
    }
    // A remote load and the reads after it (the latest sibling waits 100 ms, real time).
    void Remote(Testkit::ScriptedRemoteConfig::Pairs values) {
        remoteConfig->Load(std::move(values));
        // 150 ms leaves 50 ms after the later of the two reads.
        world.RunFor(0.15);
    }
    // The expected lists follow this order: cash, gold, securities, plain, later.
    std::vector<float> Steps() const {
        return {cash->GetProgressionValue(), gold->GetProgressionValue(), securities->GetProgressionValue(),
                plain->GetProgressionValue(), later->GetProgressionValue()};
    }

    UpgradeFirebaseSystem* growth = nullptr;
    // Belongs to the scene. One test destroys its object, and the pointer must not be used after
    // that.
    ProgressionSystem* progression = nullptr;
    UpgradeComponent *cash = nullptr, *gold = nullptr, *securities = nullptr, *plain = nullptr, *later = nullptr;
};

TEST_F(GrowthAndRewardTest, GrowthRowsSetTheActiveUpgradesOnceFromRemoteAndThenHold) {
    using V = std::vector<float>;
    EXPECT_EQ(Steps(), (V{15, 4, 6, 1, 1})) << "scene values at start, for active tagged upgrades only";
    // This message was logged during SetUp, so it has to be checked before the log is cleared.
    EXPECT_TRUE(log.Contains("second growth row for the CashSafe tag")) << "the duplicate row is reported";

    int actions = 0, upgraded = 0;
    // One sum checks both count and flag: only a single call with the flag gives 1, since a call
    // without it adds 100 and a second call with it gives 2.
    cash->UpgradeAction.Add([&](UpgradeComponent*, bool skip) { actions += skip ? 1 : 100; });
    UpgradeComponent::OnUpgraded.Add([&](UpgradeComponent*) { ++upgraded; });

    // A negative value mid-list ends the pass: nothing more is read, nothing changes, nothing locks.
    log.Clear();
    // The valid 20 for cash is read before the bad gold value, yet cash stays at 15, so values are
    // applied only after the whole list has passed.
    Remote({{"CASH_GROWTH", "20"}, {"GOLD_GROWTH", "-3"}, {"SECURITIES_GROWTH", "8"}});
    EXPECT_EQ(Steps(), (V{15, 4, 6, 1, 1}));
    EXPECT_EQ(log.Count(LogSeverity::Error), 1);
    Remote({{"CASH_GROWTH", "21"}, {"GOLD_GROWTH", "x"}});
    EXPECT_EQ(Steps(), (V{15, 4, 6, 1, 1})) << "a value that does not parse does the same";

    // The first sound load: remote values where present, scene values elsewhere, all locked.
    log.Clear();
    // Cash takes 25 from its first row and ignores the 50 sent for the duplicate. Gold and
    // securities are absent from the load and fall back to 4 and 6.
    Remote({{"CASH_GROWTH", "25"}, {"CASH_AGAIN", "50"}});
    EXPECT_EQ(Steps(), (V{25, 4, 6, 1, 1}));
    EXPECT_TRUE(log.Contains("Changed growth data for CashSafe safe to 25"));
    // The handler was added before the two rejected loads, so a total of 1 also shows that they
    // raised nothing.
    EXPECT_EQ(actions, 1) << "UpgradeAction with the skip flag, once, for the locking pass";
    EXPECT_EQ(upgraded, 0) << "a growth change is no level change";

    // Locked: later loads change nothing; a bank shown later keeps its scene step.
    Remote({{"CASH_GROWTH", "30"}, {"GOLD_GROWTH", "9"}, {"SECURITIES_GROWTH", "7"}});
    EXPECT_EQ(Steps(), (V{25, 4, 6, 1, 1}));
    later->transform().parent()->gameObject().SetActive(true);
    world.RunFor(1);
    EXPECT_EQ(later->GetProgressionValue(), 1);
}

// The reward is an integer division of the summed levels: 10 + 8 + 5 = 23, so 10 required gives 2
// and 4 required gives 5.
TEST_F(GrowthAndRewardTest, TheExtraRewardIsTheVisibleLevelsPerRemoteLevelsRequired) {
    SetLevel(*cash, 10);
    SetLevel(*gold, 8);
    SetLevel(*securities, 5);
    SetLevel(*later, 7); // hidden: not counted
    struct Row {
        const char* what;
        Testkit::ScriptedRemoteConfig::Pairs values;
        int levelsRequired;
        int reward;
    };
    // Order matters: the last two rows expect the 4 and the reward figure left by the row before
    // them.
    const Row rows[] = {
        {"23 levels, 10 per unit", {{"SELL_PROGRESSION", "10"}}, 10, 2},
        {"0 gives nothing", {{"SELL_PROGRESSION", "0"}}, 0, 0},
        {"back to 4", {{"SELL_PROGRESSION", "4"}}, 4, 5},
        {"not a number: kept, not recomputed", {{"SELL_PROGRESSION", "abc"}}, 4, 5},
        {"absent: kept", {{"OTHER", "1"}}, 4, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // No computed reward is negative here, so a remaining -1 means that nothing was
        // recomputed.
        Game().ExtraItemReward = -1;
        Remote(row.values);
        EXPECT_EQ(progression->levelsRequired, row.levelsRequired);
        // Looks at the first pair only, so each row needs at least one pair.
        bool recomputes = row.values.front().second != "abc" && row.values.front().first == "SELL_PROGRESSION";
        // The progression system reads at 100 ms and waits 5 s, so the reward is due at about 5.1
        // s. Remote has used 0.15 s, which puts this check at 4.85 s and the next at 5.15 s.
        world.RunFor(4.7);
        EXPECT_EQ(Game().ExtraItemReward, -1) << "not before 5 s";
        world.RunFor(0.3);
        EXPECT_EQ(Game().ExtraItemReward, recomputes ? row.reward : -1);
    }
    EXPECT_TRUE(log.Contains("[PROGRESSION SYSTEM] Received data from Firebase, its: 4"));
    EXPECT_TRUE(log.Contains("Recalculating extra reward! Will reward extra: 5"));

    // The delay is game time: a paused game does not recompute.
    Game().ExtraItemReward = 5;
    Remote({{"SELL_PROGRESSION", "23"}});
    // The value was read during Remote, so the pause falls inside the 5 s delay. Once time runs
    // again, 23 / 23 gives 1.
    Engine::Time::SetTimeScale(0);
    world.RunFor(6);
    EXPECT_EQ(Game().ExtraItemReward, 5);
    Engine::Time::SetTimeScale(1);
    world.RunFor(5.1);
    EXPECT_EQ(Game().ExtraItemReward, 1);

    // Every upgrade save recomputes at once.
    cash->ProgressUpgrade(true);
    Tavrin::Bootstrap::GetSystem<UpgradeSystem>().SaveUpgrades();
    EXPECT_EQ(Game().ExtraItemReward, 1) << "24 / 23";
    // The save above gives 1, the same as before it, so it proves little alone. With 2 required,
    // 24 / 2 = 12 can only come from a new computation, and no frame runs in between.
    progression->levelsRequired = 2;
    Tavrin::Bootstrap::GetSystem<UpgradeSystem>().SaveUpgrades();
    EXPECT_EQ(Game().ExtraItemReward, 12);
}

TEST_F(GrowthAndRewardTest, ASaveAfterTheSystemWentRecomputesNothing) {
    // With 1 level required the reward equals the level sum, so a recomputation after the
    // destruction would show 5 instead of 3.
    progression->levelsRequired = 1;
    SetLevel(*cash, 3);
    Tavrin::Bootstrap::GetSystem<UpgradeSystem>().SaveUpgrades();
    ASSERT_EQ(Game().ExtraItemReward, 3);
    Engine::DestroyImmediate(progression->gameObject());
    EXPECT_EQ(ProgressionSystem::i, nullptr);
    SetLevel(*cash, 5);
    Tavrin::Bootstrap::GetSystem<UpgradeSystem>().SaveUpgrades();
    EXPECT_EQ(Game().ExtraItemReward, 3);
}

} // namespace
