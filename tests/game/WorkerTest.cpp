/*
 * Tests the workers that carry items between stacks, storages and points, on a navigation mesh
 * built in code. The fixture sets up the floor and both worker systems; Worker, Storage and Fill
 * then supply the parts, and a test reports storages with UpdateStorages, lets simulated time run
 * and reads the agent's destination, the grab box and the reactions. Carriers act on stack events:
 * a full stack sends them to the zone of the top item, an empty one back to the post. Production
 * workers follow a timed circuit that ProductionWorkerSystem drives for one worker at a time. Many
 * checks sit just before or after a delay, so the run times depend on one another.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/pooling/PoolingSystem.h"
#include "game/RegisterGameTypes.h"
#include "game/core/ProductionWorkerSystem.h"
#include "game/core/ScriptableItem.h"
#include "game/core/StorageComponent.h"
#include "game/core/WorkerComponent.h"
#include "game/core/WorkersSystem.h"
#include "game/progression/BankSystem.h"
#include "game/progression/UpgradeComponent.h"
#include "tests/game/CarrierFixture.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TestWorld.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

using GameTests::Carriers;
using Engine::Vector3;

// A 40 x 40 floor with a separate island at (60, 0, 0); both worker systems; workers, storages and
// turning points built in code.
class WorkerFixture : public ::testing::Test {
protected:
    WorkerFixture() {
        RegisterLayerTypes(tw.registry());
        tw.LoadScene([](Engine::Scene&) {});
        Engine::NavMeshBuilder b;
        // Both boxes have their top at height 0. The floor reaches to x = 20 and the island starts
        // at x = 57, so no path joins them and a target on the island cannot be reached.
        b.AddBox({0, -0.05f, 0}, {40, 0.1f, 40}, Engine::Quaternion::identity, Engine::NavMeshSourceKind::Walkable);
        b.AddBox({60, -0.05f, 0}, {6, 0.1f, 6}, Engine::Quaternion::identity, Engine::NavMeshSourceKind::Walkable);
        mesh = b.Build();
        Engine::NavMesh::AddNavMeshData(*mesh);
        carriers = &tw.Create("WorkersSystem").AddComponent<WorkersSystem>();
        production = &tw.Create("ProductionWorkerSystem").AddComponent<ProductionWorkerSystem>();
        // The handler captures the fixture, and PlayReaction is static, so the destructor has to
        // clear it.
        ReactionComponent::PlayReaction.Add([this](ReactionType type, ReactionComponent*) { reactions.push_back(type); });
        // A fixed seed makes the random part of a run repeatable.
        Engine::Random::InitState(7);
    }
    // These events and the pools are static and would carry handlers and objects from one test
    // into the next. The loop takes the three stack events together because they share one type.
    ~WorkerFixture() override {
        for (auto* e : {&WorkerComponent::WorkerStackFilled, &WorkerComponent::WorkerStackEmptied, &WorkerComponent::WorkerStackDeposited})
            e->Clear();
        ProductionWorkerComponent::OnWorkerEnabled.Clear();
        ReactionComponent::PlayReaction.Clear();
        StorageComponent::OnStorageUpgraded.Clear();
        Tavrin::Pooling::PoolingSystem::ResetForTests();
    }

    // Makes a free-standing object to mark a place. It has no parent, so it stays where it is when
    // the worker it was made for walks away.
    static Engine::Transform& Point(const std::string& name, const Vector3& at) {
        auto& go = Engine::GameObject::Create(name);
        go.transform().SetPosition(at);
        return go.transform();
    }

    // Parts as the scene gives them: agent, movement, stack, a body trigger with a kinematic body,
    // a grab box, an emitter and an upgrade whose value at level 0 is `capacity`.
    template <class W>
    W& Worker(const std::string& name, const Vector3& at, int capacity, float speed = 3.5f, const std::function<void(W&)>& setup = {}) {
        auto& go = tw.Create(name);
        // Inactive while the parts are put together, so that the worker is enabled once, with its
        // references already set.
        go.SetActive(false);
        go.transform().SetPosition(at);
        auto& agent = go.AddComponent<Engine::NavMeshAgent>();
        agent.speed = speed;
        go.AddComponent<MoveComponent>().speed = speed;
        // The stack starts with no room. Its real capacity arrives with the upgrade's report at
        // the end of this method.
        go.AddComponent<StackComponent>().capacity = 0;
        auto& body = go.AddComponent<Engine::BoxCollider>();
        body.isTrigger = true;
        body.size = {0.6f, 2, 0.6f};
        go.AddComponent<Engine::Rigidbody>().isKinematic = true;
        Carriers::Child(go, "Hold").AddComponent<HoldpointComponent>();
        auto& grabObject = Carriers::Child(go, "Grab");
        auto& box = grabObject.AddComponent<Engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {3, 1, 3};
        auto& grab = grabObject.AddComponent<GrabComponent>();
        Carriers::Child(go, "Reaction").AddComponent<ReactionComponent>();
        // The stack reports its changes only with an animator to drive.
        Carriers::Child(go, "Model").AddComponent<Engine::Animator>().controller = Engine::Ref<Engine::AnimatorController>(&looks.controller);
        auto& upgrade = Carriers::Child(go, "Upgrade").AddComponent<UpgradeComponent>();
        // The value at level 0 lies one progression below the starting value, so 2 is added to
        // make up for it: for a capacity of 10, 12 - 2 = 10.
        upgrade.startingValue = static_cast<float>(capacity) + 2;
        upgrade.valueProgression = 2;
        auto& worker = go.AddComponent<W>();
        worker.upgradeComponent = Engine::Ref<UpgradeComponent>(upgrade);
        worker.workerPoint = Engine::Ref<Engine::Transform>(Point(name + "Post", at));
        // The queue lies 4 m east of the post, which the turning test relies on for the direction
        // it expects.
        worker.queueTarget = Engine::Ref<Engine::Transform>(Point(name + "Queue", at + Vector3(4, 0, 0)));
        // The branch is dropped at compile time for other worker types, which need not have this
        // field.
        if constexpr (std::is_same_v<W, ProductionWorkerComponent>) worker.grabComponent = Engine::Ref<GrabComponent>(grab);
        // Runs after the defaults and before the enabling, so a test can replace any of the points
        // set above and the worker still starts with its own.
        if (setup) setup(worker);
        go.SetActive(true);
        // Has to follow the enabling, since a disabled worker hears no reports. This is what gives
        // the stack its capacity.
        upgrade.InitializeUpgrades();
        return worker;
    }

    ScriptableItem& Definition(ItemType type) {
        // Held through unique_ptr, so a definition keeps its address when the vector grows and the
        // references in storages stay good. Each call makes a new one: two Cash storages share a
        // type but not a definition.
        auto& d = definitions.emplace_back(std::make_unique<ScriptableItem>());
        d->ItemType = type;
        return *d;
    }

    // A storage of the kind with room for `room` items, its drop-zone point at `zone`.
    StorageComponent& Storage(ItemType type, const Vector3& zone, bool forNpcs = true, int uniqueID = 0, int room = 10) {
        auto& go = tw.Create("Storage");
        go.SetActive(false);
        auto& upgrade = go.AddComponent<UpgradeComponent>();
        upgrade.startingValue = static_cast<float>(room);
        auto& storage = go.AddComponent<StorageComponent>();
        storage.itemData = Engine::Ref<ScriptableItem>(Definition(type));
        storage.upgradeComponent = Engine::Ref<UpgradeComponent>(upgrade);
        storage.dropzoneTransform = Engine::Ref<Engine::Transform>(Point("Zone", zone));
        storage.isForNpcs = forNpcs;
        storage.uniqueID = uniqueID;
        go.SetActive(true);
        // The upgrade is not initialised here, so the capacity is fetched directly. The systems
        // are not told of the storage either; a test reports it itself with UpdateStorages.
        storage.UpdateCapacity();
        return storage;
    }

    // Adds new items from the bottom up, so the last kind given ends on top and decides where a
    // carrier goes first. The items come back in the same order, and an item that does not fit
    // fails the test.
    static std::vector<ItemComponent*> Fill(StackComponent& stack, const std::vector<ItemType>& kinds) {
        std::vector<ItemComponent*> items;
        for (ItemType kind : kinds) {
            items.push_back(&Carriers::Item(kind));
            EXPECT_TRUE(stack.AddToStack(items.back(), false));
        }
        return items;
    }

    // An item leaving the stack for a storage, as the drop zones report it.
    static void Deposit(StackComponent& stack, ItemComponent& item) {
        stack.RemoveFromStack(&item);
        Engine::Destroy(item.gameObject());
        stack.OnStackDeposit.Raise(&stack);
        // The last item produces two reports, a deposit and an empty stack. The worker's reaction
        // to both is checked to appear once.
        if (stack.GetCount() == 0) stack.OnStackEmpty.Raise(&stack);
    }

    // Horizontal distance; height is left out because an agent's position and a point may differ
    // in it.
    static float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
    // Accepts a square around the zone, by default 0.5 m to each side with 0.02 to spare, because
    // a worker heads for a spot near the zone and not for its exact centre.
    static bool Near(const Vector3& destination, const Vector3& zone, float within = 0.5f) {
        return std::fabs(destination.x - zone.x) <= within + 0.02f && std::fabs(destination.z - zone.z) <= within + 0.02f;
    }

    // Declared ahead of the world, so it is built before it and destroyed after it.
    Testkit::LogCapture log;
    Testkit::TestWorld tw;
    Carriers looks;
    std::unique_ptr<Engine::NavMeshData> mesh;
    std::vector<std::unique_ptr<ScriptableItem>> definitions;
    WorkersSystem* carriers = nullptr;
    ProductionWorkerSystem* production = nullptr;
    std::vector<ReactionType> reactions;
};

using CarrierTest = WorkerFixture;

TEST_F(CarrierTest, CapacityFollowsTheUpgradeAtEveryReport) {
    auto& worker = Worker<WorkerComponent>("Carrier", {0, 0, 0}, 10);
    UpgradeComponent& upgrade = *worker.upgradeComponent;
    EXPECT_EQ(worker.GetStack()->GetCapacity(), 10) << "the restore's report";
    upgrade.ProgressUpgrade(false);
    EXPECT_EQ(worker.GetStack()->GetCapacity(), 12);
    // The new step changes level 0 as well: at level 2 the value is 12 + (2 - 1) x 2.5 = 14.5, and
    // the capacity drops the fraction.
    upgrade.valueProgression = 2.5f;
    upgrade.ProgressUpgrade(false);
    EXPECT_EQ(worker.GetStack()->GetCapacity(), 14) << "the whole part of 12 - 2.5 + 2 x 2.5";
    worker.gameObject().SetActive(false);
    // At level 3 the value is 12 + 2 x 2.5 = 17, so a worker that still listened would show 17 and
    // not 14.
    upgrade.ProgressUpgrade(false);
    EXPECT_EQ(worker.GetStack()->GetCapacity(), 14) << "a disabled worker hears nothing";
}

TEST_F(CarrierTest, AFullCarrierLeavesWithAConfusedLookAndASmallGrabBox) {
    auto& worker = Worker<WorkerComponent>("Carrier", {0, 0, 0}, 10);
    StorageComponent& cash = Storage(ItemType::Cash, {8, 0, 4});
    carriers->UpdateStorages(&cash);
    StackComponent& stack = *worker.GetStack();
    Fill(stack, std::vector<ItemType>(9, ItemType::Cash));
    tw.RunFor(2);
    EXPECT_TRUE(reactions.empty()) << "nine of ten: it stays";
    // The tenth item fills the stack and starts the delay. The checks at 1.5 s and 1.65 s enclose
    // it: nothing has happened at the first, and at the second the worker has reacted, shrunk its
    // box and left.
    Fill(stack, {ItemType::Cash});
    tw.RunFor(1.5);
    EXPECT_TRUE(reactions.empty());
    EXPECT_EQ(worker.GetGrabber()->GetCollider()->size, Vector3(3, 1, 3));
    tw.RunFor(0.15);
    EXPECT_EQ(reactions, std::vector<ReactionType>{ReactionType::Confused});
    EXPECT_EQ(worker.GetGrabber()->GetCollider()->size, Vector3(1, 1, 1));
    // The small box also moves 1.5 m behind the worker, and it goes back to the middle once the
    // stack is empty.
    EXPECT_EQ(worker.GetGrabber()->GetCollider()->center, Vector3(0, 0, -1.5f));
    EXPECT_TRUE(Near(worker.GetNavAgent()->destination(), {8, 0, 4}));
}

TEST_F(CarrierTest, GoldAboveCashGoesToEachZoneInTurnAndBackToThePost) {
    auto& worker = Worker<WorkerComponent>("Carrier", {0, 0, 0}, 2);
    StorageComponent& cash = Storage(ItemType::Cash, {8, 0, -6});
    StorageComponent& gold = Storage(ItemType::Gold, {8, 0, 6});
    carriers->UpdateStorages(&cash);
    carriers->UpdateStorages(&gold);
    StackComponent& stack = *worker.GetStack();
    auto items = Fill(stack, {ItemType::Cash, ItemType::Gold});
    // Just past the delay that follows a full stack; two items fill this one.
    tw.RunFor(1.65);
    EXPECT_TRUE(Near(worker.GetNavAgent()->destination(), {8, 0, 6})) << "the top item's zone first";
    tw.RunFor(1);
    Deposit(stack, *items[1]);
    // Together with the 0.1 s below this encloses the 0.2 s pause: 0.15 s after the deposit the
    // old target stands, and at 0.25 s the next item's zone has replaced it.
    tw.RunFor(0.15);
    EXPECT_TRUE(Near(worker.GetNavAgent()->destination(), {8, 0, 6})) << "re-targeted only 0.2 s later";
    tw.RunFor(0.1);
    EXPECT_TRUE(Near(worker.GetNavAgent()->destination(), {8, 0, -6}));
    tw.RunFor(1);
    // Drops the earlier reactions, so that the check below sees those of the last deposit alone.
    reactions.clear();
    Deposit(stack, *items[0]);
    // No time has passed since the deposit, so the return is ordered within the report itself. It
    // aims at the exact post, without the spread used at zones, hence a distance of 0.
    EXPECT_EQ(Flat(worker.GetNavAgent()->destination(), worker.GetPoint()->position()), 0.f);
    EXPECT_EQ(worker.GetGrabber()->GetCollider()->size, Vector3(3, 1, 3));
    EXPECT_EQ(worker.GetGrabber()->GetCollider()->center, Vector3(0, 0, 0));
    EXPECT_EQ(reactions, std::vector<ReactionType>{ReactionType::Happy}) << "shown once for the two reports";
    tw.RunFor(0.3);
    EXPECT_EQ(Flat(worker.GetNavAgent()->destination(), worker.GetPoint()->position()), 0.f) << "an empty stack stays home";
}

TEST_F(CarrierTest, TheStorageMapKeepsTheFirstUsableNpcStoragePerKind) {
    StorageComponent& staff = Storage(ItemType::Cash, {1, 0, 0}, false);
    StorageComponent& first = Storage(ItemType::Cash, {2, 0, 0});
    StorageComponent& second = Storage(ItemType::Cash, {3, 0, 0});
    StorageComponent& third = Storage(ItemType::Cash, {4, 0, 0});
    StorageComponent& gold = Storage(ItemType::Gold, {5, 0, 0});
    struct Case {
        const char* what;
        std::function<void()> act;
        StorageComponent* cash;
    };
    // The steps build on one another: each starts from the map the one before it left, so their
    // order matters. The second storage is destroyed on the way and must not be used after that.
    const std::vector<Case> cases = {
        {"not for workers", [&] { carriers->UpdateStorages(&staff); }, nullptr},
        {"the first reporter", [&] { carriers->UpdateStorages(&first); }, &first},
        {"a later one is ignored", [&] { carriers->UpdateStorages(&second); }, &first},
        {"the recorded one is hidden", [&] { first.gameObject().SetActive(false); }, nullptr},
        {"the next reporter takes its place", [&] { carriers->UpdateStorages(&second); }, &second},
        {"the recorded one is destroyed", [&] { Engine::Destroy(second.gameObject()); tw.StepFrames(1); }, nullptr},
        {"replaced by the next", [&] { carriers->UpdateStorages(&third); }, &third},
        {"emptied before a bank move", [&] { carriers->UpdateStorages(&gold); BankSystem::OnBankPrePrestige.Raise(); }, nullptr},
    };
    // The lookup is repeated after each step. A hidden or destroyed storage gives null at once,
    // without a new report, and its place is then free for the next one that reports.
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(carriers->GetStorage(ItemType::Cash), c.cash) << c.what;
    }
    // Gold was recorded in the same step that raised the event, so this shows that the whole map
    // was emptied and not just the Cash entry.
    EXPECT_EQ(carriers->GetStorage(ItemType::Gold), nullptr);
    EXPECT_TRUE(carriers->GetStorages().empty());
    // Only storages reporting their upgrade are recorded.
    first.gameObject().SetActive(true);
    // The storage reports its own upgrade here, where the steps above called UpdateStorages for
    // it.
    first.OnUpgradePurchased(first.GetUpgrade(), true);
    EXPECT_EQ(carriers->GetStorage(ItemType::Cash), &first);
}

TEST_F(CarrierTest, AStrandedCarrierGoesWhenAStorageOfItsKindIsRecorded) {
    auto& worker = Worker<WorkerComponent>("Carrier", {0, 0, 0}, 2);
    StackComponent& stack = *worker.GetStack();
    // Two items fill the stack, with Gold on top, so the carrier wants to leave but has nowhere to
    // go.
    Fill(stack, {ItemType::Cash, ItemType::Gold});
    tw.RunFor(2);
    EXPECT_EQ(Flat(worker.GetNavAgent()->destination(), {0, 0, 0}), 0.f) << "no Gold storage: it stays";
    // Cash is in the stack too, but under the Gold, and the top item alone decides the target.
    carriers->UpdateStorages(&Storage(ItemType::Cash, {8, 0, -6}));
    tw.RunFor(0.5);
    EXPECT_EQ(Flat(worker.GetNavAgent()->destination(), {0, 0, 0}), 0.f) << "a storage of another kind moves nothing";
    carriers->UpdateStorages(&Storage(ItemType::Gold, {8, 0, 6}));
    // Two frames are enough: the delay after filling is long over, and the report itself sends the
    // worker off.
    tw.StepFrames(2);
    EXPECT_TRUE(Near(worker.GetNavAgent()->destination(), {8, 0, 6}));
}

// A carrier turns at a turning point only on its way back to the post: setting out from the post,
// the point its grab box meets as it shrinks must not cancel the walk to the storage.
TEST_F(CarrierTest, WorkersTurnToTheQueueAtTurningPoints) {
    struct Case {
        const char* what;
        bool production;
        bool walking;
        bool toPost;
        bool turns;
    };
    for (const Case c : {Case{"carrier on its way to the post", false, true, true, true},
                         Case{"carrier setting out from the post", false, true, false, false},
                         Case{"carrier standing", false, false, false, false},
                         Case{"production worker standing", true, false, false, true}}) {
        // Both kinds are handled through their common base. At 0.2 m/s the worker moves a few
        // centimetres at most during a case, so the queue stays almost exactly to the east of it.
        WorkerBody& worker = c.production ? static_cast<WorkerBody&>(Worker<ProductionWorkerComponent>("P", {0, 0, 0}, 4, 0.2f))
                                          : static_cast<WorkerBody&>(Worker<WorkerComponent>("C", {0, 0, 0}, 4, 0.2f));
        // Facing south at first, so that a turn to the east shows in x and the absence of one in
        // z.
        worker.transform().SetForward({0, 0, -1});
        // The walk goes to the same place in both carrier cases. Moving the post there is what
        // makes the first a way back; in the second the post is still at the start.
        if (c.toPost) worker.GetPoint()->SetPosition({0, 0, -10});
        if (c.walking) worker.WalkTo({0, 0, -10});
        tw.StepFrames(2);
        auto& point = tw.Create("Turn");
        // Tag and position are set before the collider is added, so the trigger is complete when
        // the worker first touches it.
        point.SetTag("RotatePoint");
        point.transform().SetPosition(worker.transform().position());
        auto& trigger = point.AddComponent<Engine::BoxCollider>();
        trigger.isTrigger = true;
        tw.RunFor(0.3);
        const Vector3 forward = worker.transform().forward();
        if (c.turns) {
            EXPECT_FALSE(worker.GetNavAgent()->hasPath()) << c.what;
            EXPECT_NEAR(forward.x, 1, 1e-3) << c.what << ": faces the queue target, 4 m east";
            EXPECT_NEAR(forward.y, 0, 1e-3) << c.what;
        } else {
            EXPECT_NEAR(forward.z, -1, 1e-3) << c.what;
            if (c.walking) {
                EXPECT_TRUE(worker.GetNavAgent()->hasPath()) << c.what;
            }
        }
        // The next case starts at the same spot, where a point or worker left over would be
        // touched as well. The two frames complete the destruction.
        Engine::Destroy(point);
        Engine::Destroy(worker.gameObject());
        tw.StepFrames(2);
    }
}

// The production worker: paper point (-6, 0, 6), money point (-6, 0, -6), deposit points and its post
// at the origin; it walks at 0.2 m/s, so it never arrives within a step.
class ProductionTest : public WorkerFixture {
protected:
    // `setup` runs before the worker is first enabled.
    ProductionWorkerComponent& Producer(const std::string& name = "Producer",
                                        const std::function<void(ProductionWorkerComponent&)>& setup = {}) {
        // The test's own setup runs last, so points it sets replace the three given here.
        return Worker<ProductionWorkerComponent>(name, {0, 0, 0}, 4, 0.2f, [&](ProductionWorkerComponent& worker) {
            worker.PaperGraberPoint = Engine::Ref<Engine::Transform>(Point("Paper", {-6, 0, 6}));
            worker.MoneyGraberPoint = Engine::Ref<Engine::Transform>(Point("Money", {-6, 0, -6}));
            worker.MoneyDepositePoint = {Engine::Ref<Engine::Transform>(Point("Deposit", {12, 0, 0}))};
            if (setup) setup(worker);
        });
    }
    Vector3 Destination(const ProductionWorkerComponent& worker) const { return worker.GetNavAgent()->destination(); }
    using State = ProductionWorkerSystem::ProductionState;
};

TEST_F(ProductionTest, StepsTakeEightSecondsInCircuitOrderAndSwitchTheGrabBox) {
    // Starts the state, without which the circuit would stay at its first step. It comes before
    // the worker because enabling one begins a step at once.
    production->OnInit();
    StorageComponent& safe = Storage(ItemType::Cash, {12, 0, 0});
    production->UpdateStorages(&safe);
    auto& worker = Producer();
    EXPECT_TRUE(production->isBuisy);
    // The value names the step after the current one. Enabling the worker has begun the paper step
    // and moved it on already.
    EXPECT_EQ(production->nextState, State::Production);
    Fill(*worker.GetStack(), {ItemType::PrintingPaper});
    const std::vector<std::pair<Vector3, State>> steps = {
        {{-6, 0, 6}, State::Production}, {{-6, 0, -6}, State::MoneyDistribution}, {{12, 0, 0}, State::Return}, {{0, 0, 0}, State::PaperInput}};
    for (size_t i = 0; i < steps.size(); ++i) {
        // A step lasts 8 s and the worker sets off halfway. The first run is 0.1 s longer, which
        // puts all later checks just past their moment: 4.1, 8.1, 12.1 and so on.
        tw.RunFor(i == 0 ? 4.1 : 4);
        EXPECT_TRUE(Near(Destination(worker), steps[i].first)) << "step " << i;
        EXPECT_EQ(production->nextState, steps[i].second) << "step " << i;
        EXPECT_EQ(worker.GetGrabber()->GetCollider()->size, Vector3(1, 1, 1)) << "loaded: the small box, step " << i;
        tw.RunFor(4);
        // The box opens at the end of the two collecting steps, paper and money. At the next check
        // it is small again, as the worker walks on loaded.
        const bool widened = i == 0 || i == 1;
        EXPECT_EQ(worker.GetGrabber()->GetCollider()->size, widened ? Vector3(3, 1, 3) : Vector3(1, 1, 1)) << "step " << i;
    }
    EXPECT_EQ(std::count(reactions.begin(), reactions.end(), ReactionType::Happy), 2);
    // Some 32 s at 0.2 m/s make at most 6.4 m, less than the 8.5 m to the paper or money point.
    // The circuit goes by time, not by arrival.
    EXPECT_LT(Flat(worker.transform().position(), {0, 0, 0}), 8.f) << "it never arrived anywhere";
}

TEST_F(ProductionTest, BeforeTheStateStartsTheWorkerKeepsWalkingToThePaper) {
    auto& worker = Producer();
    for (int step = 0; step < 3; ++step) {
        // OnInit has not been called, so three steps in a row repeat the first one and the state
        // does not advance.
        tw.RunFor(step == 0 ? 4.1 : 8);
        EXPECT_TRUE(Near(Destination(worker), {-6, 0, 6})) << step;
        EXPECT_EQ(production->nextState, State::PaperInput);
    }
    production->OnInit();
    // This run goes from 20.1 s to 28.1 s. The step that begins at 24 s is the first one after the
    // start, and it moves the state on.
    tw.RunFor(8);
    EXPECT_EQ(production->nextState, State::Production);
}

TEST_F(ProductionTest, AnInactiveOrDestroyedWorkerEndsTheCycle) {
    for (bool destroy : {false, true}) {
        auto& worker = Producer(destroy ? "Gone" : "Hidden");
        ASSERT_TRUE(production->isBuisy);
        tw.RunFor(1);
        if (destroy)
            Engine::Destroy(worker.gameObject());
        else
            worker.gameObject().SetActive(false);
        // This makes 4.2 s since the start. The missing worker is noticed when the walk would
        // begin, at 4 s, and not at the moment it disappears.
        tw.RunFor(3.2);
        EXPECT_FALSE(production->isBuisy) << destroy;
        auto& second = Producer("Second");
        EXPECT_TRUE(production->isBuisy) << "a worker enabled now starts";
        tw.RunFor(4.1);
        // The state was never started, so the second worker also begins with the paper, in both
        // rounds.
        EXPECT_TRUE(Near(Destination(second), {-6, 0, 6}));
        Engine::Destroy(second.gameObject());
        // The second worker vanishes after its walk began, so its step has to run out before the
        // system is idle again.
        tw.RunFor(8.1);
        EXPECT_FALSE(production->isBuisy);
    }
}

TEST_F(ProductionTest, ASecondWorkerIsNotStartedWhileOneIsServed) {
    auto& first = Producer("First");
    auto& second = Producer("Second");
    tw.RunFor(4.1);
    EXPECT_TRUE(Near(Destination(first), {-6, 0, 6}));
    // Neither a path nor a pending one: the second worker was given no target at all, though both
    // were enabled alike.
    EXPECT_FALSE(second.GetNavAgent()->hasPath());
    EXPECT_FALSE(second.GetNavAgent()->pathPending());
}

TEST_F(ProductionTest, TheClosestUsableDepositPointIsUsed) {
    // Points nearer in the order 2, 1, 0; storages by uniqueID, created out of order.
    StorageComponent& s2 = Storage(ItemType::Cash, {}, true, 30, 1);
    StorageComponent& s0 = Storage(ItemType::Cash, {}, true, 10, 1);
    StorageComponent& s1 = Storage(ItemType::Cash, {}, true, 20, 1);
    // Has the lowest ID and would come first if kinds were not told apart. The count of 3 below
    // shows that it is left out.
    Storage(ItemType::Gold, {}, true, 5, 1);
    auto& worker = Producer("Producer", [](ProductionWorkerComponent& w) {
        w.MoneyDepositePoint = {Engine::Ref<Engine::Transform>(Point("D0", {9, 0, 0})), Engine::Ref<Engine::Transform>(Point("D1", {6, 0, 0})),
                                Engine::Ref<Engine::Transform>(Point("D2", {3, 0, 0}))};
    });
    // Collects the storages again without a reporter. They are sorted by uniqueID, so 10, 20 and
    // 30 match the points D0, D1 and D2 by index.
    production->UpdateStorages(nullptr);
    ASSERT_EQ(production->GetStorages().size(), 3u);
    EXPECT_EQ(production->GetStorages()[0].Get(), &s0);
    EXPECT_EQ(production->GetStorages()[2].Get(), &s2);
    struct Case {
        const char* what;
        std::vector<StorageComponent*> full;
        int index;
    };
    for (const Case& c : {Case{"none full", {}, 2}, Case{"2 full", {&s2}, 1}, Case{"2 and 1 full", {&s2, &s1}, 0},
                          Case{"all full", {&s2, &s1, &s0}, 0}}) {
        for (StorageComponent* s : {&s0, &s1, &s2}) s->SetAmount(0);
        // The storages have room for one item, so an amount of 1 makes them full.
        for (StorageComponent* s : c.full) s->SetAmount(1);
        // From the worker at the origin the points lie 9, 6 and 3 m away. The nearest one whose
        // storage has room wins, so index 2, then 1, then 0; with all of them full the answer is 0
        // as well.
        EXPECT_EQ(production->GetClosestIndex(&worker), c.index) << c.what;
    }
    for (StorageComponent* s : {&s0, &s1, &s2}) s->SetAmount(0);
    Engine::Destroy(s2.gameObject());
    // The list is not rebuilt here, so its third entry is a dead reference and the second point
    // becomes the nearest usable one.
    tw.StepFrames(1);
    EXPECT_EQ(production->GetClosestIndex(&worker), 1) << "a destroyed storage counts as full";
    production->UpdateStorages(nullptr);
    // The rebuilt list no longer matches the points in number, and the result is index 0, although
    // point 1 is nearer.
    EXPECT_EQ(production->GetClosestIndex(&worker), 0) << "two storages, three points";
    worker.MoneyDepositePoint.clear();
    // Set by hand, so that the position asked for is the one of the deposit step.
    production->nextState = State::MoneyDistribution;
    EXPECT_EQ(production->GetPositionState(&worker), worker.GetPoint()->position()) << "no points: the post";
}

TEST_F(ProductionTest, NoPathHoldsAStepBeyondItsWait) {
    production->OnInit();
    auto& worker = Producer("Producer", [](ProductionWorkerComponent& w) {
        w.PaperGraberPoint = Engine::Ref<Engine::Transform>(Point("Island", {60, 0, 0}));
    });
    tw.RunFor(4.1);
    // The island cannot be reached, so the walk begun at 4 s has no valid path.
    EXPECT_EQ(worker.GetNavAgent()->pathStatus(), Engine::NavMeshPathStatus::PathInvalid);
    tw.RunFor(8);
    EXPECT_TRUE(Near(Destination(worker), {-6, 0, -6})) << "the next step began on time";
    // Off the mesh the agent plans nothing; the steps go on all the same.
    worker.GetNavAgent()->Warp({200, 0, 200});
    // Warp and transform are both moved, well beyond floor and island, so that the agent cannot
    // find its way back to the mesh.
    worker.transform().SetPosition({200, 0, 200});
    // From 12.1 s to 36.1 s steps begin at 16, 24 and 32 s. They move the state through Return and
    // PaperInput to Production.
    tw.RunFor(24);
    EXPECT_EQ(production->nextState, State::Production) << "three more steps";
    EXPECT_TRUE(production->isBuisy);
}

TEST_F(ProductionTest, AStaleChainEndsWithoutTouchingTheSystem) {
    production->OnInit();
    auto& worker = Producer();
    // Each chain of steps has its own token, by which one that was replaced can be told from the
    // current one.
    const uint64_t first = production->GetToken();
    tw.RunFor(2);
    // The bank move: idle, then the worker off and on.
    production->SetBusy(false);
    worker.gameObject().SetActive(false);
    worker.gameObject().SetActive(true);
    EXPECT_NE(production->GetToken(), first);
    EXPECT_TRUE(production->isBuisy);
    EXPECT_EQ(production->nextState, State::MoneyDistribution) << "two advances: the old chain and the new";
    // Now at 9 s. The old chain would have ended at 8 s, while the new one, begun at 2 s, runs
    // until 10 s.
    tw.RunFor(7);
    EXPECT_TRUE(production->isBuisy) << "the old chain's end at 8 s is ignored";
    EXPECT_EQ(production->nextState, State::MoneyDistribution);
    // Now at 10.2 s, just past the new chain's first step. The state has moved by one, where two
    // live chains would have moved it further.
    tw.RunFor(1.2);
    EXPECT_EQ(production->nextState, State::Return) << "one chain goes on";
    tw.RunFor(8);
    EXPECT_EQ(production->nextState, State::PaperInput);
}

} // namespace
