/*
 * Plays robberies in the bank scene and follows their effect on customers, safes, money and the
 * player. SetUp brings the bank to a busy state, and each test then sets the safety level and
 * starts a robbery by hand. At level 1 the thieves loot until the police are called, at level 2
 * the guards repel them, and a bank load cuts a robbery short. Most results are read from the
 * static sets in which the components are registered, so the helpers count what is in the scene at
 * that moment.
 */
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "game/bank/BanditComponent.h"
#include "game/bank/ClientComponent.h"
#include "game/bank/HostageComponent.h"
#include "game/bank/LootingPoint.h"
#include "game/bank/QueueComponent.h"
#include "game/bank/QueueSystem.h"
#include "game/bank/RobberyScreenUI.h"
#include "game/bank/RobberySystem.h"
#include "game/bank/ThiefComponent.h"
#include "game/core/ItemsSystem.h"
#include "game/core/StorageComponent.h"
#include "game/progression/BankSystem.h"
#include "tests/scenarios/BankSceneFixture.h"
#include "tests/testkit/UiDriver.h"

#include <gtest/gtest.h>

namespace {

// The shipped bank for a returning player past the tutorial, with money in the balance, items in the
// safes and customers at the counter. The remote schedule is pushed away: the test starts robberies.
class BankRobberyScenarioTest : public Scenarios::BankSceneFixture {
protected:
    // The base has to run first, since it loads the scene that everything below works on. The
    // random state is set after that load, so the run that follows draws the same sequence each
    // time.
    void SetUp() override {
        BankSceneFixture::SetUp();
        Engine::Random::InitState(7);
        robbery = &Tavrin::Bootstrap::GetSystem<RobberySystem>();
        Player().TutorialStage = 5;
        // The police come by the button without an advert.
        Player().IsNoRvsEnabled = true;
        // Far beyond the time any test simulates, so no scheduled robbery mixes with the one a
        // test starts.
        Game().NextRobberyDelay = 1e9f;
        ItemsSystem::i->AddItem(ItemType::Salary, 2000);
        // Forty seconds for customers to come in and queue. The safes are filled only afterwards,
        // so whatever was carried in or out meanwhile does not change the starting amounts.
        world.RunFor(40);
        for (StorageComponent* s : StorageComponent::Hashset) s->SetAmount(s->GetCapacity());
        removed = 0;
        ClientComponent::OnClientDestroyed.Add([this](ClientComponent*) { ++removed; });
        RobberySystem::OnRobberyRepelled.Add([this] { ++repelled; });
    }
    // These events are static and outlive the test, while their handlers hold this object's
    // pointer. They must be cleared before the object is gone, or the next event would call into a
    // destroyed test.
    ~BankRobberyScenarioTest() override {
        QueueSystem::ResetStatics();
        ClientComponent::OnClientDestroyed.Clear();
        RobberySystem::OnRobberyRepelled.Clear();
    }

    Tavrin::PlayerData& Player() { return *Tavrin::GameSystemAccess::Player(*robbery); }
    Tavrin::GameData& Game() { return *Tavrin::GameSystemAccess::Game(*robbery); }
    int Balance() const { return ItemsSystem::i->GetItemAmount(ItemType::Salary); }
    // Sums all registered safes, so it does not matter which of them a thief picks.
    int Stored() const {
        int sum = 0;
        for (StorageComponent* s : StorageComponent::Hashset) sum += s->GetAmount();
        return sum;
    }
    size_t Queued() const {
        size_t n = 0;
        for (QueueComponent* q : QueueComponent::Hashset) n += q->GetClients().size();
        return n;
    }
    // Expects the player to carry a HostageComponent; the first test asserts that before it relies
    // on the answer.
    bool PlayerIsHostage() const { return player->GetComponent<HostageComponent>()->IsHostage(); }

