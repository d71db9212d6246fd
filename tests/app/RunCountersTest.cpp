/*
 * Checks the figures a run reports, from the text of its lines back to the events they are counted
 * from. The first test hands made-up totals and states to the line formatters. The next ones
 * create a RunCounters in a test world and then raise the game's and the adverts' events by hand,
 * so the counters must exist before the first raise. The robbery tests need no world: they feed
 * RobberyWatch one frame after another and look at the RobberyEnd that Observe returns when the
 * robbery is over.
 */
#include "app/RunCounters.h"

#include "game/bank/ClientComponent.h"
#include "app/RobberyWatch.h"
#include "game/bank/RobberySystem.h"
#include "game/core/ItemComponent.h"
#include "game/core/PlayerComponent.h"
#include "game/core/StackComponent.h"
#include "game/core/StorageComponent.h"
#include "game/core/WorkerComponent.h"
#include "game/progression/UpgradeComponent.h"
#include "sdk/ads/ZVSDK.h"
#include "tests/testkit/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using bankfloor::RunCounters;
using bankfloor::RunTotals;
using Press = bankfloor::AutopilotBrain::Press;
using Quarlo::VarozIrivez::ZVSDK;

// Compares whole lines, so a changed word, order or rounding fails here.
TEST(RunCountersTest, TheLinesHoldTheirFiguresInTheirOrder) {
    RunTotals t;
    t.items = 310;
    t.upgradesMoney = 5;
    t.upgradesAdvert = 1;
    t.offers = 1;
    t.rewardedShown = 2;
    t.rewardedGranted = 2;
    t.interstitials = 0;
    t.servedByPlayer = 30;
    t.servedByWorkers = 12;
    t.leftAngry = 1;
    t.robbery = {.repelled = 2, .police = 1, .lost = 3, .taken = 640, .heldAfter = 0};
    bankfloor::RunState state{1, 5, 7, 1, 1200, 8000, 1};
    // The +64 is an argument of its own, not taken from the totals. The game time keeps one
    // decimal (293.44 gives 293.4) and the frame rate none (47999.6 gives 48000). With no worker
    // deposits recorded, the deposits figure is a plain 0.
    EXPECT_EQ(bankfloor::MinuteLine(5, 293.44, 1240, t, 64, state, 47999.6),
              "min 5 game 293.4 money 1240 items 310 +64 upgrades 5+1 offers 1 rewarded 2/2/0 interstitials 0 served "
              "30/12 angry 1 workers 1 customers 5/7 over 0 deposits 0 bank 1 prestige 1200/8000 safety 1 robberies "
              "2/1/3 taken 640 fps 48000");
    // One figure for each worker, joined by a slash in the order of the vector: 40/22.
    t.workerItems = {40, 22};
    t.framesOverCapacity = 2;
    state.workers = 2;
    EXPECT_NE(bankfloor::MinuteLine(6, 350, 0, t, 0, state, 1).find(" workers 2 customers 5/7 over 2 deposits 40/22 "),
              std::string::npos);
    t.rewardedFailed = 3;
    t.interstitials = 4;
    // 593.25 is exact in binary, so the tie goes to the even digit and prints 593.2, while 48.06
    // rounds up to 48.1.
    EXPECT_EQ(bankfloor::SummaryLine(10, 593.25, 5200, t, 51234.4, 48.06),
              "total min 10 game 593.2 money 5200 items 310 upgrades 5+1 offers 1 rewarded 2/2/3 interstitials 4 served "
              "30/12 angry 1 robberies 2/1/3 taken 640 held after 0 fps 51234 peak memory 48.1 MB");
    bankfloor::RobberyEnd end{3, 9.5, 531.24, 1, bankfloor::RobberyEnd::How::Police, 14.21, 0, false};
    EXPECT_EQ(bankfloor::RobberyLine(end), "robbery 3 min 9.50 game 531.2 safety 1 police after 14.2 s taken 0 player free");
    // Slots are given out of order and come out ascending, 20 before 21 and 22. A storage shows
    // its amount and extra levels (35+1), an upgrade only its level.
    EXPECT_EQ(bankfloor::StartLine(2, {{21, 0, 0}, {20, 35, 1}}, {{22, 3, 0}, {20, 1, 0}}),
              "start bank 2 storages 20:35+1 21:0+0 upgrades 20:1 22:3");
    EXPECT_EQ(bankfloor::BankLine(2, 17.25, 1003.4, 488, 488), "entered bank 2 min 17.25 game 1003.4 money 488 (before the move 488)");
}

