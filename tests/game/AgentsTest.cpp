/*
 * Runs the robbers, guards, fleeing customers and hostages of the bank through their behaviour,
 * one agent or pair at a time. Helper functions build each character inactive and wake it
 * complete; the tests then call trigger handlers or raise events directly and let the world run
 * for a set time. Results are read from animator parameters, navigation paths, stack and storage
 * amounts, and pool counts, and the fixture's event handlers record what the agents report.
 * HostageTest adds helpers for carriers that are taken hostage and released.
 */
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "framework/pooling/PoolingSystem.h"
#include "game/bank/BanditComponent.h"
#include "game/bank/BanditPointComponent.h"
#include "game/bank/DangerComponent.h"
#include "game/bank/DangerSystem.h"
#include "game/bank/GuardComponent.h"
#include "game/bank/HostageComponent.h"
#include "game/bank/RobberySystem.h"
#include "game/bank/ThiefComponent.h"
#include "game/bank/VictimComponent.h"
#include "game/core/DropzoneComponent.h"
#include "tests/game/CustomersFixture.h"
#include "tests/testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using GameTests::Carriers;

constexpr float kPi = 3.14159265f;

// The robbers and the people of the bank on the customers' floor, with the danger and robbery
// systems in the Gameplay state (the robbery never starts by itself here) and one animation
// controller that offers every parameter the agents drive, on two layers.
class AgentsTest : public GameTests::CustomersFixture {
protected:
    void AddSystems() override {
        AddSystem<DangerSystem>("DangerSystem");
        robbery = &AddSystem<RobberySystem>("RobberySystem");
        robbery->minTutorialStage = 1000;
        robbery->robberyLength = 20;
    }

    void SetUp() override {
        CustomersFixture::SetUp();
        using Type = Engine::AnimatorControllerParameterType;
        const std::pair<const char*, Type> parameters[] = {
            {"IsMoving", Type::Bool},       {"IsAiming", Type::Bool},        {"IsRunning", Type::Bool},
            {"IsHostage", Type::Bool},      {"IsCarrying", Type::Bool},      {"MoveSpeed", Type::Float},
            {"sadTrigger", Type::Trigger},  {"insultTrigger", Type::Trigger}, {"happyTrigger", Type::Trigger},
            {"happyAnimation", Type::Int}};
        for (const auto& [name, type] : parameters) {
            Engine::AnimatorControllerParameter p;
            p.name = name;
            p.type = type;
            people.controller.parameters.push_back(p);
            // The customers flee with their own controller.
            if (p.name == "IsRunning") controller.parameters.push_back(p);
        }
        // This relies on happyAnimation being the last row of the table above, so a new parameter
        // has to go before it. The default of 7 differs from the 0 and 1 that a happy guard picks,
        // which keeps an untouched value recognisable.
        people.controller.parameters.back().defaultInt = 7;
        ReactionComponent::PlayReaction.Add([this](ReactionType t, ReactionComponent*) { reactions.push_back(t); });
        ThiefComponent::OnStorageReached.Add([this](ThiefComponent*) { ++storagesReached; });
        ThiefComponent::OnStackFilled.Add([this](ThiefComponent* t) { filled.push_back(t); });
        BanditPointComponent::OnBanditReady.Add([this](BanditComponent* b, Engine::Transform*) { ready.push_back(b); });
    }

    // These events are static and the handlers added in SetUp capture this fixture, so they have
    // to go before it is destroyed; otherwise a later test could raise an event into a dead
    // object. The base teardown comes last, the reverse of SetUp.
    void TearDown() override {
        ThiefComponent::OnStorageReached.Clear();
        ThiefComponent::OnStackFilled.Clear();
        BanditPointComponent::OnBanditReady.Clear();
        DangerComponent::OnDangerEntered.Clear();
        DangerComponent::OnDangerStay.Clear();
        DangerComponent::OnDangerExited.Clear();
        CustomersFixture::TearDown();
    }

