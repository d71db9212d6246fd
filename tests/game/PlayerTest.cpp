/*
 * Drives the player's movement, carried stack and two upgrades in a small simulated world and
 * checks the speed, weight and capacity that result. The fixture builds a fresh scene for each
 * test and steps it by a frame; a test then sets values straight on the components, or calls Bind
 * first so that upgrade levels reach the stack. Boosts lay a temporary speed or capacity over
 * those values, so the boost tests compare the state before, during and after one.
 */
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/tween/Tweens.h"
#include "game/core/ItemComponent.h"
#include "game/core/MoveComponent.h"
#include "game/core/PlayerComponent.h"
#include "game/progression/UpgradeComponent.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// A player (agent, controller-less movement, stack, a model with an animator) and its two upgrades.
class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() {
        tw.LoadScene([this](Engine::Scene&) {
            auto& go = Engine::GameObject::Create("Player");
            go.AddComponent<Engine::NavMeshAgent>();
            move = &go.AddComponent<MoveComponent>();
            move->speed = 6;
            stack = &go.AddComponent<StackComponent>();
            stack->weight = 0.5f;
            player = &go.AddComponent<PlayerComponent>();
            auto& model = Engine::GameObject::Create("Model");
            model.transform().SetParent(&go.transform());
            animator = &model.AddComponent<Engine::Animator>();
            speed = &Engine::GameObject::Create("Speed").AddComponent<UpgradeComponent>();
            capacity = &Engine::GameObject::Create("Capacity").AddComponent<UpgradeComponent>();
            capacity->startingValue = 10;
            capacity->valueProgression = 2.5f;
        });
        tw.StepFrames(1);
    }
    // The event is static and outlives the test's world, so handlers left on it would still be
    // there for the next test.
    ~PlayerTest() override { UpgradeComponent::OnUpgraded.Clear(); }

    // Connects the upgrades and runs the first sync. Levels reached before this call are applied
    // by the sync, so a test can prepare them beforehand.
    void Bind() {
        player->SetSpeedUpgrade(speed);
        player->SetCapacityUpgrade(capacity);
        player->StartCoroutine(player->SyncUpgrades());
        tw.StepFrames(1);
    }
    bool Pulsing() { return Engine::Tweens::IsTweening(animator->transform()); }
    // The stack carries `n` plain items.
    void Carry(int n) {
        // Empties the stack first, until the getter returns null, so that `n` is the total carried
        // and not an addition to an earlier load.
        while (stack->GetFromStackTopSimple()) {}
        for (int k = 0; k < n; ++k)
            stack->AddToStack(&Engine::GameObject::Create("Item").AddComponent<ItemComponent>(), false);
    }

    // Declared before the world, so it is constructed first and destroyed last and can capture
    // messages from the world's whole life.
    Testkit::LogCapture log;
    Testkit::TestWorld tw;
    MoveComponent* move = nullptr;
    StackComponent* stack = nullptr;
    PlayerComponent* player = nullptr;
    Engine::Animator* animator = nullptr;
    UpgradeComponent* speed = nullptr;
    UpgradeComponent* capacity = nullptr;
};

TEST_F(PlayerTest, SpeedNeverFallsBelowTheFloorAndTheLoadSlowsIt) {
    EXPECT_FALSE(player->GetNavMeshAgent()->enabled()) << "the agent starts disabled";
    move->SetSpeed(1);
    EXPECT_EQ(move->GetSpeed(), 2.4f);
    EXPECT_EQ(player->GetNavMeshAgent()->speed, 2.4f);
    stack->SetCapacity(10);
    // The slowdown is speed × weight × items / capacity: 5 of 10 items give 6 - 6 × 0.5 × 0.5 =
    // 4.5, and a full stack gives 3.
    const std::pair<int, float> loads[] = {{0, 6}, {5, 4.5f}, {10, 3}};
    for (auto [items, expected] : loads) {
        Carry(items);
        stack->UpdateCarryAnimation();
        EXPECT_FLOAT_EQ(move->GetSpeed(), expected) << items;
    }
    // The load ratio may exceed one: 10 items on a capacity of 5 would give 6 - 6 × 0.5 × 2 = 0,
    // so the floor of 2.4 takes over.
    stack->SetCapacity(5);
    stack->UpdateCarryAnimation();
    EXPECT_FLOAT_EQ(move->GetSpeed(), 2.4f) << "10 of 5: past the floor";
    stack->SetWeight(0);
    move->SetSpeed(7);
    stack->UpdateCarryAnimation();
    EXPECT_EQ(move->GetSpeed(), 7.f) << "no slowdown without weight";
}

