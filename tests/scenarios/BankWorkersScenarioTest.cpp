#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/PlayerData.h"
#include "game/core/ItemsSystem.h"
#include "game/core/ProductionWorkerSystem.h"
#include "game/core/StorageComponent.h"
#include "game/core/StorageSystem.h"
#include "game/core/WorkerComponent.h"
#include "game/core/WorkersSystem.h"
#include "game/progression/UpgradeComponent.h"
#include "tests/scenarios/BankSceneFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

float Flat(const Engine::Vector3& a, const Engine::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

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
    EXPECT_EQ(carrier->GetStack()->GetCapacity(), 4);
    carrierUpgrade.ProgressUpgrade(false);
    EXPECT_EQ(carrier->GetStack()->GetCapacity(), 6);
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
    for (int n = 0; n < stack.GetCapacity(); ++n) ASSERT_TRUE(stack.AddToStack(ItemsSystem::i->CreateItem(*safe.GetItemData(), stack.transform()), false));
    ASSERT_TRUE(world.RunUntil([&] { return safe.GetAmount() == 4; }, 20)) << "amount " << safe.GetAmount();
    EXPECT_EQ(ItemsSystem::i->GetItemAmount(ItemType::Salary), money + 40);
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
    auto stored = [] {
        int total = 0;
        for (StorageComponent* s : StorageComponent::Hashset) total += s->GetAmount();
        return total;
    };
    const int before = stored();
    const int money = ItemsSystem::i->GetItemAmount(ItemType::Salary);
    const int load = carrier->GetStack()->GetCapacity();
    // Two full loads handed over by customers, each carried to the safes.
    ASSERT_TRUE(world.RunUntil([&] { return stored() >= before + 2 * load; }, 180)) << "stored " << stored() - before;
    EXPECT_GT(ItemsSystem::i->GetItemAmount(ItemType::Salary), money);
    ASSERT_TRUE(world.RunUntil([&] { return !carrier->GetNavAgent()->hasPath(); }, 20));
    EXPECT_LT(Flat(carrier->transform().position(), carrier->GetPoint()->position()), 1.5f) << "back at its post";
}

} // namespace