    // Built inactive so that every part exists when the object wakes. Triggers are entered by
    // hand; the characters stand apart from every trigger of the fixture.
    Engine::GameObject& Character(const std::string& name, const Engine::Vector3& at, bool walking) {
        // The object is returned still inactive. The caller adds its own components and then
        // activates it, and without that last step nothing on it wakes.
        auto& go = Engine::GameObject::Create(name);
        go.SetActive(false);
        go.transform().SetPosition(at);
        go.AddComponent<Engine::CapsuleCollider>().isTrigger = true;
        if (walking) go.AddComponent<Engine::NavMeshAgent>();
        go.AddComponent<MoveComponent>().speed = 5;
        Carriers::Child(go, "Model").AddComponent<Engine::Animator>().controller = Engine::Ref<Engine::AnimatorController>(&people.controller);
        Carriers::Child(go, "Reaction").AddComponent<ReactionComponent>();
        return go;
    }

    // Capacity is set after activation because waking draws a random one, which would overwrite an
    // earlier value. The BanditComponent beside the ThiefComponent is what SendAway and the exit
    // work on. Unlike Bandit, this helper adds no danger zone.
    ThiefComponent& Thief(int capacity, const Engine::Vector3& at = {0, 0, 0}) {
        auto& go = Character("Thief", at, true);
        go.AddComponent<StackComponent>();
        Carriers::Child(go, "Hold").AddComponent<HoldpointComponent>();
        go.AddComponent<BanditComponent>();
        auto& thief = go.AddComponent<ThiefComponent>();
        go.SetActive(true);
        thief.GetStack()->SetCapacity(capacity);
        return thief;
    }

    // isAiming is set while the object is inactive, so the bandit wakes already knowing whether it
    // is armed. Its zone is a child, and the tests raise danger events with that child as the
    // source.
    BanditComponent& Bandit(bool aiming, const Engine::Vector3& at = {0, 0, 0}) {
        auto& go = Character("Bandit", at, true);
        go.AddComponent<BanditComponent>().isAiming = aiming;
        Carriers::Child(go, "Zone").AddComponent<DangerComponent>();
        go.SetActive(true);
        return *go.GetComponent<BanditComponent>();
    }

    // A drop zone in front of a storage of its own holding `amount` cash, away from the characters.
    DropzoneComponent& Zone(const std::string& name, int amount) {
        auto& storageObject = Engine::GameObject::Create(name + "Storage");
        auto& storage = storageObject.AddComponent<StorageComponent>();
        storage.itemData = Engine::Ref<ScriptableItem>(cash.get());
        storage.RestoreAmount(amount);
        auto& go = Engine::GameObject::Create(name);
        // Kept inactive until the storage array is filled, so the zone does not wake without its
        // storage.
        go.SetActive(false);
        // The zones counter spaces successive zones 10 units apart, at z 30, 40, 50 and so on, so
        // that two zones in one test do not share a place.
        go.transform().SetPosition({30, 0, 30.f + 10.f * static_cast<float>(zones++)});
        go.AddComponent<Engine::BoxCollider>().isTrigger = true;
        go.AddComponent<DropzoneComponent>().storageArray = {Engine::Ref<StorageComponent>(&storage)};
        go.SetActive(true);
        return *go.GetComponent<DropzoneComponent>();
    }

    // Calls the handler of this one component only. An object with several components that react
    // to a trigger needs a call for each, and the side that should react goes first: a bandit
    // point is the body when a bandit walks into it.
    static void Enter(Engine::Component& body, Engine::GameObject& trigger) {
        body.OnTriggerEnter(*trigger.GetComponent<Engine::Collider>());
    }

    static Engine::Animator& AnimatorOf(const Engine::Component& c) { return *c.GetComponentInChildren<Engine::Animator>(true); }
    // Angle around the vertical axis in radians, 0 along +z and growing towards +x, so facing a
    // player at +x from the origin reads π/2. The height of the forward vector is ignored.
    static float Heading(const Engine::Transform& t) { return std::atan2(t.forward().x, t.forward().z); }
    // Folds the angle into -180 to 180 degrees, so that a model resting at 359.8 reads as -0.2 and
    // can be compared with 0.
    static float LocalYaw(const Engine::Transform& t) { return std::remainder(t.localEulerAngles().y, 360.f); }
    // The robbery system hosts the robbers' delayed routines, as in the game.
    void SendAway(BanditComponent& bandit) { robbery->StartCoroutine(bandit.SetDelayedDestination({8, 0, -8})); }