TEST_F(PlayerTest, SyncAppliesBothUpgradesWithoutAPulseAndABoughtLevelPulses) {
    for (int n = 0; n < 5; ++n)
        speed->ProgressUpgrade(true);
    // Level 4 is worth 10 - 2.5 + 2.5 × 4 = 17.5, and the whole-number capacity below drops the
    // fraction to 17.
    capacity->UpgradeToLevel(4, true);
    Bind();
    EXPECT_FLOAT_EQ(stack->weight, 0.4f);
    EXPECT_EQ(stack->capacity, 17);
    EXPECT_FALSE(Pulsing());
    // The weight falls by 0.02 a level: 0.5 - 20 × 0.02 = 0.1. At 35 levels it would be negative,
    // but it stays at 0.1.
    for (auto [levels, weight] : {std::pair{20, 0.1f}, {35, 0.1f}}) {
        speed->UpgradeToLevel(levels, true);
        EXPECT_FLOAT_EQ(stack->weight, weight) << levels;
    }
    // Level 5 is worth 10 - 2.5 + 12.5 = 20.
    capacity->ProgressUpgrade(false);
    tw.StepFrames(3);
    EXPECT_TRUE(Pulsing());
    tw.RunFor(0.5);
    EXPECT_EQ(animator->transform().localScale(), Engine::Vector3::one);
    EXPECT_EQ(stack->capacity, 20);
}

TEST_F(PlayerTest, SpeedBoostHoldsTenAndAppliesLevelsAtItsEnd) {
    Bind();
    Carry(10);
    player->BoostSpeed(true);
    EXPECT_EQ(move->GetSpeed(), 10.f);
    speed->UpgradeToLevel(5, false);
    EXPECT_EQ(stack->weight, 0.f) << "a level bought during the boost waits";
    player->BoostSpeed(false);
    EXPECT_FLOAT_EQ(stack->weight, 0.4f);
    // Back to the scene speed of 6, slowed by a full load at the new weight of 0.4, which makes
    // 3.6.
    EXPECT_FLOAT_EQ(move->GetSpeed(), 6 - 6 * 0.4f);
}

TEST_F(PlayerTest, SpeedBoostEndsOnTheSceneSpeedWithoutWeightOrUpgrade) {
    stack->weight = 0;
    player->Awake(); // the scene weight is 0
    Bind();
    player->BoostSpeed(true);
    player->BoostSpeed(false);
    EXPECT_EQ(move->GetSpeed(), 6.f) << "defaultWeight 0";

    // With no upgrade to ask for a weight, the end of the boost falls back on the one taken in
    // Awake, hence the second Awake after the weight changes.
    player->SetSpeedUpgrade(nullptr);
    stack->weight = 0.5f;
    player->Awake();
    player->BoostSpeed(true);
    player->BoostSpeed(false);
    EXPECT_EQ(stack->weight, 0.5f);
    EXPECT_TRUE(log.Contains("no speed upgrade bound"));
}

TEST_F(PlayerTest, CapacityBoostCachesTheCapacityBeforeIt) {
    Bind();
    capacity->UpgradeToLevel(2, true);
    // Collects the counter's visibility in order: hidden when the boost starts, shown again when
    // it ends.
    std::vector<bool> label;
    PlayerComponent::OnStackCounterShown.Add(player, [&](bool shown) { label.push_back(shown); });
    EXPECT_EQ(player->GetCachedCapacity(), 0);
    player->BoostCapacity(true);
    EXPECT_EQ(stack->capacity, 1000);
    EXPECT_EQ(player->GetCachedCapacity(), 12);
    // Level 3, worth 15, is bought during the boost. The boost must end on 15 and not on the
    // cached 12, or the purchase would be lost.
    capacity->ProgressUpgrade(false);
    EXPECT_EQ(stack->capacity, 1000);
    player->BoostCapacity(false);
    EXPECT_EQ(player->GetCachedCapacity(), 0);
    EXPECT_EQ(stack->capacity, 15) << "the upgrade's current value";
    EXPECT_EQ(label, (std::vector<bool>{false, true}));

    player->SetCapacityUpgrade(nullptr);
    player->BoostCapacity(true);
    player->BoostCapacity(false);
    EXPECT_EQ(stack->capacity, 15) << "unbound: the capacity from before the boost";
}

} // namespace
