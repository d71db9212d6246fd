/*
 * Exercises a carrier's stack: what it accepts, where items end up, which sounds and events
 * follow, and how the load slows the carrier. Items enter through AddToStack, either flying to
 * their place with a sound or put there at once, and leave by kind, from the top, or all together
 * into the pool. Results are read from counts, item transforms, the log of played sounds and a
 * list of event names. The static change event and the pool outlive a test, so the fixture resets
 * both.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "framework/pooling/PoolingSystem.h"
#include "game/RegisterGameTypes.h"
#include "game/core/ItemComponent.h"
#include "game/core/PlayerComponent.h"
#include "game/core/StackComponent.h"
#include "tests/game/CarrierFixture.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TestWorld.h"

#include <gmock/gmock.h>

namespace {

using GameTests::Carriers;

class StackTest : public ::testing::Test {
protected:
    StackTest() {
        RegisterLayerTypes(tw.registry());
        tw.LoadScene([](Engine::Scene&) {});
    }
    ~StackTest() override {
        // Record leaves listeners on this static event that capture the fixture, so they must go
        // before it does.
        StackComponent::OnStackChanged.Clear();
        Tavrin::Pooling::PoolingSystem::ResetForTests();
    }

    // Fills the stack without flights.
    std::vector<ItemComponent*> Fill(StackComponent& stack, const std::vector<ItemType>& kinds) {
        // Items come back in stacking order, bottom first, so items[0] is the lowest. A refused
        // item fails the test but stays in the list, so the stack needs room for the whole
        // request.
        std::vector<ItemComponent*> items;
        for (ItemType kind : kinds) {
            items.push_back(&Carriers::Item(kind));
            EXPECT_TRUE(stack.AddToStack(items.back(), false));
        }
        return items;
    }
    std::vector<ItemComponent*> Fill(StackComponent& stack, int n) {
        return Fill(stack, std::vector<ItemType>(static_cast<size_t>(n), ItemType::Cash));
    }

    // Fill, full and empty belong to the one stack, while OnStackChanged is shared by all stacks.
    // The names land in one list, so tests compare their order as well as their presence.
    void Record(StackComponent& stack) {
        stack.OnStackFill.Add(&stack, [this](StackComponent*) { events.push_back("fill"); });
        stack.OnStackFull.Add(&stack, [this](StackComponent*) { events.push_back("full"); });
        stack.OnStackEmpty.Add(&stack, [this](StackComponent*) { events.push_back("empty"); });
        StackComponent::OnStackChanged.Add(&stack, [this](StackComponent*) { events.push_back("changed"); });
    }

    Testkit::LogCapture log;
    Testkit::TestWorld tw;
    Carriers carriers;
    std::vector<std::string> events;
};

TEST_F(StackTest, RefusedOffersLeaveTheItemWhereItWas) {
    StackComponent& stack = carriers.Make("Carrier", 20);
    StackComponent& other = carriers.Make("Other", 20);
    Fill(stack, 19);
    ItemComponent* held = Fill(other, 1)[0];

    ItemComponent& last = Carriers::Item();
    EXPECT_TRUE(stack.AddToStack(&last, false)) << "19 of 20 takes one more";
    ItemComponent& spare = Carriers::Item();
    spare.transform().SetPosition({3, 0, 4});
    struct Case {
        const char* what;
        ItemComponent* item;
    };
    // The 20th item is taken off again, leaving 19. With room for one more, the refusals below
    // come from the item itself and not from a full stack. The simple take leaves the item under
    // the holder, hence the reparenting.
    stack.GetFromStackTopSimple()->transform().SetParent(nullptr);
    ItemComponent* carried = stack.GetTopItem();
    const Case refused[] = {{"carried already", carried}, {"held by another stack", held}, {"none", nullptr}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        Engine::Transform* parent = c.item ? c.item->transform().parent() : nullptr;
        EXPECT_FALSE(stack.AddToStack(c.item, true));
        if (c.item) {
            EXPECT_EQ(c.item->transform().parent(), parent);
        }
    }
    EXPECT_EQ(stack.GetCount(), 19);
    EXPECT_TRUE(stack.AddToStack(&Carriers::Item(), false));
    EXPECT_FALSE(stack.AddToStack(&spare, true)) << "full";
    EXPECT_EQ(spare.transform().parent(), nullptr);
    EXPECT_EQ(spare.transform().position(), Engine::Vector3(3, 0, 4));
    EXPECT_TRUE(spare.IsFree());

    StackComponent& cooling = carriers.Make("Hostage", 20);
    cooling.CooldownStacking(10);
    // The clock stops at 9.9 s and then at 10.1 s, on either side of the 10 s cooldown. The stack
    // is empty until then, so fullness cannot be the cause of the refusal.
    tw.RunFor(9.9);
    EXPECT_FALSE(cooling.AddToStack(&spare, false)) << "within the cooldown";
    tw.RunFor(0.2);
    EXPECT_TRUE(cooling.AddToStack(&spare, false)) << "after it";
}

TEST_F(StackTest, AddedItemsFlyToTheirPlaceWithThePitchOfTheLoad) {
    StackComponent& stack = carriers.Make("Carrier", 4);
    size_t before = Carriers::PlayCount();
    std::vector<ItemComponent*> items;
    for (int n = 0; n < 4; ++n) {
        items.push_back(&Carriers::Item());
        items.back()->defaultPosition = {0.1f, 0, 0};
        items.back()->transform().SetPosition({5, 0, float(n)});
        ASSERT_TRUE(stack.AddToStack(items.back(), true));
    }
    std::vector<float> pitches;
    for (const auto& play : Carriers::Plays(before))
        pitches.push_back(play.pitch);
    // Pitch is 0.4 + 0.6 × fullness, counted with the new item: 1 of 4 gives 0.55 and 4 of 4 gives
    // 1.
    EXPECT_THAT(pitches, testing::Pointwise(testing::FloatNear(1e-5f), {0.55f, 0.7f, 0.85f, 1.f}));
    // Reparenting happens at once and the flight follows, so the item already hangs from the hold
    // point while its world position is unchanged.
    EXPECT_EQ(items[0]->transform().parent(), stack.GetHoldpointTransform());
    EXPECT_EQ(items[0]->transform().position(), Engine::Vector3(5, 0, 0)) << "world position kept";
    tw.RunFor(0.65);
    for (int n = 0; n < 4; ++n) {
        Engine::Transform& t = items[size_t(n)]->transform();
        EXPECT_NEAR(t.localPosition().x, 0.1f, 1e-4f) << n;
        // Places are 0.2 apart from the bottom up, so the fourth item ends at 3 × 0.2 = 0.6. The
        // item's own defaultPosition is an offset on top of its place.
        EXPECT_NEAR(t.localPosition().y, 0.2f * float(n), 1e-4f) << n;
        Engine::Vector3 e = t.localEulerAngles();
        // Euler angles read from 0 to 360, so a turn of -8 appears as 352; folding values above
        // 180 back allows one limit for both directions.
        float yaw = e.y > 180 ? e.y - 360 : e.y;
        EXPECT_LE(std::abs(yaw), 8.f + 1e-3f) << n;
        EXPECT_NEAR(std::abs(e.x > 180 ? e.x - 360 : e.x), 0, 1e-2f) << n;
        EXPECT_FALSE(items[size_t(n)]->isOwned) << "only the player's stack owns items";
    }
    EXPECT_NEAR(stack.GetLastItemPos().y, 0.6f, 1e-6f);
    EXPECT_EQ(stack.GetLastModelTransform(), items[3]->transform().GetChild(0));

    StackComponent& quiet = carriers.Make("Quiet", 4);
    before = Carriers::PlayCount();
    ItemComponent& item = Carriers::Item();
    item.defaultPosition = {0, 0.05f, 0};
    ASSERT_TRUE(quiet.AddToStack(&item, false));
    EXPECT_EQ(Carriers::PlayCount(), before) << "no sound without tweening";
    EXPECT_EQ(item.transform().localPosition(), Engine::Vector3(0, 0.05f, 0)) << "placed at once";
    EXPECT_FALSE(Engine::Tweens::IsTweening(item.transform()));
}

TEST_F(StackTest, TakingAKindSlidesTheItemsAboveItDown) {
    StackComponent& stack = carriers.Make("Carrier", 20);
    auto items = Fill(stack, {ItemType::Cash, ItemType::Cash, ItemType::Gold, ItemType::Cash, ItemType::Cash});
    tw.StepFrames(1);
    size_t before = Carriers::PlayCount();
    EXPECT_EQ(stack.GetFromStack(ItemType::Jewelry), nullptr);
    EXPECT_EQ(Carriers::PlayCount(), before) << "a kind not carried plays nothing";

    Engine::Vector3 world = items[2]->transform().position();
    ItemComponent* gold = stack.GetFromStack(ItemType::Gold);
    ASSERT_EQ(gold, items[2]);
    ASSERT_EQ(Carriers::PlayCount(), before + 1);
    // A take uses the 5 items held before it, 0.4 + 0.6 × 5 / 20 = 0.55, whereas an add counts the
    // load after the change.
    EXPECT_FLOAT_EQ(Carriers::Plays(before)[0].pitch, 0.4f + 0.6f * 5 / 20) << "fullness before the removal";
    EXPECT_TRUE(gold->IsFree());
    EXPECT_EQ(gold->transform().parent(), nullptr);
    EXPECT_EQ(gold->transform().position(), world);
    EXPECT_EQ(stack.GetCount(), 4);

    // The slide waits 2 × 0.005 s.
    EXPECT_FLOAT_EQ(items[3]->transform().localPosition().y, 0.6f);
    tw.RunFor(0.3);
    // With the gold gone from index 2, the items above it move down one place of 0.2: from 0.6 to
    // 0.4 and from 0.8 to 0.6.
    EXPECT_NEAR(items[3]->transform().localPosition().y, 0.4f, 1e-5f);
    EXPECT_NEAR(items[4]->transform().localPosition().y, 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(items[1]->transform().localPosition().y, 0.2f) << "items below stay";

    EXPECT_EQ(stack.GetFromStack(ItemType::Cash), items[4]) << "the topmost of the kind";
}

TEST_F(StackTest, TopTakesDifferInSoundReportAndWhereTheItemIsLeft) {
    struct Case {
        const char* what;
        ItemComponent* (*take)(StackComponent&);
        // underHolder tells whether the item is still a child of the hold point after the take.
        // GetFromStackTopSimple frees the item but leaves it there, without sound or event, so
        // moving it away is left to the caller.
        bool sound, reported, underHolder;
    };
    const Case cases[] = {
        {"top", [](StackComponent& s) { return s.GetFromStackTop(); }, true, true, false},
        {"top simple", [](StackComponent& s) { return s.GetFromStackTopSimple(); }, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StackComponent& stack = carriers.Make(c.what, 5);
        auto items = Fill(stack, 2);
        Record(stack);
        events.clear();
        size_t before = Carriers::PlayCount();
        ASSERT_EQ(stack.GetTopItem(), items[1]);
        EXPECT_EQ(stack.GetCount(), 2) << "GetTopItem leaves it";
        EXPECT_EQ(c.take(stack), items[1]);
        EXPECT_EQ(Carriers::PlayCount() - before, c.sound ? 1u : 0u);
        // One of the two items remains after the first take, so the report is "fill" and not
        // "empty".
        EXPECT_EQ(events, c.reported ? std::vector<std::string>{"fill"} : std::vector<std::string>{});
        EXPECT_EQ(items[1]->transform().parent() == stack.GetHoldpointTransform(), c.underHolder);
        EXPECT_TRUE(items[1]->IsFree());
        EXPECT_EQ(c.take(stack), items[0]);
        EXPECT_EQ(c.take(stack), nullptr) << "empty";
    }
}

TEST_F(StackTest, EmptyStackReturnsEveryItemToThePoolTopFirst) {
    auto& prefab = tw.Create("Coin");
    prefab.AddComponent<ItemComponent>();
    Tavrin::Pooling::PoolingSystem::InitPool(prefab, 3, false, 0);
    StackComponent& stack = carriers.Make("Player", 5);
    std::vector<ItemComponent*> items;
    for (int n = 0; n < 3; ++n) {
        items.push_back(Tavrin::Pooling::PoolingSystem::GetObject(prefab).GetComponent<ItemComponent>());
        // Set by hand, so that EmptyStack has a flag to clear.
        items.back()->isOwned = true;
        ASSERT_TRUE(stack.AddToStack(items.back(), false));
    }
    Record(stack);
    stack.EmptyStack();
    EXPECT_EQ(stack.GetCount(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"empty"})) << "one report at the end";
    for (ItemComponent* item : items) {
        EXPECT_TRUE(item->IsFree());
        EXPECT_FALSE(item->isOwned);
        EXPECT_FALSE(item->gameObject().activeSelf());
    }
    // The pool hands out first the object that was returned first, so getting items[2] proves that
    // the top left the stack before the others.
    EXPECT_EQ(Tavrin::Pooling::PoolingSystem::GetObject(prefab).GetComponent<ItemComponent>(), items[2])
        << "the top went back first";
}

TEST_F(StackTest, CarryReportDrivesAnimationEventsAndSlowdown) {
    struct Case {
        const char* what;
        int items, capacity;
        bool animated, player;
        std::vector<std::string> events;
        bool carrying;
        float speed;
    };
    // With weight 0.5 and a speed of 6, a load of 2 of 4 gives 6 × (1 - 0.5 × 0.5) = 4.5 and a
    // full one gives 3. For 4 items on a capacity of 2 the same sum would reach 0, yet 2.4 is
    // expected, so an overload slows the carrier without stopping it. Without an animation
    // controller nothing is reported and the speed stays 6.
    const Case cases[] = {
        {"empty", 0, 4, true, false, {"empty"}, false, 6},
        {"partial", 2, 4, true, false, {"fill"}, true, 4.5f},
        {"full", 4, 4, true, false, {"fill", "full"}, true, 3},
        {"capacity lowered below the count", 4, 2, true, false, {"fill", "full"}, true, 2.4f},
        {"player, partial", 2, 4, true, true, {"fill", "changed"}, true, 4.5f},
        {"player, empty", 0, 4, true, true, {"changed", "empty"}, false, 6},
        {"no animation controller", 4, 4, false, true, {}, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The event is static and still holds the previous case's listener; left there, one change
        // would be recorded twice.
        StackComponent::OnStackChanged.Clear();
        StackComponent& stack = carriers.Make(c.what, 4, c.animated, c.player);
        stack.weight = 0.5f;
        Fill(stack, c.items);
        // Lowered after the fill, since AddToStack would refuse the third item at a capacity of 2.
        stack.capacity = c.capacity;
        Record(stack);
        events.clear();
        stack.UpdateCarryAnimation();
        EXPECT_EQ(events, c.events);
        EXPECT_FLOAT_EQ(stack.GetMoveComponent()->GetSpeed(), c.speed);
        if (!c.animated) continue;
        Engine::Animator& animator = *stack.GetAnimator();
        EXPECT_EQ(animator.GetBool("IsCarrying"), c.carrying);
        for (int layer : {0, 1})
            EXPECT_EQ(animator.GetCurrentStateName(layer) == "Breathing", !c.carrying) << layer;
    }
}

TEST_F(StackTest, DestroyedItemsDropOutAndAnEmptyCapacityCountsAsFull) {
    StackComponent& stack = carriers.Make("Carrier", 4);
    auto items = Fill(stack, 3);
    // Destroyed from outside, without telling the stack; one frame later the entry no longer
    // counts and the item below is the top.
    Engine::Destroy(items[2]->gameObject());
    tw.StepFrames(1);
    EXPECT_EQ(stack.GetCount(), 2);
    EXPECT_EQ(stack.GetTopItem(), items[1]);
    EXPECT_EQ(stack.GetFromStackTop(), items[1]);

    // One item is left here. A capacity of 0 or -3 gives no usable ratio, so a stack that holds
    // something reads as full, while the same negative capacity with no items reads 0.
    stack.SetCapacity(0);
    EXPECT_FLOAT_EQ(stack.GetFullness(), 1);
    EXPECT_TRUE(stack.IsFull());
    stack.SetCapacity(-3);
    EXPECT_FLOAT_EQ(stack.GetFullness(), 1);
    stack.GetFromStackTopSimple();
    EXPECT_FLOAT_EQ(stack.GetFullness(), 0);
    stack.SetCapacity(4);
    Fill(stack, 2);
    EXPECT_FLOAT_EQ(stack.GetFullness(), 0.5f);
}

} // namespace