    Carriers people;
    RobberySystem* robbery = nullptr;
    std::vector<ReactionType> reactions;
    std::vector<ThiefComponent*> filled;
    std::vector<BanditComponent*> ready;
    int storagesReached = 0;
    int zones = 0;
};

TEST_F(AgentsTest, AThiefStealsOneItemAStepUntilItsStackIsFullOrTheStorageIsEmpty) {
    struct Case {
        const char* name;
        int capacity, amount;
        bool hasStorage;
        // steps is the number of attempts made, doneAfter the attempt, counted from 1, after which
        // the thief first reports done. A doneAfter of 0 means never, and then no filled event is
        // expected either.
        int steps, doneAfter, carried, left;
    };
    // With room for 16 and 40 in the storage, attempt 16 ends it and 24 remain; the four further
    // attempts must change nothing. With 3 items the thief is done on the third, not on a fourth
    // that finds nothing. An empty storage needs one attempt to be noticed and leaves the stack
    // empty.
    const Case cases[] = {
        {"a full stack ends it", 16, 40, true, 20, 16, 16, 24},
        {"the last item ends it", 31, 3, true, 5, 3, 3, 0},
        {"an empty storage ends it at once", 16, 0, true, 2, 1, 0, 0},
        {"without a storage nothing happens", 16, 40, false, 5, 0, 0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        filled.clear();
        ThiefComponent& thief = Thief(c.capacity);
        DropzoneComponent& zone = Zone("Zone", c.amount);
        StorageComponent& storage = *zone.GetStorage();
        if (c.hasStorage) thief.RegistedDropzone(&zone);
        int doneAt = 0;
        for (int step = 1; step <= c.steps; ++step) {
            thief.AttemptToSteal();
            world.RunFor(0.4);
            // Keeps the first step at which the thief was done; without the second condition the
            // later steps would overwrite it.
            if (thief.IsDone() && doneAt == 0) doneAt = step;
        }
        EXPECT_EQ(doneAt, c.doneAfter);
        EXPECT_EQ(thief.GetStack()->GetCount(), c.carried);
        EXPECT_EQ(storage.GetAmount(), c.left) << "one item leaves the storage per item carried, even above its capacity";
        EXPECT_EQ(filled.size(), c.doneAfter > 0 ? 1u : 0u) << "reported done once";
        // The thief is removed, and a frame passes, before the next case builds its own at the
        // same spot.
        Engine::Destroy(thief.gameObject());
        world.StepFrames(1);
    }
}

TEST_F(AgentsTest, AThiefCapacityIsDrawnFrom16To31) {
    // The map is sorted, so its first and last keys are the smallest and largest capacity drawn.
    // For an even draw over 16 values, the chance that 200 tries miss one given end is about 0.94
    // to the power of 200, a few in a million. The size check tolerates two values that never came
    // up.
    std::map<int, int> seen;
    for (int i = 0; i < 200; ++i) {
        auto& go = Engine::GameObject::Create("Thief");
        go.SetActive(false);
        go.AddComponent<StackComponent>();
        Carriers::Child(go, "Hold").AddComponent<HoldpointComponent>();
        auto& thief = go.AddComponent<ThiefComponent>();
        // Capacity is drawn as the object wakes, so every pass needs a new thief. The Thief helper
        // would not do here, since it replaces the drawn value.
        go.SetActive(true);
        ++seen[thief.GetStack()->GetCapacity()];
        Engine::DestroyImmediate(go);
    }
    EXPECT_EQ(seen.begin()->first, 16);
    EXPECT_EQ(seen.rbegin()->first, 31);
    EXPECT_GE(seen.size(), 14u);
}

TEST_F(AgentsTest, AnItemTheStackRefusesGoesBackAndTheStorageKeepsIt) {
    ThiefComponent& thief = Thief(16);
    DropzoneComponent& zone = Zone("Zone", 5);
    thief.RegistedDropzone(&zone);
    // Puts the stack on cooldown so that it refuses the item although it has room. A refusal must
    // not count as being full, which is why the thief is expected not to be done.
    thief.GetStack()->CooldownStacking(1);
    // Counted before the attempt: an equal count afterwards shows that the item taken out for the
    // refused attempt went back to the pool.
    const size_t busy = Tavrin::Pooling::PoolingSystem::BusyCount("CashItem");
    thief.AttemptToSteal();
    EXPECT_EQ(zone.GetStorage()->GetAmount(), 5);
    EXPECT_EQ(thief.GetStack()->GetCount(), 0);
    EXPECT_EQ(Tavrin::Pooling::PoolingSystem::BusyCount("CashItem"), busy);
    EXPECT_FALSE(thief.IsDone());
}

TEST_F(AgentsTest, TheFirstZoneGivesTheStorageAndStopsTheThiefLaterZonesNeither) {
    ThiefComponent& thief = Thief(16);
    DropzoneComponent& first = Zone("First", 10);
    DropzoneComponent& second = Zone("Second", 10);
    Engine::NavMeshAgent& agent = *thief.GetNavAgent();

    agent.SetDestination({5, 0, 5});
    // The path is expected after one frame, so the frame has to pass before the test can tell
    // whether the zone cleared it.
    world.StepFrames(1);
    ASSERT_TRUE(agent.hasPath());
    Enter(thief, first.gameObject());
    EXPECT_EQ(thief.GetStorage(), first.GetStorage());
    EXPECT_FALSE(agent.hasPath()) << "it stops at the zone that gives it its storage";
    EXPECT_EQ(storagesReached, 1);

    // Gives the thief a new path, since the first zone took the old one away; otherwise the check
    // after the second zone would have nothing to lose.
    agent.SetDestination({5, 0, 5});
    world.StepFrames(1);
    Enter(thief, second.gameObject());
    EXPECT_EQ(thief.GetStorage(), first.GetStorage());
    EXPECT_TRUE(agent.hasPath()) << "a later zone does not strand it";
    EXPECT_EQ(storagesReached, 1);

    ThiefComponent& late = Thief(16);
    // No frame passes between this call and the next, so being sent away has to count as soon as
    // the routine starts and not when its delay is over.
    SendAway(*late.gameObject().GetComponent<BanditComponent>());
    Enter(late, first.gameObject());
    EXPECT_EQ(late.GetStorage(), nullptr) << "a thief on its way out takes no storage";
    EXPECT_EQ(storagesReached, 1);
}

TEST_F(AgentsTest, RobbersLeaveAtTheExitAndAThiefTakesNoItemsAlong) {
    ThiefComponent& thief = Thief(16);
    DropzoneComponent& zone = Zone("Zone", 10);
    thief.RegistedDropzone(&zone);
    // Each attempt moves one item, so four rounds put four of the ten on the stack, and the same
    // four are later expected among the free items of the pool.
    for (int i = 0; i < 4; ++i) {
        thief.AttemptToSteal();
        world.RunFor(0.4);
    }
    ASSERT_EQ(thief.GetStack()->GetCount(), 4);
    const size_t free = Tavrin::Pooling::PoolingSystem::FreeCount("CashItem");
    // The reference tests false once its object is destroyed, so the test can ask about the thief
    // without touching a dead object.
    Engine::Ref<ThiefComponent> alive(&thief);
    // Enter reaches one component at a time, so the exit is passed to the thief part and the
    // bandit part separately. After both, the items must be back in the pool exactly once, which
    // the count of plus 4 checks.
    Enter(thief, *exitPoint);
    Enter(*thief.gameObject().GetComponent<BanditComponent>(), *exitPoint);
    world.StepFrames(1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Tavrin::Pooling::PoolingSystem::FreeCount("CashItem"), free + 4);
}

TEST_F(AgentsTest, ABanditPointReportsOnlyTheArmedBanditSentToItWhileItStays) {
    auto& pointObject = Engine::GameObject::Create("Stand");
    pointObject.transform().SetPosition({-30, 0, 30});
    pointObject.AddComponent<Engine::BoxCollider>().isTrigger = true;
    auto& point = pointObject.AddComponent<BanditPointComponent>();
    BanditComponent& mine = Bandit(true);
    BanditComponent& other = Bandit(true);
    // A thief also has a BanditComponent, so it can trigger the point, but it was not the one
    // assigned. It stands here for robbers that must not be reported, next to an armed bandit that
    // was not assigned either.
    BanditComponent& thiefPart = *Thief(16).gameObject().GetComponent<BanditComponent>();
    point.AssignBandit(&mine);

    Enter(point, other.gameObject());
    Enter(point, thiefPart.gameObject());
    EXPECT_TRUE(ready.empty());
    Enter(point, mine.gameObject());
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0], &mine);

    // The same bandit that was reported a moment ago enters again, so the unchanged count can only
    // come from its having been sent away.
    SendAway(mine);
    Enter(point, mine.gameObject());
    EXPECT_EQ(ready.size(), 1u) << "a bandit sent away passes by";
}

