/*
 * Runs machines and stockpiles in simulated time and checks the flow of items through them: paper
 * from a carrier's stack to an input stockpile, a product from a machine to an output stockpile,
 * and from there to a carrier again. Machines make products at their speed as long as an output
 * has room, and stockpiles trade with a carrier standing in them once per cooldown. BuildMachines
 * has to run first in each test, since the pooled templates and the three systems come from it.
 * StockpileTest builds on the machine fixture and adds the carrier's side.
 */
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "framework/pooling/PoolingSystem.h"
#include "game/core/MachineryComponent.h"
#include "game/core/StockpileComponent.h"
#include "game/progression/UpgradeComponent.h"
#include "tests/game/CarrierFixture.h"
#include "tests/game/GameFixture.h"
#include "tests/testkit/LogCapture.h"

#include <gmock/gmock.h>

namespace {

using GameTests::Carriers;
using Tavrin::Pooling::PoolingSystem;

// Machines in the bank scene: pooled product templates, stockpiles made in code, the three systems.
class MachineryTest : public GameTests::GameFixture {
protected:
    // The templates are made after Build returns, so `more` cannot use them. Machine falls back on
    // cashTemplate, which is null until this has run.
    void BuildMachines(const std::function<void()>& more = {}) {
        Build([&] {
            machines = &AddSystem<MachinerySystem>("MachinerySystem");
            stockpiles = &AddSystem<StockpileSystem>("StockpileSystem");
            registry = &AddSystem<EntitiesRegisterSystem>("EntitiesRegisterSystem");
            probe = machines;
            if (more) more();
        });
        cashTemplate = &Template("Bill", ItemType::Cash);
        goldTemplate = &Template("Bar", ItemType::Gold);
    }

    // The template stays inactive and serves only as the source for its pool. The pool goes by the
    // object's name, so tests ask for its counts with "Bill" or "Bar".
    Engine::GameObject& Template(const std::string& name, ItemType type) {
        auto& go = Engine::GameObject::Create(name);
        go.SetActive(false);
        go.AddComponent<ItemComponent>().itemType = type;
        Carriers::Child(go, "Model");
        PoolingSystem::InitPool(go, 4, false, 0);
        return go;
    }

    // The kind decides the direction: a Giving stockpile hands items to a carrier and a Grabbing
    // one takes them. Items of a type other than `type` are refused.
    StockpileComponent& Stockpile(const std::string& name, ItemType type, int capacity,
                                  StockpileType kind = StockpileType::Giving) {
        auto& go = Engine::GameObject::Create(name);
        auto& stockpile = go.AddComponent<StockpileComponent>();
        stockpile.itemType = type;
        stockpile.capacity = capacity;
        stockpile.stockpileType = kind;
        // The clip's name is what the sound test looks for among the recorded plays.
        stockpile.grabSound = Engine::AudioClip("grab", 0.2f);
        stockpile.stackingPoint = Engine::Ref<Engine::Transform>(&Carriers::Child(go, "Point").transform());
        return stockpile;
    }

    // Built inactive, woken once its fields are set.
    MachineryComponent& Machine(const std::string& name, float speed, std::vector<StockpileComponent*> outputs,
                                std::vector<StockpileComponent*> inputs = {}, Engine::GameObject* product = nullptr) {
        // Returned still inactive, so the caller can set more fields, such as the upgrades, before
        // calling Start.
        auto& go = Engine::GameObject::Create(name);
        go.SetActive(false);
        go.AddComponent<Engine::AudioSource>();
        auto& machine = go.AddComponent<MachineryComponent>();
        machine.entityName = name;
        machine.speed = speed;
        // The default is looked up here and not in the parameter list, because a default argument
        // cannot name a member of the fixture.
        machine.productPrefabs = {Engine::Ref<Engine::GameObject>(product ? product : cashTemplate)};
        machine.outputTransform = Engine::Ref<Engine::Transform>(&Carriers::Child(go, "Out").transform());
        machine.inputTransform = Engine::Ref<Engine::Transform>(&Carriers::Child(go, "In").transform());
        machine.inputTransform->SetLocalPosition({0, 1, -2});
        auto& model = Carriers::Child(go, "Model");
        machine.modelTransform = Engine::Ref<Engine::Transform>(&model.transform());
        // One controller serves all machines of a test; setting the same list again for each is
        // harmless, and it has to hold IsWorking before an animator uses it.
        animatorController.parameters = {{"IsWorking", Engine::AnimatorControllerParameterType::Bool}};
        model.AddComponent<Engine::Animator>().controller = Engine::Ref<Engine::AnimatorController>(&animatorController);
        for (auto* s : outputs)
            machine.outputStockpiles.emplace_back(s);
        for (auto* s : inputs)
            machine.inputStockpiles.emplace_back(s);
        return machine;
    }
    static void Start(MachineryComponent& machine) { machine.gameObject().SetActive(true); }