    RobberySystem* robbery = nullptr;
    int removed = 0;
    int repelled = 0;
};

TEST_F(BankRobberyScenarioTest, UnsafeThievesLootTheSafesUntilThePoliceComeAndThenTheBankGoesBackToWork) {
    ASSERT_GT(Queued(), 0u) << "customers queue before the raid";
    ASSERT_NE(player->GetComponent<HostageComponent>(), nullptr);
    Game().SafetyLevel = 1;
    // Both totals are taken before the start, because looting and draining are proved only by a
    // drop from them.
    const int stored = Stored();
    const int balance = Balance();
    robbery->ButtonStartRobbery();
    ASSERT_TRUE(Game().IsRobberyInProgress);
    ASSERT_GT(LootingPoint::Hashset.size(), 0u);
    EXPECT_EQ(ThiefComponent::Hashset.size(), LootingPoint::Hashset.size()) << "a thief per looting point";

    world.RunFor(4);
    EXPECT_TRUE(PlayerIsHostage());
    EXPECT_EQ(Queued(), 0u) << "the customers run for the exit";
    // When a thief arrives depends on its path, so this waits for the theft to begin. The three
    // seconds after it then cover actual looting.
    ASSERT_TRUE(world.RunUntil([&] { return robbery->IsStealing(); }, 20)) << "a thief reaches its safe";
    world.RunFor(3);
    EXPECT_LT(Stored(), stored) << "the safes are looted";
    EXPECT_LT(Balance(), balance) << "money drains";
    ASSERT_TRUE(Game().IsRobberyInProgress);

    auto& screen = Tavrin::UIManager::GetUIScreen<RobberyScreenUI>();
    ASSERT_TRUE(screen.policeButton->gameObject().activeInHierarchy());
    // Read just before the click, so money still being taken during or after the arrival of the
    // police would break the later comparison.
    const int drained = Balance();
    Testkit::UiDriver(world.world()).Click(*screen.policeButton, 2);
    EXPECT_FALSE(Game().IsRobberyInProgress) << "the police end it";
    EXPECT_FALSE(PlayerIsHostage());
    world.RunFor(3);
    EXPECT_EQ(Balance(), drained) << "nothing more is taken";
    // The robbery ends at once but the robbers still have to walk out, so their set empties later.
    ASSERT_TRUE(world.RunUntil([&] { return BanditComponent::Hashset.empty(); }, 30)) << "the robbers leave by the exits";
    ASSERT_TRUE(world.RunUntil([&] { return Queued() > 0; }, 30)) << "customers line up again";
}

TEST_F(BankRobberyScenarioTest, SafeEnoughTheGuardsRepelTheRobberyAfterThreeSeconds) {
    Game().SafetyLevel = 2;
    robbery->ButtonStartRobbery();
    ASSERT_TRUE(Game().IsRobberyInProgress);
    // 2.9 and then 0.2 seconds bracket the three-second mark: still running at 2.9, over by 3.1.
    // The gap leaves room for whole frames.
    world.RunFor(2.9);
    EXPECT_TRUE(Game().IsRobberyInProgress);
    EXPECT_FALSE(PlayerIsHostage());
    world.RunFor(0.2);
    EXPECT_FALSE(Game().IsRobberyInProgress);
    EXPECT_EQ(repelled, 1);
    EXPECT_TRUE(Player().IsNoMoreRobberyCameraChange);
    EXPECT_GT(Queued(), 0u) << "nobody ran";
    ASSERT_TRUE(world.RunUntil([&] { return BanditComponent::Hashset.empty(); }, 30));
}


TEST_F(BankRobberyScenarioTest, ABankLoadEndsTheRobberyOfTheBankLeftBehind) {
    Game().SafetyLevel = 1;
    int ends = 0;
    // The token is kept because the destructor does not clear this event, and the handler refers
    // to a local of this test.
    const Engine::EventToken token = RobberySystem::OnRobberyEnd.Add([&] { ++ends; });
    robbery->ButtonStartRobbery();
    world.RunFor(1);
    // Loading the same bank again is enough. The next check runs without a frame in between, so
    // the robbery has to end inside the call itself.
    Tavrin::Bootstrap::GetSystem<BankSystem>().LoadBank(1);
    EXPECT_FALSE(Game().IsRobberyInProgress);
    EXPECT_EQ(ends, 1);
    // Goes to six seconds after the start, past the four at which the first test finds the player
    // held. A step still pending from the robbery would show here, as would a second end event.
    world.RunFor(5);
    EXPECT_FALSE(PlayerIsHostage()) << "the robbery's later steps do not run";
    EXPECT_EQ(ends, 1);
    ASSERT_TRUE(world.RunUntil([&] { return BanditComponent::Hashset.empty(); }, 30));
    RobberySystem::OnRobberyEnd.Remove(token);
}

} // namespace