TEST_F(AgentsTest, ASentAwayBanditHeadsForTheExitAfterItsDelayUnlessItIsGone) {
    BanditComponent& bandit = Bandit(true);
    BanditComponent& gone = Bandit(true);
    SendAway(bandit);
    SendAway(gone);
    // The routine runs on the robbery system and not on the bandit, so destroying the bandit does
    // not stop it. It wakes after the delay and has to notice that its bandit is gone.
    Engine::Destroy(gone.gameObject());
    // Checked on both sides of the delay: no path at 0.15 s, a path by 0.65 s in total. A change
    // of the delay beyond that window breaks this test.
    world.RunFor(0.15);
    EXPECT_FALSE(bandit.GetNavAgent()->hasPath());
    world.RunFor(0.5);
    EXPECT_TRUE(bandit.GetNavAgent()->hasPath());
    EXPECT_TRUE(Engine::Vector3::Distance(bandit.GetNavAgent()->destination(), {8, 0, -8}) < 0.1f);
}

TEST_F(AgentsTest, GuardsShowEachEmoteWithItsReactionAndAnimation) {
    struct Case {
        const char* name;
        // A pointer to the member function lets one loop call all five emotes; the guard is
        // supplied at the call.
        void (GuardComponent::*emote)();
        bool reacts;
        ReactionType reaction;
        const char* parameter;
        bool value;
    };
    // Backup shows no reaction, so the reaction in its row is never compared. It also expects its
    // parameter to end up false, the opposite of the other rows.
    const Case cases[] = {
        {"Backup", &GuardComponent::Backup, false, ReactionType::Happy, "IsHostage", false},
        {"SadEmote", &GuardComponent::SadEmote, true, ReactionType::Sad, "sadTrigger", true},
        {"ShockEmote", &GuardComponent::ShockEmote, true, ReactionType::Shock, "IsHostage", true},
        {"AngryEmote", &GuardComponent::AngryEmote, true, ReactionType::Angry, "insultTrigger", true},
        {"HappyEmote", &GuardComponent::HappyEmote, true, ReactionType::Happy, "happyTrigger", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reactions.clear();
        auto& go = Character("Guard", {}, false);
        auto& guard = go.AddComponent<GuardComponent>();
        go.SetActive(true);
        // Starts IsHostage at the opposite of the expected value, so Backup and ShockEmote pass
        // only if they really change it. Backup begins with true and must clear it; ShockEmote
        // begins with false and must set it.
        AnimatorOf(guard).SetBool("IsHostage", !c.value);
        (guard.*c.emote)();
        EXPECT_EQ(reactions.size(), c.reacts ? 1u : 0u);
        if (c.reacts && !reactions.empty()) {
            EXPECT_EQ(reactions[0], c.reaction);
        }
        EXPECT_EQ(AnimatorOf(guard).GetBool(c.parameter), c.value);
    }
}

TEST_F(AgentsTest, AHappyGuardPicksOneOfTwoAnimationsEvenly) {
    auto& go = Character("Guard", {}, false);
    auto& guard = go.AddComponent<GuardComponent>();
    go.SetActive(true);
    std::map<int, int> picks;
    for (int i = 0; i < 400; ++i) {
        guard.HappyEmote();
        ++picks[AnimatorOf(guard).GetInteger("happyAnimation")];
    }
    // The number of distinct picks is checked first, because reading picks[0] or picks[1] inserts
    // a missing key and would change it.
    EXPECT_EQ(picks.size(), 2u);
    // An even choice gives about 200 of each with a standard deviation of 10, so a floor of 150
    // lies five deviations below and does not fail by chance.
    EXPECT_GT(picks[0], 150);
    EXPECT_GT(picks[1], 150);
}

TEST_F(AgentsTest, AStandingArmedBanditAimsAtThePlayerTurnsAtItsRateAndRelaxes) {
    auto& playerObject = Engine::GameObject::Create("Player");
    playerObject.transform().SetPosition({5, 0, 0});
    Game().PlayerTransform = Engine::Ref<Engine::Transform>(&playerObject.transform());
    BanditComponent& bandit = Bandit(true);
    auto* zone = bandit.GetComponentInChildren<DangerComponent>();
    Engine::Transform& model = AnimatorOf(bandit).transform();

    // The event is raised by hand with the bandit's own zone as its source, so no collider has to
    // overlap the player.
    DangerComponent::OnDangerEntered.Raise(zone, &playerObject.transform());
    EXPECT_TRUE(AnimatorOf(bandit).GetBool("IsAiming"));
    ASSERT_EQ(reactions.size(), 1u);
    EXPECT_EQ(reactions[0], ReactionType::Angry);
    // Gives the model time to turn. The 45 degrees belong to the model relative to its bandit; the
    // heading of the bandit itself is changed by the stay events below.
    world.RunFor(0.3);
    EXPECT_NEAR(LocalYaw(model), 45, 0.5f);

    // One physics step turns the heading by at most 8 rad/s × 0.02 s.
    DangerComponent::OnDangerStay.Raise(zone, &playerObject.transform());
    EXPECT_NEAR(Heading(bandit.transform()), 8 * Engine::Time::fixedDeltaTime(), 1e-3f);
    // From heading 0 to a player at +x is π/2, about 1.571 rad. At 0.16 rad a step that takes ten
    // steps, so the 21 made in total also show that the turn stops at the target and does not
    // overshoot.
    for (int i = 0; i < 20; ++i) DangerComponent::OnDangerStay.Raise(zone, &playerObject.transform());
    EXPECT_NEAR(Heading(bandit.transform()), kPi / 2, 1e-3f) << "it ends facing the player";

    // Above the bandit: only the heading follows, and the rotation stays a unit one.
    playerObject.transform().SetPosition({5, 4, 0});
    DangerComponent::OnDangerStay.Raise(zone, &playerObject.transform());
    EXPECT_NEAR(bandit.transform().forward().y, 0, 1e-5f);
    const Engine::Quaternion q = bandit.transform().rotation();
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-5f);

    // Standing exactly on the bandit gives a direction of length zero. The heading must stay as it
    // was instead of jumping or becoming invalid.
    playerObject.transform().SetPosition(bandit.transform().position());
    DangerComponent::OnDangerStay.Raise(zone, &playerObject.transform());
    EXPECT_NEAR(Heading(bandit.transform()), kPi / 2, 1e-3f) << "no direction, no turn";

    DangerComponent::OnDangerExited.Raise(zone, &playerObject.transform());
    EXPECT_FALSE(AnimatorOf(bandit).GetBool("IsAiming"));
    world.RunFor(0.3);
    EXPECT_NEAR(LocalYaw(model), 0, 0.5f);
}

