/*
 * Exercises customers from creation to the exit: whether one may be made, where it stands in a
 * queue, how many items it carries, how long it waits, and how it hands over or leaves. A test
 * builds queues with MakeQueue, adds customers with Create, then either calls the system directly
 * or lets time pass through the world. Outcomes are read from the agent's destination, the queue's
 * client list, the item stack and the number of customers alive. Cases that run in one loop share
 * the same world and the same Game() and Player() data, so what one case sets must be restored or
 * overwritten before the next.
 */
#include "engine/content/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "framework/core/GameState.h"
#include "game/core/GrabComponent.h"
#include "game/progression/UpgradeComponent.h"
#include "tests/game/CustomersFixture.h"
#include "tests/testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

namespace {

class CustomersTest : public GameTests::CustomersFixture {
protected:
    // Every customer goes at once.
    void ClearCustomers() {
        // The set is copied first, because a customer that unregisters while being destroyed would
        // invalidate an iterator into the live set. Destruction is immediate so that a count taken
        // on the next line no longer includes them.
        std::vector<ClientComponent*> all(ClientComponent::Hashset.begin(), ClientComponent::Hashset.end());
        for (ClientComponent* c : all) Engine::DestroyImmediate(c->gameObject());
    }
    // The reactions raised since the recorder was attached.
    std::vector<ReactionType> reactions;
    // The list above stays empty unless a test calls this, and only reactions raised afterwards
    // are kept. The listener holds this, so the subscription must not outlive the fixture.
    void Record() {
        ReactionComponent::PlayReaction.Add([this](ReactionType t, ReactionComponent*) { reactions.push_back(t); });
    }
    // A grabber of `capacity` whose box touches the customer's hand-over trigger now.
    void Touch(GrabComponent& grabber, ClientComponent& client) {
        // The trigger is the collider on the same object as the DonationComponent, which may be a
        // child of the customer. Calling OnTriggerEnter by hand leaves physics out of it, so a
        // test can compare the stacks as soon as this returns.
        auto* handOver = client.GetComponentInChildren<DonationComponent>()->GetComponent<Engine::Collider>();
        grabber.OnTriggerEnter(*handOver);
    }
};

TEST_F(CustomersTest, CreationIsRefusedWhenTheCustomerWouldHaveNoPlace) {
    QueueComponent& queue = MakeQueue("Queue", {0, 0, 5}, 2);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool important;
        bool created;
    };
    // The refusals are kept apart by their numbers. At capacity 1 with one customer present, the
    // ordinary one is refused and the important one is made. With capacity 9 and two customers in
    // 2 places, the capacity still has room, so only the full queue can be the reason.
    const Case cases[] = {
        {"an open place", [] {}, false, true},
        {"a robbery", [&] { Game().IsRobberyInProgress = true; }, true, false},
        {"a delay ahead", [&] { Game().NextClientDelay = Engine::Time::time() + 5; }, true, false},
        {"ordinary at the capacity", [&] { clients->curCapacity = 1; Create(); }, false, false},
        {"important at the capacity", [&] { clients->curCapacity = 1; Create(); }, true, true},
        {"ordinary with the queue full", [&] { clients->curCapacity = 9; Create(); Create(); }, false, false},
        {"no queue enabled", [&] { queue.gameObject().SetActive(false); }, true, false},
        {"no spawn point", [&] { spawn->SetActive(false); clients->OnInit(); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This must precede arrange, since some arrangements create customers of their own and
        // expect to start from none.
        ClearCustomers();
        c.arrange();
        // Counted after arrange, so that customers made there are not mistaken for the one under
        // test.
        const int before = Alive();
        ClientComponent* made = Create(c.important);
        EXPECT_EQ(made != nullptr, c.created);
        EXPECT_EQ(Alive(), before + (c.created ? 1 : 0)) << "a refused customer is never instantiated";
        Game().IsRobberyInProgress = false;
        Game().NextClientDelay = 0;
        clients->curCapacity = 3;
        queue.gameObject().SetActive(true);
        spawn->SetActive(true);
        // This has to follow the reactivation of the spawn point: the case without one calls
        // OnInit after switching it off, so the lookup must be repeated to find it again.
        clients->OnInit();
    }
    EXPECT_EQ(QueueSystem::QueueCapacity, 2) << "the queue's places counted once after being switched off and on";
}

TEST_F(CustomersTest, AnImportantCustomerJoinsAFullQueueBeyondItsLastPlace) {
    QueueComponent& queue = MakeQueue("Queue", {0, 0, 5}, 2);
    // Capacity 2 equals the 2 places, so two ordinary customers exhaust both limits and only the
    // important flag can let the third in.
    clients->curCapacity = 2;
    Create();
    Create();
    ClientComponent* vip = Create(true);
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(queue.GetClients().size(), 3u);
    const Engine::Vector3 place = Destination(*vip);
    EXPECT_NEAR(place.x, 0, 0.01);
    EXPECT_NEAR(place.z, 3, 0.01) << "front 5, line growing towards -z, gap 1, index 2";
    EXPECT_EQ(vip->GetQueueTransform(), &queue.transform());
}

TEST_F(CustomersTest, OrdinaryCustomersJoinOnlyQueuesWithRoom) {
    QueueComponent& small = MakeQueue("Small", {0, 0, 5}, 1);
    QueueComponent& large = MakeQueue("Large", {4, 0, 5}, 8);
    EXPECT_EQ(QueueSystem::QueueCapacity, 9);
    // Raised to all 1 + 8 places, so that the room in the queues decides and not the customer
    // capacity.
    clients->curCapacity = 9;
    // A fixed seed makes any random choice of queue repeat from run to run. Six customers must end
    // as 1 and 5, because the small queue stops being a candidate once its single place is taken.
    Engine::Random::InitState(7);
    for (int n = 0; n < 6; ++n) ASSERT_NE(Create(), nullptr);
    EXPECT_EQ(small.GetClients().size(), 1u);
    EXPECT_EQ(large.GetClients().size(), 5u);
    for (size_t i = 0; i < large.GetClients().size(); ++i)
        EXPECT_NEAR(Destination(*large.GetClients()[i]).z, 5.f - static_cast<float>(i), 0.01) << "place " << i;
}

TEST_F(CustomersTest, TheCapacityGrowsOncePerCooldownWithinThePlaces) {
    MakeQueue("Queue", {0, 0, 5}, 8);
    struct Case {
        const char* name;
        int saved;
        int growth;
        int capacity;
    };
    // The current capacity is a base of 3 plus the saved growth, limited to the 8 places: saved 3
    // steps to 4 and gives 7, while saved 8 stays 8 and gives 8, not 11. INT_MAX must be limited
    // before anything is added, or the sum would overflow an int. A negative value counts as 0, so
    // -5 steps to 1 and gives 4.
    for (const Case& c : {Case{"fresh", 0, 1, 4}, Case{"grown", 3, 4, 7}, Case{"at the places", 8, 8, 8},
                          Case{"at the 32-bit limit", INT_MAX, 8, 8}, Case{"negative", -5, 1, 4}}) {
        SCOPED_TRACE(c.name);
        Player().ClientCapacity = c.saved;
        // No time passes between the cases, so they pass true, which steps regardless of the
        // cooldown.
        clients->UpdateClientCapacity(true);
        EXPECT_EQ(Player().ClientCapacity, c.growth);
        EXPECT_EQ(clients->GetCurrentCapacity(), c.capacity);
    }
    Player().ClientCapacity = 0;
    clients->UpdateClientCapacity(true);
    // The forced step just before has started the cooldown too, so this unforced one is refused
    // and the growth stays at 1.
    clients->UpdateClientCapacity(false);
    EXPECT_EQ(Player().ClientCapacity, 1) << "a second step inside the cooldown does nothing";
    world.RunFor(30.1);
    clients->UpdateClientCapacity(false);
    EXPECT_EQ(Player().ClientCapacity, 2);
}

TEST_F(CustomersTest, TheSpawnStepFollowsTheCooldownAndTheQuickStage) {
    QueueComponent& queue = MakeQueue("Queue", {0, 0, 5}, 8);
    world.StepFrames(1);
    EXPECT_EQ(Alive(), 0) << "no item kind is known yet";
    StartArrivals();
    world.StepFrames(1);
    EXPECT_EQ(Alive(), 1) << "the first customer comes at once";
    EXPECT_EQ(Player().ClientCapacity, 1);
    // Measured right after the first arrival, so it is the full random delay to the second one.
    // The bounds allow a frame or so on either side of 8 and 12 s.
    const float next = clients->GetNextClientTime() - Engine::Time::time();
    EXPECT_GE(next, 7.9f);
    EXPECT_LE(next, 12.1f);
    world.RunFor(next + 0.1);
    EXPECT_EQ(Alive(), 2);

    ClearCustomers();
    Player().TutorialStage = clients->quickClientsStage;
    // The pending arrival was still scheduled with the ordinary delay of up to about 12 s, so 12.5
    // s lets it run out. The further 0.3 s leaves room for six steps of 0.05 s.
    world.RunFor(12.5);
    world.RunFor(0.3);
    EXPECT_EQ(Alive(), clients->GetCurrentCapacity()) << "every 0.05 s until the capacity is reached";
    ClientComponent& last = *queue.GetClients().back();
    EXPECT_NEAR(last.transform().position().x, Destination(last).x, 0.05) << "placed at once";
    EXPECT_NEAR(last.transform().position().z, Destination(last).z, 0.05);
    EXPECT_GT(last.transform().forward().z, 0.99f) << "facing the front point";

    ClearCustomers();
    // The quick stage is still set, so without the robbery flag this one second would bring
    // customers at once.
    Game().IsRobberyInProgress = true;
    world.RunFor(1);
    EXPECT_EQ(Alive(), 0) << "no arrivals during a robbery";
}

TEST_F(CustomersTest, NoQueueMeansNoCustomerButTheCapacityStepStillRuns) {
    StartArrivals();
    world.StepFrames(2);
    EXPECT_EQ(Alive(), 0);
    // The next arrival lies ahead although nobody came, so a missing queue does not make the spawn
    // step try again on each frame.
    EXPECT_GT(clients->GetNextClientTime(), Engine::Time::time());
    EXPECT_EQ(Player().ClientCapacity, 0) << "clamped to the 0 places";
}

TEST_F(CustomersTest, TheItemBudgetIsDrawnBeforeEveryItem) {
    struct Case {
        const char* name;
        int maxSize;
        int startItems;
        int stackCapacity;
        // A range is needed because the count is random: with m = 4 it varies from 4 to 6. The
        // expected m matches startItems divided by maxSize, rounded down: 10 / 8 gives 1, 32 / 8
        // gives 4, and 400 / 2 gives 200, which the cap brings down to 64. With 0 places there is
        // nothing to divide by, and one item is expected.
        int least;
        int most;
    };
    for (const Case& c : {Case{"m = 1", 8, 10, 12, 1, 1}, Case{"m = 4", 8, 32, 12, 4, 6}, Case{"the cap of 64", 2, 400, 100, 64, 64},
                          Case{"a smaller stack", 8, 32, 3, 3, 3}, Case{"no places", 0, 10, 12, 1, 1}}) {
        SCOPED_TRACE(c.name);
        // Seeded for each case, so that adding or reordering cases does not change the draws of
        // the others.
        Engine::Random::InitState(7);
        QueueComponent& queue = MakeQueue(c.name, {0, 0, 5}, c.maxSize, c.startItems);
        // Set on the template before cloning, so the six customers below start with it. A stack of
        // 3 then cuts the 4 to 6 items of m = 4 down to exactly 3.
        clientTemplate->GetComponent<StackComponent>()->capacity = c.stackCapacity;
        for (int n = 0; n < 6; ++n) {
            // Cloned directly and not through Create, whose admission rules would refuse a
            // customer for the queue with 0 places.
            auto& go = Engine::Instantiate(*clientTemplate, &spawn->transform());
            auto* client = go.GetComponent<ClientComponent>();
            queues->AddItemsToClient(client, &queue);
            EXPECT_GE(client->GetStack()->GetCount(), c.least);
            EXPECT_LE(client->GetStack()->GetCount(), c.most);
            Engine::DestroyImmediate(go);
        }
        Engine::DestroyImmediate(queue.gameObject());
    }
}

TEST_F(CustomersTest, TheBudgetFollowsTheLevelsOfTheStorages) {
    QueueComponent& queue = MakeQueue("Queue", {0, 0, 5}, 8, 10);
    EXPECT_EQ(queue.maxItems, 10) << "a storage without an upgrade adds level 0";
    auto& upgradeObject = Engine::GameObject::Create("GoldUpgrade");
    auto& upgrade = upgradeObject.AddComponent<UpgradeComponent>();
    upgrade.startingLevel = 6;
    auto& storageObject = Engine::GameObject::Create("GoldStorage");
    // Kept inactive while it is put together, so that the storage already has its upgrade when it
    // is first activated.
    storageObject.SetActive(false);
    auto& storage = storageObject.AddComponent<StorageComponent>();
    storage.upgradeComponent = Engine::Ref<UpgradeComponent>(&upgrade);
    storageObject.SetActive(true);
    upgrade.InitializeUpgrades();
    // Without a level above 0 the next check would hold even if the storage were left out of the
    // budget.
    ASSERT_GT(storage.GetLevel(), 0);
    EXPECT_EQ(queue.maxItems, 10 + storage.GetLevel());
}

TEST_F(CustomersTest, QueuesLineUpDuringARobberyOnlyWhenSafeEnough) {
    QueueComponent& queue = MakeQueue("Queue", {0, 0, 5}, 8);
    ClientComponent* client = Create();
    ASSERT_NE(client, nullptr);
    struct Case {
        bool robbery;
        int safety;
        bool lined;
    };
    for (const Case& c : {Case{false, 0, true}, Case{true, 0, false}, Case{true, 1, false}, Case{true, 2, true}, Case{true, 3, true}}) {
        SCOPED_TRACE(std::to_string(c.robbery) + " safety " + std::to_string(c.safety));
        // Sends the customer away from the line first. A rebuild that takes effect moves the
        // destination to the front at z = 5, and one that is held back leaves it at z = -3, so z >
        // 4.9 tells them apart. During a robbery, safety level 2 is the first that lines up;
        // otherwise level 0 is enough.
        client->GetNavAgent()->SetDestination({-3, 0, -3});
        Game().IsRobberyInProgress = c.robbery;
        Game().SafetyLevel = c.safety;
        queues->RebuildQueue(&queue);
        EXPECT_EQ(Destination(*client).z > 4.9f, c.lined);
    }
}

TEST_F(CustomersTest, ThePatienceTimerRunsAtTheSpotInGameplayOnly) {
    MakeQueue("Queue", {0, 0, 5}, 8);
    Record();
    ClientComponent* client = Create();
    ASSERT_NE(client, nullptr);
    const int carried = client->GetStack()->GetCount();
    world.RunFor(1);
    EXPECT_FALSE(client->bar->gameObject().activeSelf()) << "still walking";
    EXPECT_EQ(client->GetPatienceElapsed(), 0);
    ASSERT_TRUE(WalkToSpot(*client, 20));
    // Elapsed patience is a fraction, not seconds: 15 s at the spot make 0.5, so the whole wait
    // lasts 30 s.
    world.RunFor(15);
    EXPECT_TRUE(client->bar->gameObject().activeSelf());
    EXPECT_NEAR(client->GetPatienceElapsed(), 0.5, 0.02);
    EXPECT_NEAR(client->fillbarr->fillAmount(), 0.5, 0.02);

    // currentState is static, so the old state is kept and put back below; otherwise the rest of
    // the test would stay paused.
    auto gameplay = Tavrin::Bootstrap::currentState;
    Tavrin::Bootstrap::currentState = std::make_shared<Tavrin::GameState>(Tavrin::EGamestate::Pause, false,
                                                                          std::vector<Tavrin::EGamestate>{},
                                                                          std::vector<Tavrin::GameSystem*>{});
    // 20 s is more than the 15 s left, so a timer that kept running would already have sent the
    // customer away.
    world.RunFor(20);
    EXPECT_NEAR(client->GetPatienceElapsed(), 0.5, 0.02) << "frozen outside Gameplay";
    Tavrin::Bootstrap::currentState = gameplay;

    world.RunFor(15.2);
    EXPECT_EQ(client->GetQueueTransform() != nullptr, true) << "an angry leave keeps its queue";
    EXPECT_EQ(client->GetStack()->GetCount(), carried) << "and its items";
    EXPECT_FALSE(client->bar->gameObject().activeSelf());
    ASSERT_EQ(reactions, std::vector<ReactionType>{ReactionType::Angry});
    EXPECT_NEAR(Destination(*client).x, 8, 0.3) << "on its way to the exit";
}

TEST_F(CustomersTest, HandOverFillsTheGrabberThenTheEmptiedCustomerCheersAndLeaves) {
    QueueComponent& queue = MakeQueue("Queue", {0, 0, 5}, 8, 32); // 4 to 6 items each
    Record();
    GameTests::Carriers carriers;
    // Capacity 2 is below the least load of 4 items, so the first touch cannot empty the customer.
    // Capacity 20 then takes whatever is left.
    StackComponent& small = carriers.Make("Small", 2);
    small.transform().SetPosition({0, 0, 7});
    StackComponent& large = carriers.Make("Large", 20);
    large.transform().SetPosition({2, 0, 5});
    ClientComponent* front = Create();
    ClientComponent* second = Create();
    ASSERT_TRUE(front && second);
    ASSERT_TRUE(WalkToSpot(*front, 20));
    const int carried = front->GetStack()->GetCount();

    Touch(*small.GetGrabComponent(), *front);
    EXPECT_EQ(small.GetCount(), 2) << "the grabber fills midway";
    EXPECT_EQ(front->GetStack()->GetCount(), carried - 2);
    world.RunFor(1);
    EXPECT_EQ(queue.GetClients().front().Get(), front) << "the customer keeps the rest and stays";
    EXPECT_TRUE(reactions.empty());

    Touch(*large.GetGrabComponent(), *front);
    EXPECT_EQ(large.GetCount(), carried - 2);
    EXPECT_EQ(front->GetStack()->GetCount(), 0);
    world.RunFor(0.25);
    Engine::Vector3 towards = large.transform().position() - front->transform().position();
    // Height is dropped so that only the heading counts. A dot product above 0.99 means the
    // customer faces within about 8 degrees of the grabber.
    towards.y = 0;
    EXPECT_GT(Engine::Vector3::Dot(front->transform().forward(), towards.normalized()), 0.99f) << "turned to the grabber";
    EXPECT_EQ(reactions, std::vector<ReactionType>{ReactionType::Happy});
    EXPECT_EQ(front->GetQueueTransform(), nullptr);
    ASSERT_EQ(queue.GetClients().size(), 1u);
    EXPECT_EQ(queue.GetClients().front().Get(), second) << "the next moves up";
    EXPECT_NEAR(Destination(*second).z, 5, 0.01);

    world.RunFor(40);
    EXPECT_EQ(std::count(reactions.begin(), reactions.end(), ReactionType::Angry), 0) << "a served customer never leaves angrily";
}

TEST_F(CustomersTest, LeavingCustomersCountUntilTheyAreDestroyedAtTheExit) {
    QueueComponent& queue = MakeQueue("Queue", {0, 0, 5}, 8);
    ClientComponent* client = Create();
    ASSERT_NE(client, nullptr);
    // The reference turns false once the customer is destroyed, so it can be polled where a raw
    // pointer would dangle.
    Engine::Ref<ClientComponent> weak(client);
    client->GetNavAgent()->isStopped = true; // as a VIP stopped for its interaction
    client->LeaveQueue(1);
    EXPECT_TRUE(queue.GetClients().empty());
    EXPECT_FALSE(client->GetNavAgent()->isStopped) << "sent to the exit, it walks";
    world.RunFor(1);
    EXPECT_EQ(Alive(), 1) << "still counting towards the capacity";
    // Waits for at most 100 * 0.2 = 20 s and stops as soon as the customer is gone.
    for (int n = 0; n < 100 && weak; ++n) world.RunFor(0.2);
    EXPECT_FALSE(weak) << "destroyed at the exit";
    EXPECT_EQ(Alive(), 0);
}

TEST_F(CustomersTest, ACustomerWithNoWayOutIsDestroyedAtOnce) {
    QueueComponent& queue = MakeQueue("Queue", {0, 0, 5}, 8);
    clients->curCapacity = 5;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int errors;
    };
    const Case cases[] = {
        {"an unreachable exit", [&] { exitPoint->transform().SetPosition({80, 0, 80}); }, 0},
        {"no exit point", [&] { exitPoint->SetActive(false); queues->OnInit(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case starts the count at zero. It is made before arrange, so that
        // errors logged by OnInit are included.
        Testkit::LogCapture log;
        c.arrange();
        // Two customers leave in each case, so an error logged per departure would give 2 where 1
        // is expected.
        for (int n = 0; n < 2; ++n) {
            Engine::Ref<ClientComponent> weak(Create());
            ASSERT_TRUE(weak);
            weak->LeaveQueue(0);
            // A few frames are far too short for a walk, so a customer gone by then was destroyed
            // where it stood.
            world.StepFrames(3);
            EXPECT_FALSE(weak);
        }
        EXPECT_TRUE(queue.GetClients().empty());
        EXPECT_EQ(Alive(), 0);
        EXPECT_EQ(log.Count(Engine::LogSeverity::Error), c.errors) << "the missing exits are logged once";
    }
}

TEST_F(CustomersTest, ADestroyedCustomerLeavesItsQueue) {
    QueueComponent& queue = MakeQueue("Queue", {0, 0, 5}, 8);
    ClientComponent* first = Create();
    ClientComponent* second = Create();
    ASSERT_TRUE(first && second);
    // The customer is destroyed without LeaveQueue, so its own destruction has to take it out of
    // the list. An entry left behind would keep the front place and hold up the second customer.
    Engine::DestroyImmediate(first->gameObject());
    ASSERT_EQ(queue.GetClients().size(), 1u);
    EXPECT_EQ(queue.GetClients().front().Get(), second);
}

} // namespace
