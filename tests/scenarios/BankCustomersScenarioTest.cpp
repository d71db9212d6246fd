#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "framework/data/PlayerData.h"
#include "game/bank/ClientComponent.h"
#include "game/bank/ClientsSystem.h"
#include "game/bank/DonationComponent.h"
#include "game/bank/QueueComponent.h"
#include "game/bank/QueueSystem.h"
#include "game/core/StackComponent.h"
#include "game/progression/UpgradeComponent.h"
#include "tests/scenarios/BankSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The shipped bank as a fresh record restores it.
class BankCustomersScenarioTest : public Scenarios::BankSceneFixture {
protected:
    void SetUp() override {
        BankSceneFixture::SetUp();
        Engine::Random::InitState(7);
    }
    ~BankCustomersScenarioTest() override { QueueSystem::ResetStatics(); }

    QueueComponent& Queue(const std::string& name) {
        for (QueueComponent* q : QueueComponent::Hashset)
            if (q->gameObject().name() == name) return *q;
        throw std::logic_error("no queue " + name);
    }
};

TEST_F(BankCustomersScenarioTest, CustomersComeFromTheStreetLineUpAndAreServedAtTheCounter) {
    const int characters = Engine::LayerMask::NameToLayer("Characters");
    EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(Engine::LayerMask::NameToLayer("PlayerZones"), characters));
    EXPECT_EQ(QueueSystem::QueueCapacity, 14);
    QueueComponent& counter = Queue("CounterQueue");
    QueueComponent& carrier = Queue("CarrierQueue");

    // Out of the customers' way: a grab box in their path takes their items as they pass.
    player->transform().SetPosition({6, player->transform().position().y, -7});
    world.RunFor(60);
    EXPECT_EQ(player->GetStack()->GetCount(), 0);
    auto& clients = Tavrin::Bootstrap::GetSystem<ClientsSystem>();
    EXPECT_GE(static_cast<int>(ClientComponent::Hashset.size()), 3) << "customers within the first minute";
    EXPECT_LE(static_cast<int>(ClientComponent::Hashset.size()), clients.GetCurrentCapacity());
    EXPECT_EQ(counter.GetClients().size() + carrier.GetClients().size(), ClientComponent::Hashset.size());
    // The carrier's wide grab box (3 × 3 about its post) reaches the hand-over of its queue's front customer.
    for (int n = 0; n < 100 && (carrier.GetClients().empty() || !carrier.GetClients().front()->AtEndOfPath()); ++n) world.RunFor(0.2);
    ASSERT_FALSE(carrier.GetClients().empty());
    const Engine::GameObject* post = Engine::GameObject::Find("CarrierPost");
    ASSERT_NE(post, nullptr);
    const Engine::Vector3 handOver =
        carrier.GetClients().front()->GetComponentInChildren<DonationComponent>()->transform().position() - post->transform().position();
    EXPECT_LE(std::abs(handOver.x), 1.5f);
    EXPECT_LE(std::abs(handOver.z), 1.5f);

    // Fronts whose patience ran out have left angrily meanwhile; wait for the next one at its spot.
    for (int n = 0; n < 100 && (counter.GetClients().empty() || !counter.GetClients().front()->AtEndOfPath()); ++n) world.RunFor(0.2);
    ASSERT_FALSE(counter.GetClients().empty());
    ClientComponent& front = *counter.GetClients().front();
    EXPECT_EQ(front.gameObject().layer(), characters);
    ASSERT_TRUE(front.AtEndOfPath()) << "the front customer stands at the counter";
    const int carried = front.GetStack()->GetCount();
    ASSERT_GT(carried, 0);

    // The player steps up to the front customer: its grab box meets the hand-over trigger.
    const Engine::Vector3 at = front.transform().position() + front.transform().forward() * 1.1f;
    player->transform().SetPosition({at.x, player->transform().position().y, at.z});
    Engine::Ref<ClientComponent> served(&front);
    world.RunFor(1.5);
    EXPECT_EQ(player->GetStack()->GetCount(), std::min(carried, player->GetStack()->GetCapacity()));
    ASSERT_TRUE(served);
    EXPECT_EQ(served->GetQueueTransform(), nullptr) << "served, it leaves";
    EXPECT_FALSE(counter.Contains(served.Get()));
    world.RunFor(30);
    EXPECT_FALSE(served) << "destroyed at the exit in the street";
}

} // namespace