// A customer who leaves emptied was served by the grabber nearest to it; one who leaves with items
// left angry. Each worker's deposits are counted apart, in the order they first deposited.
TEST(RunCountersTest, CustomersCountByHowTheyLeaveAndWorkersByTheirDeposits) {
    Testkit::TestWorld world;
    auto& player = world.Create("Player");
    player.AddComponent<PlayerComponent>();
    auto& carrier = world.Create("Carrier");
    // The player stays where it was created, so along x the halfway point is 5: customers leaving
    // at 1 and 2 are the player's, the one at 9 is the carrier's. The producer, also left
    // unplaced, stands where the player does, yet those customers must still count for the player.
    carrier.transform().SetPosition({10, 0, 0});
    auto& carrierStack = carrier.AddComponent<StackComponent>();
    auto& carrierBody = carrier.AddComponent<WorkerComponent>();
    auto& producer = world.Create("Producer");
    auto& producerStack = producer.AddComponent<StackComponent>();
    producer.AddComponent<ProductionWorkerComponent>();
    // Created only once the player and both workers are in the world, and before the first
    // customer leaves.
    RunCounters counters;
    auto leave = [&](Engine::Vector3 at, int items) {
        auto& go = world.Create("Customer");
        go.transform().SetPosition(at);
        auto& stack = go.AddComponent<StackComponent>();
        // Room for the three items of the angry customer.
        stack.capacity = 4;
        for (int i = 0; i < items; ++i) stack.AddToStack(&world.Create("Item").AddComponent<ItemComponent>(), false);
        ClientComponent::OnQueueLeaving.Raise(&go.AddComponent<ClientComponent>());
    };
    leave({1, 0, 0}, 0);
    leave({9, 0, 0}, 0);
    leave({2, 0, 0}, 0);
    leave({8, 0, 0}, 3);
    EXPECT_EQ(counters.totals().servedByPlayer, 2);
    EXPECT_EQ(counters.totals().servedByWorkers, 1);
    EXPECT_EQ(counters.totals().leftAngry, 1);
    // Raises the deposit event directly, without moving items. The producer comes first and so
    // takes index 0 with one deposit; the carrier's two land at index 1.
    for (StackComponent* stack : {&producerStack, &carrierStack, &carrierStack}) stack->OnStackDeposit.Raise(stack);
    EXPECT_EQ(counters.totals().workerItems, (std::vector<int>{1, 2}));
    EXPECT_EQ(RunCounters::State().workers, 2);
    carrierBody.gameObject().SetActive(false);
    EXPECT_EQ(RunCounters::State().workers, 1) << "a worker not at work is not counted";
}

