#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/PlayerData.h"
#include "game/bank/ClientComponent.h"
#include "game/bank/QueueComponent.h"
#include "game/bank/QueueSystem.h"
#include "game/core/InputSystem.h"
#include "game/core/ItemsSystem.h"
#include "game/core/ProductionWorkerSystem.h"
#include "game/core/StorageComponent.h"
#include "game/core/StorageSystem.h"
#include "game/core/WorkerComponent.h"
#include "game/core/WorkersSystem.h"
#include "game/progression/UpgradeComponent.h"
#include "tests/scenarios/BankSceneFixture.h"
#include "tests/testkit/UiDriver.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

float Flat(const Engine::Vector3& a, const Engine::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Every item the storages of the scene hold.
int StoredItems() {
    int total = 0;
    for (StorageComponent* s : StorageComponent::Hashset) total += s->GetAmount();
    return total;
}

// The shipped bank as a fresh record restores it.
class BankWorkersScenarioTest : public Scenarios::BankSceneFixture {
protected:
    void SetUp() override {
        BankSceneFixture::SetUp();
        world.RunFor(1.2);
        carrier = Engine::FindObjectOfType<WorkerComponent>(true);
        producer = Engine::FindObjectOfType<ProductionWorkerComponent>(true);
        ASSERT_NE(carrier, nullptr);
        ASSERT_NE(producer, nullptr);
    }
    static StorageComponent& Cash() {
        for (StorageComponent* s : StorageComponent::Hashset)
            if (s->GetItemType() == ItemType::Cash) return *s;
        throw std::logic_error("no cash storage");
    }

    WorkerComponent* carrier = nullptr;
    ProductionWorkerComponent* producer = nullptr;
};

TEST_F(BankWorkersScenarioTest, TheWorkersAreHiredByTheirFirstLevelAndKeptOutOfPlayerZones) {
    UpgradeComponent& carrierUpgrade = *carrier->upgradeComponent;
    UpgradeComponent& producerUpgrade = *producer->upgradeComponent;
    EXPECT_EQ(carrierUpgrade.GetUniqueID(), 7);
    EXPECT_EQ(producerUpgrade.GetUniqueID(), 8);
    EXPECT_LT(carrierUpgrade.GetPrice(), producerUpgrade.GetPrice());
    EXPECT_FALSE(carrier->gameObject().activeSelf()) << "nobody is hired at level 0";
    EXPECT_FALSE(producer->gameObject().activeSelf());
    EXPECT_EQ(carrier->GetPoint()->gameObject().name(), "CarrierPost");
    EXPECT_EQ(Engine::GameObject::Find("CarrierStation")->transform().Find("Canvas/Title")->gameObject().GetComponent<Engine::Text>()->text(),
              carrierUpgrade.GetTitle());
    carrierUpgrade.ProgressUpgrade(false);
    EXPECT_TRUE(carrier->gameObject().activeInHierarchy());
    EXPECT_EQ(carrier->GetStack()->GetCapacity(), 2);
    carrierUpgrade.ProgressUpgrade(false);
    EXPECT_EQ(carrier->GetStack()->GetCapacity(), 4);
    EXPECT_TRUE(carrier->gameObject().activeInHierarchy());

    const int workers = Engine::LayerMask::NameToLayer("Workers");
    const int turns = Engine::LayerMask::NameToLayer("TurnPoints");
    EXPECT_EQ(carrier->gameObject().layer(), workers);
    EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(Engine::LayerMask::NameToLayer("PlayerZones"), workers));
    EXPECT_FALSE(Engine::Physics::GetIgnoreLayerCollision(turns, workers));
    EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(turns, carrier->GetGrabber()->gameObject().layer()));
    EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(turns, Engine::LayerMask::NameToLayer("Player")));
}

TEST_F(BankWorkersScenarioTest, AHiredCarrierTakesAFullLoadToTheCashSafeAndComesBack) {
    carrier->upgradeComponent->ProgressUpgrade(false);
    world.StepFrames(2);
    StorageComponent& safe = Cash();
    StackComponent& stack = *carrier->GetStack();
    const int money = ItemsSystem::i->GetItemAmount(ItemType::Salary);
    const int load = stack.GetCapacity();
    for (int n = 0; n < load; ++n) ASSERT_TRUE(stack.AddToStack(ItemsSystem::i->CreateItem(*safe.GetItemData(), stack.transform()), false));
    // Customers of its queue may hand it more on the way back; each item in the safe pays 10.
    ASSERT_TRUE(world.RunUntil([&] { return safe.GetAmount() >= load; }, 20)) << "amount " << safe.GetAmount();
    EXPECT_EQ(ItemsSystem::i->GetItemAmount(ItemType::Salary), money + 10 * safe.GetAmount());
    ASSERT_TRUE(world.RunUntil([&] { return !carrier->GetNavAgent()->hasPath(); }, 20)) << "stopped by its turning point";
    EXPECT_LT(Flat(carrier->transform().position(), carrier->GetPoint()->position()), 1.f);
    world.RunFor(0.5);
    const Engine::Vector3 toQueue = (carrier->queueTarget->position() - carrier->transform().position()).normalized();
    EXPECT_GT(Engine::Vector3::Dot(carrier->transform().forward(), toQueue), 0.95f) << "faces its queue";
}