    // Reads the flag from the animator on the child model, so a test can compare what is shown
    // with what IsWorking reports. Needs a machine made by Machine; one put together by hand has
    // no animator to find.
    static bool Working(MachineryComponent& machine) {
        return machine.GetComponentInChildren<Engine::Animator>()->GetBool("IsWorking");
    }

    Testkit::LogCapture log;
    Carriers carriers;
    Engine::AnimatorController animatorController;
    MachinerySystem* machines = nullptr;
    StockpileSystem* stockpiles = nullptr;
    EntitiesRegisterSystem* registry = nullptr;
    Engine::GameObject* cashTemplate = nullptr;
    Engine::GameObject* goldTemplate = nullptr;
};

// Speed is products per second, so 0.5 means one every 2 s, with the first made as soon as the
// machine wakes.
TEST_F(MachineryTest, MakesAProductAtOnceThenEveryStepUntilItsOutputIsFull) {
    BuildMachines();
    StockpileComponent& output = Stockpile("Output", ItemType::Cash, 3);
    MachineryComponent& machine = Machine("Printer", 0.5f, {&output});
    Start(machine);
    struct Step {
        double after;
        int count;
        bool working;
    };
    // The times add up: one product at 0.05 s, still one at 1.95 s, two at 2.05 s, three at 4.05
    // s. The third fills the output, so work stops there and nothing has changed at 8.05 s.
    const Step steps[] = {{0.05, 1, true}, {1.9, 1, true}, {0.1, 2, true}, {2, 3, false}, {4, 3, false}};
    for (const Step& s : steps) {
        world.RunFor(s.after);
        SCOPED_TRACE(Engine::Time::time());
        EXPECT_EQ(output.GetStackCount(), s.count);
        EXPECT_EQ(machine.IsWorking(), s.working);
        EXPECT_EQ(Working(machine), s.working);
    }
    // Gives the last product time to finish its flight before its resting height is read; items
    // rest 0.2 apart, at 0.2, 0.4 and 0.6.
    world.RunFor(1);
    for (int n = 0; n < 3; ++n)
        EXPECT_NEAR(output.GetStack()[size_t(n)]->transform().localPosition().y, 0.2f * float(n + 1), 1e-4f) << n;
    EXPECT_FLOAT_EQ(machine.GetComponent<Engine::AudioSource>()->volume(), 0) << "the working sound faded out";
}

TEST_F(MachineryTest, StoppedMachineWaitsAndResumesWhenItsSpeedReturns) {
    BuildMachines();
    StockpileComponent& output = Stockpile("Output", ItemType::Cash, 5);
    MachineryComponent& machine = Machine("Printer", 0, {&output});
    Start(machine);
    world.RunFor(3);
    EXPECT_EQ(output.GetStackCount(), 0);
    // A negative speed counts as stopped, just like zero.
    machine.speed = -1;
    world.RunFor(1);
    EXPECT_EQ(output.GetStackCount(), 0);
    // The field is written directly, so the machine has to look at its speed as it runs and not
    // only when it starts. At speed 2 a product takes 0.5 s, which puts the second one inside the
    // 0.55 s below.
    machine.speed = 2;
    world.StepFrames(1);
    EXPECT_EQ(output.GetStackCount(), 1) << "at once";
    world.RunFor(0.55);
    EXPECT_EQ(output.GetStackCount(), 2);
}

TEST_F(MachineryTest, ProductTheOutputRefusesGoesBackToThePool) {
    BuildMachines();
    StockpileComponent& output = Stockpile("Output", ItemType::Cash, 3);
    // The product is a gold bar but the output takes cash, so every product is refused.
    MachineryComponent& machine = Machine("Printer", 1, {&output}, {}, goldTemplate);
    // Taken before the machine starts; an equal count afterwards, with none busy, means that the
    // refused bar did not leak out of the pool.
    size_t free = PoolingSystem::FreeCount("Bar");
    Start(machine);
    world.StepFrames(1);
    EXPECT_EQ(output.GetStackCount(), 0);
    EXPECT_EQ(PoolingSystem::FreeCount("Bar"), free);
    EXPECT_EQ(PoolingSystem::BusyCount("Bar"), 0u);
    EXPECT_TRUE(log.Contains("refused a product"));
}

TEST_F(MachineryTest, InputMachineKeepsItsLoadWhileItsOutputsAreFull) {
    BuildMachines();
    StockpileComponent& input = Stockpile("Paper", ItemType::PrintingPaper, 5, StockpileType::Grabbing);
    StockpileComponent& output = Stockpile("Output", ItemType::Cash, 1);
    // Has a pool of its own, so a consumed sheet has somewhere to go back to.
    Engine::GameObject& sheet = Template("Sheet", ItemType::PrintingPaper);
    std::vector<ItemComponent*> paper;
    for (int n = 0; n < 2; ++n) {
        paper.push_back(PoolingSystem::GetObject(sheet).GetComponent<ItemComponent>());
        paper.back()->Occupy(); // still held by the stack it came from
        input.AddItem(paper.back(), 0);
    }
    MachineryComponent& machine = Machine("Printer", 1, {&output}, {&input});
    Start(machine);
    // In a single frame one sheet is taken in and turned into a product. That fills the output of
    // capacity 1, and the second sheet stays on the input.
    world.StepFrames(1);
    EXPECT_EQ(output.GetStackCount(), 1) << "one paper, one product";
    EXPECT_EQ(input.GetStackCount(), 1);
    EXPECT_FALSE(machine.IsLoaded());
    EXPECT_FALSE(machine.IsWorking()) << "its only output is full";

    world.RunFor(1);
    EXPECT_EQ(input.GetStackCount(), 0) << "the next paper is consumed";
    EXPECT_TRUE(machine.IsLoaded()) << "and kept while there is no room";
    // Two more cycles pass with a full output: the machine must neither lose its load nor take in
    // more.
    world.RunFor(2);
    EXPECT_EQ(input.GetStackCount(), 0);
    EXPECT_TRUE(machine.IsLoaded());
    EXPECT_FALSE(paper[1]->gameObject().activeSelf()) << "the consumed paper went back to the pool";
    EXPECT_TRUE(paper[1]->IsFree());

    // Makes room for one product. The input is empty by now, so the product can only come from the
    // sheet the machine had kept.
    output.PopItem();
    world.RunFor(1);
    EXPECT_EQ(output.GetStackCount(), 1) << "made from the kept load";
    EXPECT_FALSE(machine.IsLoaded());
    EXPECT_FLOAT_EQ(machine.GetProductionTime(), 0);
}

TEST_F(MachineryTest, UpgradesAndBoostsSetSpeedAndOutputCapacity) {
    BuildMachines();
    StockpileComponent& a = Stockpile("A", ItemType::Cash, 1);
    StockpileComponent& b = Stockpile("B", ItemType::Cash, 1);
    MachineryComponent& machine = Machine("Printer", 1, {&a, &b});
    // Level 1 gives the starting value and each further level adds 0.25, so level 3 gives 1 + 2 *
    // 0.25 = 1.5.
    auto& speed = Engine::GameObject::Create("Speed").AddComponent<UpgradeComponent>();
    speed.startingValue = 1;
    speed.valueProgression = 0.25f;
    auto& capacity = Engine::GameObject::Create("Capacity").AddComponent<UpgradeComponent>();
    // These numbers put the curve far above the level itself, so a capacity read from the wrong
    // one could not pass for 4.
    capacity.startingValue = 100;
    capacity.valueProgression = 50;
    // Assigned before Start, while the machine is still inactive.
    machine.speedUpgrade = Engine::Ref<UpgradeComponent>(&speed);
    machine.capacityUpgrade = Engine::Ref<UpgradeComponent>(&capacity);
    Start(machine);
    speed.UpgradeToLevel(3, true);
    capacity.UpgradeToLevel(4, true);
    ASSERT_FLOAT_EQ(machine.speed, 1.5f) << "the curve at level 3";
    ASSERT_EQ(a.GetCapacity(), 4) << "the level itself, not the curve";
    ASSERT_EQ(b.GetCapacity(), 4);

    struct Case {
        const char* what;
        std::function<void()> act;
        float speed;
        int capacity;
        bool boosted;
    };
    // The cases run in order, each on the state the last one left. A factor of 2 turns speed 1.5
    // into 3 and capacity 4 into 8, and a second call must not double them again to 6 and 16.
    // Levels bought during the boost show once it ends: speed level 4 gives 1.75 and capacity
    // level 5 gives 5. The factor 0 of the last call is not applied.
    const Case cases[] = {
        {"boost on", [&] { machine.SetBoosted(true, 2); }, 3, 8, true},
        {"on again", [&] { machine.SetBoosted(true, 2); }, 3, 8, true},
        {"a level bought meanwhile waits", [&] { speed.ProgressUpgrade(true); capacity.ProgressUpgrade(true); }, 3, 8, true},
        {"boost off", [&] { machine.SetBoosted(false, 0); }, 1.75f, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_FLOAT_EQ(machine.speed, c.speed);
        EXPECT_EQ(a.GetCapacity(), c.capacity);
        EXPECT_EQ(b.GetCapacity(), c.capacity);
        EXPECT_EQ(machine.IsBoosted(), c.boosted);
        // Checked after every case, including those that leave the numbers unchanged.
        EXPECT_TRUE(Engine::Tweens::IsTweening(*machine.modelTransform)) << "the punch";
    }
}

TEST_F(MachineryTest, RegisterKeepsTheLatestMachineOfANameWhileEnabled) {
    MachineryComponent* atLoad = nullptr;
    // Put together by hand inside Build, so that the machine is already in the scene when the
    // register starts. The Machine helper would find no template yet.
    BuildMachines([&] {
        auto& go = Engine::GameObject::Create("Printer");
        atLoad = &go.AddComponent<MachineryComponent>();
        atLoad->entityName = "Money Printer";
    });
    EXPECT_EQ(Game().MachineryData.at("Money Printer"), atLoad) << "a machine of the scene at load";

    MachineryComponent& second = Machine("Money Printer", 1, {});
    Start(second);
    // The machine is looked up a frame after it wakes.
    world.StepFrames(1);
    EXPECT_EQ(Game().MachineryData.at("Money Printer"), &second) << "the latest wins";
    EXPECT_EQ(Game().MachineryData.size(), 1u);

    // Disabling the register keeps what it had recorded: the entry for the second machine stays,
    // while a newer machine of the same name and one with a new name both go unnoticed.
    registry->SetEnabled(false);
    MachineryComponent& third = Machine("Money Printer", 1, {});
    Start(third);
    MachineryComponent& paper = Machine("Paper Printer", 1, {});
    Start(paper);
    world.StepFrames(1);
    EXPECT_EQ(Game().MachineryData.at("Money Printer"), &second) << "a disabled register hears nothing";
    EXPECT_EQ(Game().MachineryData.count("Paper Printer"), 0u);
}

// A carrier standing in stockpiles, the exchanges run by the stockpile system.
class StockpileTest : public MachineryTest {
protected:
    // Calls the trigger handler directly, so no physics step or overlap is needed. The collider is
    // added on the first call and reused after that, and the stockpile finds the stack through it.
    void Enter(StockpileComponent& stockpile, StackComponent& stack) {
        auto* body = stack.GetComponent<Engine::BoxCollider>();
        if (!body) body = &stack.gameObject().AddComponent<Engine::BoxCollider>();
        stockpile.OnTriggerEnter(*body);
    }
};

// The carrier has room for 5 and starts with 3, so exactly two of the five items can move.
TEST_F(StockpileTest, GivingStockpileHandsOneItemPerCooldownWhileTheStackHasRoom) {
    BuildMachines();
    StackComponent& player = carriers.Make("Player", 5, true, true);
    for (int n = 0; n < 3; ++n)
        ASSERT_TRUE(player.AddToStack(&Carriers::Item(), false));
    StockpileComponent& output = Stockpile("Output", ItemType::Cash, 5);
    std::vector<ItemComponent*> items;
    for (int n = 0; n < 5; ++n) {
        items.push_back(&Carriers::Item());
        output.AddItem(items.back(), 0.8f);
    }
    Enter(output, player);
    // Stops on the frame in which the item arrives, so the time taken next marks the first pass
    // and the gap to the second can be measured.
    ASSERT_TRUE(world.RunUntil([&] { return player.GetCount() == 4; }, 0.2));
    const float first = Engine::Time::time();
    EXPECT_EQ(player.GetTopItem(), items[4]) << "the top item first";
    EXPECT_TRUE(items[4]->isOwned);
    ASSERT_TRUE(world.RunUntil([&] { return player.GetCount() == 5; }, 0.2));
    EXPECT_NEAR(Engine::Time::time() - first, 0.15f, 1.f / 60) << "one pass per grab cooldown";
    // Long enough for six more passes; a full stack must stop them all.
    world.RunFor(1);
    EXPECT_EQ(player.GetCount(), 5);
    EXPECT_EQ(output.GetStackCount(), 3) << "the other three stay";
}

TEST_F(StockpileTest, GrabbingStockpileTakesTheTopmostItemOfItsKind) {
    BuildMachines();
    StackComponent& player = carriers.Make("Player", 5, true, true);
    std::vector<ItemComponent*> items;
    // The paper lies between two pieces of cash, so the stockpile has to reach past the top item,
    // and the stack has to close the gap.
    for (ItemType kind : {ItemType::Cash, ItemType::PrintingPaper, ItemType::Cash}) {
        items.push_back(&Carriers::Item(kind));
        ASSERT_TRUE(player.AddToStack(items.back(), false));
    }
    int donated = 0;
    // The event is static and the handler refers to a local counter, so it is cleared at the end
    // of the test, before that counter goes out of scope.
    StockpileComponent::OnDonatedItems.Add(probe, [&] { ++donated; });
    StockpileComponent& input = Stockpile("Paper", ItemType::PrintingPaper, 4, StockpileType::Grabbing);
    // Sounds recorded earlier stay in the list; only plays after this count are looked at.
    size_t before = Carriers::PlayCount();
    Enter(input, player);
    world.RunFor(0.16);
    ASSERT_EQ(input.GetStackCount(), 1);
    EXPECT_EQ(input.GetStack()[0], items[1]);
    EXPECT_FALSE(items[1]->IsFree()) << "held until a machine consumes it";
    EXPECT_EQ(donated, 1);
    EXPECT_EQ(player.GetCount(), 2);
    auto plays = Carriers::Plays(before);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "grab");
    // Two of five items are left, so the pitch is 0.4 + 0.6 * 2 / 5 = 0.64. Counting before the
    // removal would give 0.76.
    EXPECT_FLOAT_EQ(plays[0].pitch, 0.4f + 0.6f * 2 / 5) << "fullness after the removal";
    world.RunFor(1);
    // The upper cash is now second in the carrier's stack and rests at 0.2, the same height a
    // stockpile gives its first item.
    EXPECT_NEAR(items[2]->transform().localPosition().y, 0.2f, 1e-5f) << "the cash on top slid down";
    EXPECT_NEAR(items[1]->transform().localPosition().y, 0.2f, 1e-4f) << "landed on the stockpile";
    EXPECT_EQ(input.GetStackCount(), 1) << "no more paper";
    StockpileComponent::OnDonatedItems.Clear();
}

TEST_F(StockpileTest, NoExchangeDuringARobberyOrAfterTheCarrierLeft) {
    BuildMachines();
    StackComponent& player = carriers.Make("Player", 5, true, true);
    StockpileComponent& output = Stockpile("Output", ItemType::Cash, 5);
    for (int n = 0; n < 4; ++n)
        output.AddItem(&Carriers::Item(), 0);
    // Has a collider but no stack, like a passer-by who carries nothing.
    auto& passer = Engine::GameObject::Create("Passer").AddComponent<Engine::BoxCollider>();

    Game().IsRobberyInProgress = true;
    // The carrier is accepted even during a robbery; only the handing over waits. That is why no
    // second Enter is needed once the robbery ends.
    Enter(output, player);
    world.RunFor(0.5);
    EXPECT_EQ(player.GetCount(), 0) << "during a robbery";
    Game().IsRobberyInProgress = false;
    world.StepFrames(1);
    EXPECT_EQ(player.GetCount(), 1) << "the pass that waited runs at once";

    output.OnTriggerEnter(passer);
    EXPECT_EQ(output.GetCurrentStack(), &player) << "a body without a stack changes nothing";
    // The body that leaves is not the carrier, yet the exchange ends: an exit is not matched with
    // whoever entered.
    output.OnTriggerExit(passer);
    // More than three cooldowns, with three items still on the stockpile and room in the stack, so
    // a running exchange would have shown.
    world.RunFor(0.5);
    EXPECT_EQ(player.GetCount(), 1) << "any exit ends the exchange";
    EXPECT_EQ(output.GetCurrentStack(), nullptr);
    // The system lists a stockpile only while an exchange is going on, so the list is empty again
    // after the exit.
    EXPECT_TRUE(stockpiles->GetStockpiles().empty());
}

} // namespace