// A level counts as bought with money when it follows the press of the buy face at once, as granted
// for an advert when it follows the advert press within the advert's time; levels no press asked for
// (restored, grown, bought by anyone else) do not count.
TEST(RunCountersTest, LevelsAreCountedByThePressThatAskedForThem) {
    struct Case {
        const char* name;
        Press press;
        double levelAfter; // seconds of unscaled time; < 0: no level
        int levels;
        RunTotals expected;
    };
    auto totals = [](int money, int advert, int offers) {
        RunTotals t;
        t.upgradesMoney = money;
        t.upgradesAdvert = advert;
        t.offers = offers;
        return t;
    };
    // A press pays for one level only, so two levels after one buy count once. Two seconds is too
    // late for a buy, while an advert press still counts after 5.5 seconds.
    const Case cases[] = {
        {"buy, the level in the same frame", Press::Buy, 0, 1, totals(1, 0, 0)},
        {"buy, two levels for one press", Press::Buy, 0, 2, totals(1, 0, 0)},
        {"buy, a level much later", Press::Buy, 2, 1, totals(0, 0, 0)},
        {"station advert, granted after it", Press::AdvertBuy, 5.5, 1, totals(0, 1, 0)},
        {"offer, granted after it", Press::OfferAccept, 5.5, 1, totals(0, 0, 1)},
        {"offer refused", Press::OfferRefuse, 0, 1, totals(0, 0, 0)},
        {"no press", Press::None, 0, 1, totals(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world and new counters for each case, so that no press or count carries over to
        // the next.
        Testkit::TestWorld world;
        RunCounters counters;
        counters.Pressed(c.press);
        world.RunFor(c.levelAfter);
        // No component is needed: the count goes by the press and the time since it, not by what
        // was upgraded.
        for (int i = 0; i < c.levels; ++i)
            UpgradeComponent::OnUpgraded.Raise(nullptr);
        EXPECT_EQ(counters.totals().upgradesMoney, c.expected.upgradesMoney);
        EXPECT_EQ(counters.totals().upgradesAdvert, c.expected.upgradesAdvert);
        EXPECT_EQ(counters.totals().offers, c.expected.offers);
    }
}

// The display event is in the list twice, so that shown (2) and granted (1) cannot be mistaken for
// each other.
TEST(RunCountersTest, AdvertsAndDepositsAreCountedFromTheirEventsWhileTheCountersLive) {
    Testkit::TestWorld world;
    auto raiseAll = [] {
        for (auto* e : {&ZVSDK::VideoDisplayEvent, &ZVSDK::VideoDisplayEvent, &ZVSDK::VideoSuccessEvent,
                        &ZVSDK::VideoFailEvent, &ZVSDK::InterstitialDisplayEvent})
            e->Raise();
        // One raise carrying 12 adds 1 to the items: deposits are counted, not their amounts.
        StorageComponent::OnStorageReceivedItem.Raise(ItemType::Cash, 12, nullptr);
    };
    {
        // Ends with this block while the events live on, so its handlers must be gone before the
        // second raiseAll, or they would run on a destroyed object.
        RunCounters counters;
        raiseAll();
        const RunTotals& t = counters.totals();
        EXPECT_EQ(t.rewardedShown, 2);
        EXPECT_EQ(t.rewardedGranted, 1);
        EXPECT_EQ(t.rewardedFailed, 1);
        EXPECT_EQ(t.interstitials, 1);
        EXPECT_EQ(t.items, 1);
    }
    raiseAll(); // nothing listens any more
}

// A robbery lasts from the frame the game's flag goes up to the frame it goes down. How it ended is
// told by the guards' event, else by the player's police press answered at once or by its advert's
// reward, else it was lost; the money taken is the drain and, at the end, what the thieves took at
// once or gave back.
TEST(RunCountersTest, RobberiesCountByHowTheyEndedAndWhatTheyTook) {
    using How = bankfloor::RobberyEnd::How;
    using Told = bankfloor::RobberyWatch::Told;
    struct Case {
        const char* name;
        bool press;
        Told told; // at the end
        // What leaves the balance during the robbery, and what leaves it in the very frame the
        // robbery ends; a negative rest comes back. The expected taken is their sum: 300 and -50
        // make 250.
        int drained, rest;
        How how;
        int taken;
    };
    const Case cases[] = {
        {"repelled by the guards", false, {.repelled = true}, 0, 0, How::Repelled, 0},
        {"the police, no advert to watch", true, {}, 0, 0, How::Police, 0},
        {"the police, after the advert's reward", true, {.advertShown = true, .granted = true}, 40, 0, How::Police, 40},
        {"the advert failed, the drain ended it", true, {.deducted = 10, .advertShown = true}, 150, 10, How::Lost, 160},
        {"no press, rewarded elsewhere", false, {.granted = true}, 0, 0, How::Lost, 0},
        {"the thieves done: the rest at once", false, {}, 100, 150, How::Lost, 250},
        {"the thieves took beyond the cut: given back", false, {}, 300, -50, How::Lost, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bankfloor::RobberyWatch watch;
        bankfloor::RobberyWatch::Frame f{.time = 100, .unscaled = 0, .scene = true, .balance = 1000};
        EXPECT_FALSE(watch.Observe(f, {}));
        f.inProgress = true;
        // The level at the start is the one to be reported; it is raised to 3 before the end to
        // tell the two apart.
        f.safety = 1;
        EXPECT_FALSE(watch.Observe(f, {}));
        f.balance -= c.drained;
        f.time = 110;
        // The drain shows both in the balance and as deducted, and must be counted once.
        EXPECT_FALSE(watch.Observe(f, {.deducted = c.drained}));
        if (c.press) watch.PolicePressed(0.2);
        f.balance -= c.rest;
        f.inProgress = false;
        f.safety = 3;
        f.time = 120.5;
        // Without an advert the robbery ends 0.3 s after the press, which passes as answered at
        // once. With one it ends 5.8 s after, so only the reward can make it a police ending.
        f.unscaled = c.told.advertShown ? 6 : 0.5;
        const auto end = watch.Observe(f, c.told);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->how, c.how);
        EXPECT_EQ(end->taken, c.taken);
        EXPECT_EQ(end->number, 1);
        EXPECT_EQ(end->safety, 1) << "the level the robbery met";
        // From the first frame with the flag up, at 100, to the one with it down, at 120.5.
        EXPECT_DOUBLE_EQ(end->seconds, 20.5);
        const bankfloor::RobberyTotals& t = watch.totals();
        EXPECT_EQ(t.repelled + t.police + t.lost, 1);
        EXPECT_EQ(t.taken, c.taken);
        EXPECT_FALSE(watch.Observe(f, {})) << "counted once";
    }
}

// The player held as a hostage counts only outside a robbery; a press before the robbery calls no
// police in it.
TEST(RunCountersTest, AHostageAfterTheRobberyAndAnEarlierPressAreTold) {
    bankfloor::RobberyWatch watch;
    // The robbery ends 0.2 s after this press, sooner than in the police case above, so the time
    // alone would let it count. It is ruled out because it came before the robbery's first frame.
    watch.PolicePressed(0);
    bankfloor::RobberyWatch::Frame f{.time = 0, .unscaled = 0.1, .scene = true, .inProgress = true, .playerHeld = true};
    watch.Observe(f, {});
    EXPECT_EQ(watch.totals().heldAfter, 0);
    f.inProgress = false;
    f.unscaled = 0.2;
    const auto end = watch.Observe(f, {});
    ASSERT_TRUE(end);
    EXPECT_EQ(end->how, bankfloor::RobberyEnd::How::Lost);
    EXPECT_TRUE(end->playerHeld);
    // The frame that ends the robbery already counts as outside it.
    EXPECT_EQ(watch.totals().heldAfter, 1);
    f.playerHeld = false;
    watch.Observe(f, {});
    // A running total: letting the player go does not lower it.
    EXPECT_EQ(watch.totals().heldAfter, 1);
}

} // namespace