TEST_F(AgentsTest, WalkingBanditsAndThievesIgnoreThePlayerInTheirZone) {
    auto& playerObject = Engine::GameObject::Create("Player");
    playerObject.transform().SetPosition({5, 0, 0});
    Game().PlayerTransform = Engine::Ref<Engine::Transform>(&playerObject.transform());
    BanditComponent& walking = Bandit(true);
    // The IsMoving parameter is what marks this bandit as walking. It is armed like the one in the
    // previous test, so the parameter alone makes the difference.
    AnimatorOf(walking).SetBool("IsMoving", true);
    // Assembled by hand because the Thief helper adds no danger zone. isAiming is left at its
    // default, and IsMoving is not set, so this one ignores the player while standing still.
    auto& thiefObject = Character("Thief", {}, true);
    auto& thiefPart = thiefObject.AddComponent<BanditComponent>();
    Carriers::Child(thiefObject, "Zone").AddComponent<DangerComponent>();
    thiefObject.SetActive(true);
    for (BanditComponent* bandit : {&walking, &thiefPart}) {
        auto* zone = bandit->GetComponentInChildren<DangerComponent>();
        DangerComponent::OnDangerEntered.Raise(zone, &playerObject.transform());
        DangerComponent::OnDangerStay.Raise(zone, &playerObject.transform());
        EXPECT_FALSE(AnimatorOf(*bandit).GetBool("IsAiming"));
        EXPECT_NEAR(Heading(bandit->transform()), 0, 1e-5f);
    }
    EXPECT_TRUE(reactions.empty());
}