TEST_F(BankWorkersScenarioTest, AHiredProductionWorkerMovesPrintedCashIntoTheSafe) {
    producer->upgradeComponent->ProgressUpgrade(false);
    StorageComponent& safe = Cash();
    const int money = ItemsSystem::i->GetItemAmount(ItemType::Salary);
    world.RunFor(70);
    EXPECT_GT(safe.GetAmount(), 0) << "two rounds of its circuit";
    EXPECT_EQ(ItemsSystem::i->GetItemAmount(ItemType::Salary), money + 10 * safe.GetAmount());
    EXPECT_EQ(Tavrin::Bootstrap::GetSystem<ProductionWorkerSystem>().GetStorages().size(), 1u);
}

} // namespace
namespace {

// The shipped bank as it starts, restored by its own loaders, with customers coming to the carrier's queue.
class BankCarrierScenarioTest : public Scenarios::BankSceneFixture {};

TEST_F(BankCarrierScenarioTest, AHiredCarrierCarriesTheCustomersItemsFromItsQueueIntoTheSafes) {
    world.RunFor(1.2);
    auto* found = Engine::FindObjectOfType<WorkerComponent>(true);
    ASSERT_NE(found, nullptr);
    Engine::Ref<WorkerComponent> carrier(*found);
    carrier->upgradeComponent->ProgressUpgrade(true);
    const int before = StoredItems();
    const int money = ItemsSystem::i->GetItemAmount(ItemType::Salary);
    const int load = carrier->GetStack()->GetCapacity();
    // Two full loads handed over by customers, each carried to the safes.
    ASSERT_TRUE(world.RunUntil([&] { return StoredItems() >= before + 2 * load; }, 180)) << "stored " << StoredItems() - before;
    EXPECT_GT(ItemsSystem::i->GetItemAmount(ItemType::Salary), money);
    ASSERT_TRUE(world.RunUntil([&] { return !carrier->GetNavAgent()->hasPath(); }, 20));
    EXPECT_LT(Flat(carrier->transform().position(), carrier->GetPoint()->position()), 1.5f) << "back at its post";
}

// The shipped bank with both workers hired: the player, on the stick, serves the counter's queue while
// the carrier serves its own and the production worker carries printed cash.
class BankServingScenarioTest : public Scenarios::BankSceneFixture {
protected:
    void SetUp() override {
        BankSceneFixture::SetUp();
        // Seeded once every system has started, so that draws at their start do not shift the run.
        // The run still hangs on the draws: customers bound for the counter may be served on their way
        // by the carrier's grab box, and with some sequences too few reach the player in time.
        ASSERT_TRUE(world.RunUntil([] { return Tavrin::Bootstrap::GetCurrentGamestate() == Tavrin::EGamestate::Gameplay; }, 5));
        world.StepFrames(1);
        Engine::Random::InitState(2);
        world.RunFor(1.2);
        carrier = Engine::FindObjectOfType<WorkerComponent>(true);
        producer = Engine::FindObjectOfType<ProductionWorkerComponent>(true);
        ASSERT_TRUE(carrier && producer);
        carrier->upgradeComponent->ProgressUpgrade(false);
        producer->upgradeComponent->ProgressUpgrade(false);
        joystick = Tavrin::Bootstrap::GetSystem<InputSystem>().GetJoystick();
        ASSERT_NE(joystick, nullptr);
        // Every item a storage takes, what it pays, and who brought it.
        receipts = StorageComponent::OnStorageReceivedItem.Add([this](ItemType, int pay, Engine::Transform*) {
            ++received;
            paid += pay;
        });
        player->GetStack()->OnStackDeposit.Add([this](StackComponent*) { ++byPlayer; });
        fromCarrier = WorkerComponent::WorkerStackDeposited.Add([this](WorkerComponent*) { ++byCarrier; });
        fromOperator = ProductionWorkerComponent::WorkerStackDeposited.Add([this](ProductionWorkerComponent*) { ++byOperator; });
    }
    ~BankServingScenarioTest() override {
        StorageComponent::OnStorageReceivedItem.Remove(receipts);
        WorkerComponent::WorkerStackDeposited.Remove(fromCarrier);
        ProductionWorkerComponent::WorkerStackDeposited.Remove(fromOperator);
        QueueSystem::ResetStatics();
    }

