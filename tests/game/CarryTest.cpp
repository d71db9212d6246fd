/*
 * Checks how carried stacks behave: the player's counter label and its events, the grab box and
 * its zones, swaying stacks, and piles that feed the player. BuildCarry sets up the systems with a
 * player and a worker, so most rules can be tried on both and shown to hold for the player alone.
 * Stack events are written to a list of strings that the tests clear before a change and compare
 * after it. Trigger callbacks are called by hand, with colliders standing in for bodies that enter
 * or leave.
 */
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GrabComponent.h"
#include "game/core/PileComponent.h"
#include "game/core/PlayerComponent.h"
#include "game/core/StackSystem.h"
#include "game/core/SwaySystem.h"
#include "tests/game/CarrierFixture.h"
#include "tests/game/GameFixture.h"
#include "tests/testkit/LogCapture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using GameTests::Carriers;

// The player (capacity 20) and a second carrier in the bank scene, with the stack systems.
class CarryTest : public GameTests::GameFixture {
protected:
    // Call this first in each test, as the pointers are null until then. The listeners are added
    // after the scene is built, so nothing raised during the build reaches the events list.
    void BuildCarry() {
        Build([this] {
            stackSystem = &AddSystem<StackSystem>("StackSystem");
            grabSystem = &AddSystem<GrabmodifierSystem>("GrabmodifierSystem");
            probe = stackSystem;
            auto& label = Engine::GameObject::CreateWith<Engine::RectTransform>("Counter");
            AddText(label.transform(), "Text");
            stackSystem->counterTrasform = Engine::Ref<Engine::Transform>(&label.transform());
            player = &carriers.Make("Player", 20, true, true);
            worker = &carriers.Make("Worker", 20);
        });
        Game().PlayerTransform = Engine::Ref<Engine::Transform>(&player->transform());
        stackSystem->OnPlayerStackPicked.Add(stackSystem, [this](ItemComponent* top) {
            // Compares with the top item at the moment of the event, so the new item must already
            // be on the stack when the event is raised.
            events.push_back(std::string("picked ") + (top == player->GetTopItem() ? "top" : "other"));
        });
        stackSystem->OnPlayerStackFilled.Add(stackSystem, [this] { events.push_back("filled"); });
        stackSystem->OnPlayerStackEmptied.Add(stackSystem, [this] { events.push_back("emptied"); });
        stackSystem->OnPlayerStackUpdated.Add(stackSystem, [this] { events.push_back("updated"); });
    }

    // Returns void because ASSERT_TRUE needs it. A refused item ends this helper but not the test
    // that called it.
    void Carry(StackComponent& stack, int n) {
        for (int k = 0; k < n; ++k)
            ASSERT_TRUE(stack.AddToStack(&Carriers::Item(), false));
    }
    std::string Label() { return stackSystem->GetCounterText()->text(); }
    bool LabelShown() { return stackSystem->counterTrasform->gameObject().activeSelf(); }

    Testkit::LogCapture log;
    Carriers carriers;
    StackSystem* stackSystem = nullptr;
    GrabmodifierSystem* grabSystem = nullptr;
    StackComponent* player = nullptr;
    StackComponent* worker = nullptr;
    std::vector<std::string> events;
};