TEST_F(AgentsTest, AFleeingCustomerLeavesItsQueueAndRunsAfterItsWait) {
    // Added to the template before Create, so that the customer made from it has a VictimComponent
    // too.
    clientTemplate->AddComponent<VictimComponent>().runningSpeed = 7;
    MakeQueue("Counter", {0, 0, 4});
    clients->curCapacity = 3;
    ClientComponent* client = Create();
    ASSERT_NE(client, nullptr);
    ASSERT_NE(client->GetQueueTransform(), nullptr);
    auto* victim = client->gameObject().GetComponent<VictimComponent>();
    ASSERT_TRUE(VictimComponent::Hashset.Contains(victim));
    // Stops the agent beforehand, so that the later check shows the escape releasing it and not
    // merely finding it free.
    client->GetNavAgent()->isStopped = true;

    victim->Escape(0.5f);
    // At 0.4 s the wait of 0.5 s is still running and the customer keeps its place; at 0.6 s it
    // has left the queue and runs. Both halves are needed to show that the queue is left after the
    // wait and not at the call.
    world.RunFor(0.4);
    EXPECT_NE(client->GetQueueTransform(), nullptr);
    world.RunFor(0.2);
    EXPECT_EQ(client->GetQueueTransform(), nullptr);
    EXPECT_FLOAT_EQ(client->GetNavAgent()->speed, 7);
    EXPECT_TRUE(client->GetAnimator()->GetBool("IsRunning"));
    EXPECT_FALSE(client->GetNavAgent()->isStopped);
    // Other reactions may be in the list, so only the shocks are counted: there must be one, not
    // one per step of the escape.
    EXPECT_EQ(std::count(reactions.begin(), reactions.end(), ReactionType::Shock), 1);
}