    static QueueComponent& Queue(const std::string& name) {
        for (QueueComponent* q : QueueComponent::Hashset)
            if (q->gameObject().name() == name) return *q;
        throw std::logic_error("no queue " + name);
    }
    static StorageComponent& StorageFor(ItemType type) {
        for (StorageComponent* s : StorageComponent::Hashset)
            if (s->GetItemType() == type) return *s;
        throw std::logic_error("no storage of that kind");
    }
    // Holds the stick towards the point, frame by frame, and lets go there; false when it took longer
    // than the seconds given.
    bool SteerTo(const Engine::Vector3& point, double seconds = 15) {
        const double end = Engine::Time::time() + seconds;
        finger.Press(Engine::UiDriver::JoystickCentre(*joystick));
        bool arrived = false;
        while (!arrived && Engine::Time::time() < end) {
            Engine::Vector3 to = point - player->transform().position();
            to.y = 0;
            if (to.magnitude() < 0.25f) {
                arrived = true;
                break;
            }
            // The stick's up is the camera's forward on the floor, its right the camera's right.
            const Engine::Transform& view = Engine::Camera::main()->transform();
            Engine::Vector3 forward = view.forward(), right = view.right();
            forward.y = right.y = 0;
            const Engine::Vector3 d = to.normalized();
            const float tilt = std::min(1.f, to.magnitude());
            const Engine::Vector2 stick(Engine::Vector3::Dot(d, right.normalized()), Engine::Vector3::Dot(d, forward.normalized()));
            finger.MoveTo(Engine::UiDriver::JoystickPoint(*joystick, stick * tilt));
        }
        finger.Release();
        return arrived;
    }

    WorkerComponent* carrier = nullptr;
    ProductionWorkerComponent* producer = nullptr;
    const Engine::FloatingJoystick* joystick = nullptr;
    Testkit::UiDriver finger{world.world()};
    int received = 0, paid = 0, byPlayer = 0, byCarrier = 0, byOperator = 0;
    Engine::EventToken receipts, fromCarrier, fromOperator;
};

TEST_F(BankServingScenarioTest, ThePlayerServesTheCounterWhileTheCarrierServesItsQueueAndTheOperatorMovesCash) {
    const int storedBefore = StoredItems();
    const int balanceBefore = ItemsSystem::i->GetItemAmount(ItemType::Salary);

    // Out of the customers' way first: a grab box in their path takes their items as they pass.
    ASSERT_TRUE(SteerTo({2.5f, 0, -5}));
    // Then round the counter's line to the spot before its front customer.
    QueueComponent& counter = Queue("CounterQueue");
    ASSERT_TRUE(world.RunUntil([&] { return !counter.GetClients().empty() && counter.GetClients().front()->AtEndOfPath(); }, 60));
    Engine::Ref<ClientComponent> front(counter.GetClients().front());
    const int carried = front->GetStack()->GetCount();
    ASSERT_GT(carried, 0);
    const Engine::Vector3 spot = front->transform().position() + front->transform().forward() * 1.1f;
    ASSERT_TRUE(SteerTo({2.5f, 0, spot.z}));
    ASSERT_TRUE(SteerTo(spot));
    StackComponent& stack = *player->GetStack();
    ASSERT_TRUE(world.RunUntil([&] { return !front || !counter.Contains(front.Get()); }, 10)) << "served, it leaves";
    EXPECT_EQ(stack.GetCount(), std::min(carried, stack.GetCapacity()));
    // The next ones move up to the spot and hand over in turn.
    const int wanted = std::min(3, stack.GetCapacity());
    ASSERT_TRUE(world.RunUntil([&] { return stack.GetCount() >= wanted; }, 60)) << "carrying " << stack.GetCount();
    const int taken = stack.GetCount();

    // Each kind carried into its safe's drop zone.
    ASSERT_TRUE(SteerTo({2.5f, 0, spot.z}));
    while (stack.GetCount() > 0) {
        const ItemType kind = stack.GetTopItem()->GetItemType();
        StorageComponent& safe = StorageFor(kind);
        ASSERT_NE(safe.GetDropzoneTransform(), nullptr);
        ASSERT_TRUE(SteerTo(safe.GetDropzoneTransform()->position())) << "to the zone of kind " << static_cast<int>(kind);
        ASSERT_TRUE(world.RunUntil([&] { return stack.GetCount() == 0 || stack.GetTopItem()->GetItemType() != kind; }, 10));
    }
    EXPECT_EQ(byPlayer, taken);
    ASSERT_TRUE(SteerTo({2, 0, 7}));

    // Meanwhile the carrier's customers filled it and it unloads; the operator's cash lands in the cash safe.
    ASSERT_TRUE(world.RunUntil([&] { return byCarrier >= carrier->GetStack()->GetCapacity() && byOperator > 0; }, 180))
        << "carrier " << byCarrier << ", operator " << byOperator;
    world.RunFor(2);
    EXPECT_EQ(received, byPlayer + byCarrier + byOperator) << "only the three of them store";
    EXPECT_EQ(StoredItems() - storedBefore, received) << "every deposited item is in a storage";
    EXPECT_EQ(ItemsSystem::i->GetItemAmount(ItemType::Salary) - balanceBefore, paid);
    EXPECT_GE(paid, 10 * received) << "each item pays at least its cash value";

}

} // namespace
