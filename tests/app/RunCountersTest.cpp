#include "app/RunCounters.h"

#include "game/bank/ClientComponent.h"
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
    bankfloor::RunState state{1, 5, 7, 1, 1200, 8000};
    EXPECT_EQ(bankfloor::MinuteLine(5, 293.44, 1240, t, 64, state, 47999.6),
              "min 5 game 293.4 money 1240 items 310 +64 upgrades 5+1 offers 1 rewarded 2/2/0 interstitials 0 served "
              "30/12 angry 1 workers 1 customers 5/7 over 0 deposits 0 bank 1 prestige 1200/8000 fps 48000");
    t.workerItems = {40, 22};
    t.framesOverCapacity = 2;
    state.workers = 2;
    EXPECT_NE(bankfloor::MinuteLine(6, 350, 0, t, 0, state, 1).find(" workers 2 customers 5/7 over 2 deposits 40/22 "),
              std::string::npos);
    t.rewardedFailed = 3;
    t.interstitials = 4;
    EXPECT_EQ(bankfloor::SummaryLine(10, 593.25, 5200, t, 51234.4, 48.06),
              "total min 10 game 593.2 money 5200 items 310 upgrades 5+1 offers 1 rewarded 2/2/3 interstitials 4 served "
              "30/12 angry 1 fps 51234 peak memory 48.1 MB");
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
    carrier.transform().SetPosition({10, 0, 0});
    auto& carrierStack = carrier.AddComponent<StackComponent>();
    auto& carrierBody = carrier.AddComponent<WorkerComponent>();
    auto& producer = world.Create("Producer");
    auto& producerStack = producer.AddComponent<StackComponent>();
    producer.AddComponent<ProductionWorkerComponent>();
    RunCounters counters;
    auto leave = [&](Engine::Vector3 at, int items) {
        auto& go = world.Create("Customer");
        go.transform().SetPosition(at);
        auto& stack = go.AddComponent<StackComponent>();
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
        Testkit::TestWorld world;
        RunCounters counters;
        counters.Pressed(c.press);
        world.RunFor(c.levelAfter);
        for (int i = 0; i < c.levels; ++i)
            UpgradeComponent::OnUpgraded.Raise(nullptr);
        EXPECT_EQ(counters.totals().upgradesMoney, c.expected.upgradesMoney);
        EXPECT_EQ(counters.totals().upgradesAdvert, c.expected.upgradesAdvert);
        EXPECT_EQ(counters.totals().offers, c.expected.offers);
    }
}

TEST(RunCountersTest, AdvertsAndDepositsAreCountedFromTheirEventsWhileTheCountersLive) {
    Testkit::TestWorld world;
    auto raiseAll = [] {
        for (auto* e : {&ZVSDK::VideoDisplayEvent, &ZVSDK::VideoDisplayEvent, &ZVSDK::VideoSuccessEvent,
                        &ZVSDK::VideoFailEvent, &ZVSDK::InterstitialDisplayEvent})
            e->Raise();
        StorageComponent::OnStorageReceivedItem.Raise(ItemType::Cash, 12, nullptr);
    };
    {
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

} // namespace