// This character has neither of the visitor components, so there is no queue to leave. The escape
// logs that and still applies the running speed instead of giving up.
TEST_F(AgentsTest, AVictimThatIsNoVisitorStillFlees) {
    Testkit::LogCapture log;
    auto& go = Character("Passer", {}, true);
    auto& victim = go.AddComponent<VictimComponent>();
    victim.runningSpeed = 6;
    go.SetActive(true);
    victim.Escape(0);
    world.StepFrames(2);
    EXPECT_FLOAT_EQ(victim.GetMove()->GetSpeed(), 6);
    EXPECT_TRUE(log.Contains("neither a customer nor an applicant"));
}

class HostageTest : public AgentsTest {
protected:
    // The component joins a carrier that is already awake, so its speed can be set before Convert
    // is called but not before it wakes.
    HostageComponent& Hostage(StackComponent& stack) {
        auto& hostage = stack.gameObject().AddComponent<HostageComponent>();
        hostage.hostageSpeed = 3;
        return hostage;
    }
    // Ignores whether the stack accepted the items, so callers check the count afterwards. During
    // the ban on carrying, a Load leaves the stack as it was.
    void Load(StackComponent& stack, int count) {
        for (int i = 0; i < count; ++i) stack.AddToStack(ItemsSystem::CreateItem(*cash, stack.transform()), false);
    }
};