TEST_F(CarryTest, LabelShowsCountOrMaxAndRaisesThePlayerStackEvents) {
    BuildCarry();
    Carry(*player, 4);
    // Drops the reports of the first four items, so that the list shows what a single item raises.
    events.clear();
    ASSERT_TRUE(player->AddToStack(&Carriers::Item(), false));
    EXPECT_EQ(Label(), "5/20");
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(events, (std::vector<std::string>{"picked top", "updated"}));
    EXPECT_TRUE(Engine::Tweens::IsTweening(*stackSystem->GetCounterRect())) << "the punch";
    world.RunFor(0.25);
    EXPECT_NEAR(stackSystem->GetCurrentHeight(), 0.8f, 1e-5f) << "follows the top item";

    struct Case {
        const char* what;
        std::function<void()> change;
        std::string label;
        bool shown;
        std::vector<std::string> events;
    };
    // The cases run in order on the same stacks: 5 + 15 items fill all 20 places; a capacity of 10
    // leaves 20 items over the limit, which still reads MAX; 30 makes room again, so the count
    // returns. Emptying hides the label but leaves its old text, and the worker's items change
    // nothing.
    const Case cases[] = {
        {"full", [&] { Carry(*player, 15); }, "MAX", true, {"picked top", "updated", "filled"}},
        {"capacity lowered below the count", [&] { player->SetCapacity(10); }, "MAX", true, {"picked top", "updated", "filled"}},
        {"capacity raised", [&] { player->SetCapacity(30); }, "20/30", true, {"picked top", "updated"}},
        {"emptied", [&] { player->EmptyStack(); }, "20/30", false, {"emptied", "updated"}},
        {"another carrier", [&] { Carry(*worker, 3); }, "20/30", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        c.change();
        EXPECT_EQ(Label(), c.label);
        EXPECT_EQ(LabelShown(), c.shown);
        // Several items in one change report once each; the last report is what counts.
        std::vector<std::string> last(events.end() - std::min(events.size(), c.events.size()), events.end());
        // The tail is as long as the expected list, or shorter if fewer events came. Without the
        // min, a short list would put the start before begin().
        EXPECT_EQ(last, c.events);
        // An empty expected list gives an empty tail, which would match whatever was raised, so
        // silence needs its own check.
        if (c.events.empty()) {
            EXPECT_TRUE(events.empty());
        }
    }
}

TEST_F(CarryTest, HiddenLabelRaisesNothingUntilShownAgain) {
    BuildCarry();
    Carry(*player, 2);
    PlayerComponent::OnStackCounterShown.Raise(false);
    EXPECT_FALSE(LabelShown());
    events.clear();
    Carry(*player, 1);
    // The pick is still reported, but the text is not touched: it stays at 2/20 with 3 items
    // carried, until the label is shown and catches up.
    EXPECT_EQ(events, (std::vector<std::string>{"picked top"})) << "no label event while hidden";
    EXPECT_EQ(Label(), "2/20");
    PlayerComponent::OnStackCounterShown.Raise(true);
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(Label(), "3/20");
}

TEST_F(CarryTest, ShowingTheLabelBeforeAnyChangeUsesThePlayerStack) {
    BuildCarry();
    // No item has moved yet, so the system has no stack remembered from an earlier change when it
    // is asked to show the label.
    stackSystem->HideStackCounter();
    stackSystem->ShowStackCounter();
    EXPECT_FALSE(LabelShown()) << "the player's empty stack hides it";
    EXPECT_EQ(events, (std::vector<std::string>{"emptied", "updated"}));
}

TEST_F(CarryTest, GrabZonesWidenThePlayersBoxAndKeepItsCentre) {
    BuildCarry();
    Engine::BoxCollider& box = *player->GetGrabComponent()->GetCollider();
    // An unusual centre, so that a zone which reset or scaled it would be noticed at the end.
    box.center = {0, 0.5f, 0.25f};
    auto& zone = Engine::GameObject::Create("Zone").AddComponent<GrabmodifierComponent>();
    zone.grabSizeScale = 3;
    // Sits on the player's own object, which is how the zone can tell it from the visitor's
    // collider.
    auto& body = player->gameObject().AddComponent<Engine::BoxCollider>();
    auto& visitor = Engine::GameObject::Create("Visitor").AddComponent<Engine::BoxCollider>();

    zone.OnTriggerEnter(visitor);
    EXPECT_EQ(box.size, Engine::Vector3::one) << "only the player";
    zone.OnTriggerEnter(body);
    // The scale applies to width and depth only: (1, 1, 1) × 3 becomes (3, 1, 3), with the height
    // left alone.
    EXPECT_EQ(box.size, Engine::Vector3(3, 1, 3));
    // Someone else leaving must not shrink the box while the player is still inside.
    zone.OnTriggerExit(visitor);
    EXPECT_EQ(box.size, Engine::Vector3(3, 1, 3));
    zone.OnTriggerExit(body);
    EXPECT_EQ(box.size, Engine::Vector3::one);
    EXPECT_EQ(box.center, Engine::Vector3(0, 0.5f, 0.25f));

    grabSystem->SetEnabled(false);
    zone.OnTriggerEnter(body);
    EXPECT_EQ(box.size, Engine::Vector3::one) << "only while the system is enabled";
}

TEST_F(CarryTest, GrabbingTheLastPlaceOfThePlayersStackRaisesFilled) {
    BuildCarry();
    int filled = 0;
    // This event is static and the lambda holds a reference to a local, so it has to be cleared
    // before the test returns.
    GrabComponent::OnPlayerStackFilled.Add(stackSystem, [&] { ++filled; });
    player->SetCapacity(2);
    worker->SetCapacity(1);
    // A null item must be ignored: it takes no place, so two real items are still needed to fill
    // the stack of 2.
    player->GetGrabComponent()->GrabItem(nullptr);
    player->GetGrabComponent()->GrabItem(&Carriers::Item());
    EXPECT_EQ(filled, 0);
    player->GetGrabComponent()->GrabItem(&Carriers::Item());
    // This fills the worker's single place, yet the count stays at 1, since only the player's
    // stack raises the event.
    worker->GetGrabComponent()->GrabItem(&Carriers::Item());
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(player->GetCount(), 2);
    EXPECT_EQ(worker->GetCount(), 1);
    GrabComponent::OnPlayerStackFilled.Clear();
}

TEST_F(CarryTest, OnlyStacksAboveTheMinimumSwayAndMovingSwaysHarder) {
    BuildCarry();
    auto& sway = AddSystem<SwaySystem>("SwaySystem");
    // Turns off the shake, so the sway can be compared with a plain formula.
    sway.swayShake = 0;
    // Eight and nine items lie on either side of the limit: eight keep still and nine sway.
    Carry(*worker, 8);
    Carry(*player, 9);
    const float dt = 0.02f, time = 3;
    const float t = player->GetSway() + time;
    struct Case {
        const char* what;
        bool moving;
        float m;
    };
    for (const Case& c : {Case{"standing", false, 1}, Case{"moving", true, 4}}) {
        SCOPED_TRACE(c.what);
        // Each case starts from a centred model, so one step from zero is simply the target times
        // the blend factor a.
        for (const auto& item : player->GetContents())
            item->transform().GetChild(0)->SetLocalPosition(Engine::Vector3::zero);
        player->GetMoveComponent()->SetMovement(c.moving ? 1.f : 0.f, 0);
        sway.Sway(*player, time, dt);
        const auto& items = player->GetContents();
        for (int index : {0, 8}) {
            // Higher items swing further: k is 0.15 for the bottom item and 1.35 for the ninth.
            // For the ninth while moving, the swing is 4 × 1.35 × 2 = 10.8 and a is 1.35 × 4 × 2 ×
            // 0.02 = 0.216. As m enters both, a step is 16 times the standing one unless a reaches
            // 1.
            const float k = 0.15f * float(index + 1);
            const float a = std::min(1.f, k * c.m * 2 * dt);
            Engine::Vector3 model = items[size_t(index)]->transform().GetChild(0)->localPosition();
            EXPECT_NEAR(model.x, c.m * k * 2 * std::sin(t) * a, 1e-5f) << index;
            EXPECT_NEAR(model.z, c.m * k * 2 * std::cos(t) * a, 1e-5f) << index;
            EXPECT_EQ(model.y, 0.f);
        }
    }
    sway.OnUpdate();
    for (const auto& item : worker->GetContents())
        EXPECT_EQ(item->transform().GetChild(0)->localPosition(), Engine::Vector3::zero) << "8 items keep still";
}

// A pile fed by hand, the player standing in it or not.
class PileTest : public CarryTest {
protected:
    // The fields are set after the component is added, so they must be in place before the first
    // frame, when the pile checks them.
    PileComponent& MakePile(int piles, int capacity) {
        auto& pile = Engine::GameObject::Create("Pile").AddComponent<PileComponent>();
        pile.piles = piles;
        pile.capacity = capacity;
        return pile;
    }
};

TEST_F(PileTest, ItemsAreLaidInLayersOfPilesPlaces) {
    BuildCarry();
    struct Case {
        int piles;
        std::vector<Engine::Vector3> places;
        bool error;
    };
    // Item n lies at z = 0.6 × (n % piles) and y = 0.175 × (n / piles). With 3 piles, item 3
    // starts the second layer at (0, 0.175, 0). Zero piles is reported and handled as one, so each
    // item is a layer of its own.
    const Case cases[] = {
        {3, {{0, 0, 0}, {0, 0, 0.6f}, {0, 0, 1.2f}, {0, 0.175f, 0}}, false},
        {0, {{0, 0, 0}, {0, 0.175f, 0}, {0, 0.35f, 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piles);
        log.Clear();
        PileComponent& pile = MakePile(c.piles, 10);
        world.StepFrames(1);
        EXPECT_EQ(log.Contains("has piles 0"), c.error);
        std::vector<ItemComponent*> items;
        for (size_t n = 0; n < c.places.size(); ++n) {
            items.push_back(&Carriers::Item());
            // Moves the model off centre on purpose, to show that the pile brings it back to zero.
            items.back()->transform().GetChild(0)->SetLocalPosition({1, 1, 1});
            pile.AddItem(items.back());
        }
        // Gives the items time to travel to their places before they are measured.
        world.RunFor(0.25);
        for (size_t n = 0; n < c.places.size(); ++n) {
            Engine::Vector3 at = items[n]->transform().localPosition();
            EXPECT_NEAR((at - c.places[n]).magnitude(), 0, 1e-4f) << n;
            EXPECT_EQ(items[n]->transform().parent(), &pile.transform());
            EXPECT_EQ(items[n]->transform().GetChild(0)->localPosition(), Engine::Vector3::zero);
        }
    }
}

TEST_F(PileTest, FeedsThePlayerOneItemPerTenthWhileThePlayerStandsInIt) {
    BuildCarry();
    PileComponent& pile = MakePile(2, 10);
    for (int n = 0; n < 5; ++n)
        pile.AddItem(&Carriers::Item());
    int taken = 0;
    PileComponent::OnItemTaken.Add(stackSystem, [&] { ++taken; });
    auto& body = player->gameObject().AddComponent<Engine::BoxCollider>();
    auto& other = Engine::GameObject::Create("Visitor").AddComponent<Engine::BoxCollider>();
    worker->gameObject().AddComponent<Engine::BoxCollider>();

    pile.OnTriggerEnter(*worker->GetComponent<Engine::BoxCollider>());
    world.RunFor(0.3);
    EXPECT_EQ(taken, 0) << "only the player is fed";

    pile.OnTriggerEnter(body);
    // Hand-outs at about 0, 0.1 and 0.2 s make three, so the first comes on entering and not after
    // a wait.
    world.RunFor(0.25);
    EXPECT_EQ(taken, 3) << "one per 0.1 s";
    EXPECT_EQ(player->GetCount(), 3);
    EXPECT_FALSE(pile.CanAddItem()) << "no intake right after a hand-out";

    // One place is left, but the stack refuses items for 0.5 s. The first 0.3 s fall inside that
    // pause; the next 0.5 s go past it, and exactly one more item is taken before the stack is
    // full.
    player->SetCapacity(4);
    player->CooldownStacking(0.5f);
    world.RunFor(0.3);
    EXPECT_EQ(pile.GetCount(), 2) << "a refused hand-out keeps the item";
    EXPECT_EQ(taken, 3);
    world.RunFor(0.5);
    EXPECT_EQ(pile.GetCount(), 1) << "then the stack's last place";
    EXPECT_EQ(taken, 4);

    pile.OnTriggerExit(other);
    // Makes room again, so a full stack cannot be the reason why the feed has stopped.
    player->SetCapacity(20);
    world.RunFor(1.5);
    EXPECT_EQ(pile.GetCount(), 1) << "any exit stops the feed";
    EXPECT_EQ(pile.GetCurrentStack(), nullptr);
    // The listener refers to the local count and the event is static, so it must not outlive the
    // test.
    PileComponent::OnItemTaken.Clear();
}

} // namespace