TEST_F(HostageTest, APlayerHostageLosesItsItemsCarriesNothingForTenSecondsAndIsSlowed) {
    StackComponent& stack = people.Make("Player", 20, true, true, 6);
    HostageComponent& hostage = Hostage(stack);
    Load(stack, 12);
    Engine::Animator& animator = AnimatorOf(stack);
    // This blend value is what Convert has to remember and Deconvert to give back; 0.6 is chosen
    // by the test so that it can be recognised at the end.
    animator.SetFloat("MoveSpeed", 0.6f);
    const size_t free = Tavrin::Pooling::PoolingSystem::FreeCount("CashItem");

    hostage.Convert();
    EXPECT_EQ(stack.GetCount(), 0);
    EXPECT_EQ(Tavrin::Pooling::PoolingSystem::FreeCount("CashItem"), free + 12);
    EXPECT_FLOAT_EQ(stack.GetMoveComponent()->GetSpeed(), 3);
    EXPECT_TRUE(animator.GetBool("IsHostage"));
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0);
    EXPECT_EQ(animator.GetInteger("happyAnimation"), 7) << "the controller was reset";

    // The hostage already moves at the slowed speed of 3. If a second call stored the current
    // values again, release would restore 3 instead of 6 and the kept blend would be lost.
    hostage.Convert();
    EXPECT_FLOAT_EQ(hostage.GetBlendAmount(), 0.6f) << "a second call keeps what the first one kept";
    // The ban is tested close to its end on both sides: at 9.9 s an item is still refused, at 10.1
    // s one is accepted. The repeated Convert falls in the same moment as the first and does not
    // shift these times.
    world.RunFor(9.9);
    EXPECT_FALSE(stack.AddToStack(ItemsSystem::CreateItem(*cash, stack.transform()), false));
    world.RunFor(0.2);
    Load(stack, 1);
    EXPECT_EQ(stack.GetCount(), 1);

    hostage.Deconvert();
    // Releasing twice must have the effect of releasing once, so the speed, layer weight and blend
    // below are checked after the second call.
    hostage.Deconvert();
    EXPECT_FALSE(hostage.IsHostage());
    EXPECT_FLOAT_EQ(stack.GetMoveComponent()->GetSpeed(), 6);
    EXPECT_FALSE(animator.GetBool("IsHostage"));
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 1);
    EXPECT_FLOAT_EQ(animator.GetFloat("MoveSpeed"), 0.6f);
}

TEST_F(HostageTest, AReleasedWorkerStopsItsPathOnlyWhenItCarriesSomething) {
    for (const int carried : {0, 2}) {
        SCOPED_TRACE(carried);
        StackComponent& stack = people.Make("Worker", 10);
        stack.gameObject().AddComponent<Engine::NavMeshAgent>();
        HostageComponent& hostage = Hostage(stack);
        hostage.Convert();
        // Waits out the ten seconds in which a hostage can carry nothing; loaded earlier, the
        // worker would stay empty and the case with 2 items would test the same as the one with 0.
        world.RunFor(10.1);
        Load(stack, carried);
        Engine::NavMeshAgent& agent = *stack.gameObject().GetComponent<Engine::NavMeshAgent>();
        agent.SetDestination({5, 0, 5});
        world.StepFrames(1);
        ASSERT_TRUE(agent.hasPath());
        hostage.Deconvert();
        // With 0 items the worker keeps walking to where it was going; with 2 its path is dropped
        // at release.
        EXPECT_EQ(agent.hasPath(), carried == 0);
    }
}

TEST_F(HostageTest, AHostageMissedByTheEndIsReleasedWhenItComesBackOutsideARobbery) {
    StackComponent& stack = people.Make("Worker", 10);
    HostageComponent& hostage = Hostage(stack);
    hostage.Convert();
    ASSERT_NE(Tavrin::Bootstrap::systems.Find(typeid(RobberySystem)), nullptr);
    // The flag is set by hand, without starting a robbery, so nothing else releases the hostage
    // during the test.
    Game().IsRobberyInProgress = true;
    stack.gameObject().SetActive(false);
    stack.gameObject().SetActive(true);
    EXPECT_TRUE(hostage.IsHostage()) << "still the robbery's";
    stack.gameObject().SetActive(false);
    // Changed while the object is inactive, so the release can only come from the activation that
    // follows, which looks at the flag again.
    Game().IsRobberyInProgress = false;
    stack.gameObject().SetActive(true);
    EXPECT_FALSE(hostage.IsHostage());
}

} // namespace
