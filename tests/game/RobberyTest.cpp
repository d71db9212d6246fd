/*
 * Plays bank robberies frame by frame in a small simulated world and checks their effect on money,
 * schedule, people, camera, screen and sound. The fixture builds the scene and records the robbery
 * system's events in counters and lists; a test then makes an attempt due, advances the world and
 * compares those records with the game data. Thief progress is injected by raising static events
 * instead of waiting for anyone to walk. Many tests loop over cases inside one world, so game
 * flags, counters, animator values and leftover robbers carry over from case to case unless the
 * loop resets them. Static listeners and navigation data outlive a single fixture and have to be
 * taken down after it.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/bank/BanditComponent.h"
#include "game/bank/BanditPointComponent.h"
#include "game/bank/GuardComponent.h"
#include "game/bank/HostageComponent.h"
#include "game/bank/LootingPoint.h"
#include "game/bank/RobberySystem.h"
#include "game/bank/ThiefComponent.h"
#include "game/bank/VictimComponent.h"
#include "game/core/CameraSystem.h"
#include "game/core/MoveComponent.h"
#include "game/core/ReactionComponent.h"
#include "game/core/StackComponent.h"
#include "game/core/StorageComponent.h"
#include "game/progression/UpgradeComponent.h"
#include "tests/game/StationFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using AdsTests::ZVSDK;

// A robbery scene on a 40 × 40 floor: money, the camera's target camera, the robbery system and its
// screen, two storages (capacity 40) with a looting point each, one bandit point, a spawn and an exit
// point, a guard, a victim and a hostage-taking worker. Thieves and bandits come from small templates;
// a test moves the thieves by raising their events.
class RobberyTest : public GameTests::StationFixture {
protected:
    // Seconds between attempts. The scene gives it to the robbery system and the schedule tests
    // compare against it, so a change here moves both sides together.
    static constexpr float kCooldown = 240;

    // The animator controller comes before the scene because Character() stores a pointer to it in
    // the models. Balance, tutorial stage and safety level are set after the build, so a test
    // starts from 1000 money, stage 5 and safety 1.
    void SetUp() override {
        StationFixture::SetUp();
        BuildController();
        Build([&] {
            AddMoneySystems();
            camera = &AddSystem<CameraSystem>("CameraSystem");
            targetCamera = &Engine::GameObject::Create("TargetCamera").AddComponent<Engine::VirtualCamera>();
            camera->targetingCamera = Engine::Ref<Engine::VirtualCamera>(targetCamera);
            robbery = &AddSystem<RobberySystem>("RobberySystem");
            // Equals the tutorial stage given to the player further down, so the stage does not
            // hold an attempt back unless a test changes one of the two.
            robbery->minTutorialStage = 5;
            // The share of the balance a robbery aims for. With the 1000 set below, the target is
            // 1000 × 0.25 = 250, which is why the second-robbery test ends on a balance of 750.
            robbery->robberyCut = 0.25f;
            robbery->robberyLength = 20;
            robbery->robberyCooldown = kCooldown;
            robbery->minRobberyTime = 15;
            robbery->advertName = "R_Police";
            cameraPoint = &Engine::GameObject::Create("CameraPoint").transform();
            robbery->cameraPointTransform = Engine::Ref<Engine::Transform>(cameraPoint);
            alarm = &Child(robbery->gameObject(), "Alarm").AddComponent<Engine::AudioSource>();
            // Keeps the alarm silent until a robbery starts it; otherwise the check that it is
            // playing would prove nothing about the robbery.
            alarm->playOnAwake = false;
            alarm->clip = Engine::AudioClip("alarm", 2);
            alarm->loop = true;
            robbery->robberySource = Engine::Ref<Engine::AudioSource>(alarm);
            police = &Child(robbery->gameObject(), "Police").AddComponent<Engine::AudioSource>();
            police->playOnAwake = false;
            robbery->policeSource = Engine::Ref<Engine::AudioSource>(police);
            robbery->policeSound = Engine::AudioClip("siren", 1);
            gameplay->useAdditionalScreens = true;
            gameplay->additionalScreens = {Tavrin::EGamestate::RobberyShared};
            BuildScreen();
            BuildFloor();
        });
        // Taken right after the build, as the point from which the wait for the first attempt is
        // measured.
        initTime = Engine::Time::time();
        StartMoney();
        Money(1000);
        Player().TutorialStage = 5;
        Game().SafetyLevel = 1;
        Engine::NavMeshBuilder floor;
        // The box is 0.1 high and centred at -0.05, so its top lies at height 0, where the points
        // of the scene stand.
        floor.AddBox({0, -0.05f, 0}, {40, 0.1f, 40}, Engine::Quaternion::identity, Engine::NavMeshSourceKind::Walkable);
        navData = floor.Build();
        // The fixture keeps owning the data through navData. TearDown takes it out of the NavMesh
        // before the fixture's members are destroyed.
        Engine::NavMesh::AddNavMeshData(*navData);
        // Both of these events carry no argument and so fit one list of pointers. OnRobberyStart
        // passes a bool, which makes it another type that has to be cleared on its own.
        for (auto* e : {&RobberySystem::OnRobberyEnd, &RobberySystem::OnRobberyRepelled}) e->Clear();
        RobberySystem::OnRobberyStart.Clear();
        // The listeners capture this fixture while the events are static, so they must be gone
        // before the fixture is; TearDown clears all four events.
        RobberySystem::OnRobberyEnd.Add([this] { ++ends; });
        RobberySystem::OnRobberyRepelled.Add([this] { ++repels; });
        // The argument tells whether the robbery is repelled. Keeping the values in a list shows
        // both how often the event came and with which outcome.
        RobberySystem::OnRobberyStart.Add([this](bool repelled) { starts.push_back(repelled); });
        RobberySystem::OnDeductMoney.Add([this](int amount) { deductions.push_back(amount); });
    }
    void TearDown() override {
        Engine::NavMesh::RemoveAllNavMeshData();
        RobberySystem::OnRobberyEnd.Clear();
        RobberySystem::OnRobberyRepelled.Clear();
        RobberySystem::OnRobberyStart.Clear();
        RobberySystem::OnDeductMoney.Clear();
        StationFixture::TearDown();
    }

    static Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name) {
        auto& go = Engine::GameObject::Create(name);
        go.transform().SetParent(&parent.transform());
        return go;
    }
    static Engine::GameObject& Point(const std::string& name, const Engine::Vector3& at) {
        auto& go = Engine::GameObject::Create(name);
        go.transform().SetPosition(at);
        return go;
    }

    // The names must match the strings the tests pass to GetBool, SetBool and ResetTrigger. The
    // layers hold a single state and no transitions, so a raised trigger is not used up and stays
    // readable until a test resets it.
    void BuildController() {
        for (const char* name : {"IsAiming", "IsMoving", "IsHostage", "IsRunning"}) {
            Engine::AnimatorControllerParameter p;
            p.name = name;
            p.type = Engine::AnimatorControllerParameterType::Bool;
            controller.parameters.push_back(p);
        }
        for (const char* name : {"sadTrigger", "insultTrigger", "happyTrigger"}) {
            Engine::AnimatorControllerParameter p;
            p.name = name;
            p.type = Engine::AnimatorControllerParameterType::Trigger;
            controller.parameters.push_back(p);
        }
        Engine::AnimatorControllerParameter happy;
        happy.name = "happyAnimation";
        happy.type = Engine::AnimatorControllerParameterType::Int;
        Engine::AnimatorControllerParameter blend;
        blend.name = "MoveSpeed";
        controller.parameters.push_back(happy);
        controller.parameters.push_back(blend);
        controller.layers = {{"Base", {"Idle"}, "Idle"}, {"Arms", {"Hold"}, "Hold"}};
    }

    // A walking character, built inactive so that its parts wake together.
    Engine::GameObject& Character(const std::string& name, Engine::Transform* parent = nullptr) {
        auto& go = Engine::GameObject::Create(name);
        go.SetActive(false);
        if (parent) go.transform().SetParent(parent);
        go.AddComponent<Engine::NavMeshAgent>().speed = 4;
        go.AddComponent<MoveComponent>().speed = 4;
        go.AddComponent<Engine::Rigidbody>().isKinematic = true;
        go.AddComponent<Engine::CapsuleCollider>().isTrigger = true;
        // The models share one controller asset, held by address, while parameter values are read
        // per animator. The controller is therefore a fixture member and not a local variable.
        Child(go, "Model").AddComponent<Engine::Animator>().controller = Engine::Ref<Engine::AnimatorController>(&controller);
        Child(go, "Reaction").AddComponent<ReactionComponent>();
        return go;
    }

    // Needs an object named Canvas in the scene already, because the result of Find is
    // dereferenced directly.
    void BuildScreen() {
        auto& canvas = Engine::GameObject::Find("Canvas")->transform();
        auto& screenObject = AddUi("RobberyScreen", canvas);
        screen = &screenObject.AddComponent<RobberyScreenUI>();
        screen->type = Tavrin::EGamestate::RobberyShared;
        auto& content = AddUi("Content", screenObject.transform());
        auto& banner = AddUi("Banner", content.transform());
        banner.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, -300});
        screen->robberyTextTransform = Engine::Ref<Engine::RectTransform>(banner.GetComponent<Engine::RectTransform>());
        auto& panel = AddUi("Buttons", content.transform());
        panel.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-40, 0});
        screen->buttonsPanel = Engine::Ref<Engine::RectTransform>(panel.GetComponent<Engine::RectTransform>());
        auto& button = AddUi("Police", panel.transform());
        button.AddComponent<Engine::Image>();
        screen->policeButton = Engine::Ref<Engine::Button>(&button.AddComponent<Engine::Button>());
        screen->noadButton = Engine::Ref<Engine::GameObject>(&AddUi("NoAdvert", panel.transform()));
        screen->robberyTextSpeed = 2;
        screen->robberyTextScaleSize = 0.1f;
    }

    void BuildFloor() {
        Point("Spawn", {-8, 0, -8}).SetTag("ClientSpawnPoint");
        exitPoint = &Point("Exit", {8, 0, -8});
        exitPoint->SetTag("ClientRemovePoint");
        auto& exitZone = exitPoint->AddComponent<Engine::BoxCollider>();
        exitZone.isTrigger = true;
        exitZone.size = {2, 2, 2};
        // Places each looting point one unit in front of its safe: for i = 1 the safe stands at
        // (6, 0, 3) and the looting point at (5, 0, 3). The upgrade's starting value of 40 is what
        // gives the storage its capacity.
        for (int i = 0; i < 2; ++i) {
            auto& safe = Point("Safe" + std::to_string(i), {6, 0, 3.f * static_cast<float>(i)});
            auto& upgrade = safe.AddComponent<UpgradeComponent>();
            upgrade.startingValue = 40;
            upgrade.valueProgression = 0;
            upgrade.uniqueID = i;
            auto& storage = Child(safe, "Storage").AddComponent<StorageComponent>();
            storage.upgradeComponent = Engine::Ref<UpgradeComponent>(&upgrade);
            storages.push_back(&storage);
            Point("Loot" + std::to_string(i), {5, 0, 3.f * static_cast<float>(i)}).AddComponent<LootingPoint>();
        }
        banditPoint = &Point("Stand", {0, 0, 2}).AddComponent<BanditPointComponent>();

        // The inactive parent keeps the templates out of play. Setting a template itself active
        // below does not wake it here, yet a copy placed outside this parent is active at once.
        auto& templates = Engine::GameObject::Create("Templates");
        templates.SetActive(false);
        auto& thief = Character("Thief", &templates.transform());
        thief.AddComponent<StackComponent>().capacity = 16;
        // A thief carries the bandit component too, so BanditComponent::Hashset holds thieves and
        // bandits alike. Two thieves and one bandit give the 3 robbers the tests count.
        thief.AddComponent<BanditComponent>();
        thief.AddComponent<ThiefComponent>();
        thief.SetActive(true);
        robbery->thiefTemplate = Engine::Ref<Engine::GameObject>(&thief);
        auto& bandit = Character("Bandit", &templates.transform());
        bandit.AddComponent<BanditComponent>().isAiming = true;
        bandit.SetActive(true);
        robbery->banditTemplate = Engine::Ref<Engine::GameObject>(&bandit);

        auto& guardObject = Character("Guard");
        guard = &guardObject.AddComponent<GuardComponent>();
        guardObject.SetActive(true);
        auto& victimObject = Character("Victim");
        victim = &victimObject.AddComponent<VictimComponent>();
        victim->runningSpeed = 9;
        victimObject.SetActive(true);
        auto& workerObject = Character("Worker");
        workerObject.AddComponent<StackComponent>().capacity = 8;
        hostage = &workerObject.AddComponent<HostageComponent>();
        hostage->hostageSpeed = 1;
        workerObject.SetActive(true);
    }

    // Leaves both storages half full, 20 of 40, so that emptiness is not a reason to refuse a
    // start. The capacity is refreshed before the amount is restored.
    void SetUpStorages() {
        for (StorageComponent* s : storages) {
            s->UpdateCapacity();
            s->RestoreAmount(20);
        }
    }

    // A due attempt in the next frame.
    void Due() {
        SetUpStorages();
        // NextRobberyDelay holds a moment on the game clock, despite its name. Setting it to the
        // current time makes the attempt due in the very next frame.
        Game().NextRobberyDelay = Engine::Time::time();
        world.StepFrames(1);
    }
    void Start(int safety) {
        Game().SafetyLevel = safety;
        Due();
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // with the failure recorded. The macro also requires the void return type.
        ASSERT_TRUE(Game().IsRobberyInProgress);
    }
    // Returns a copy, so raising events or destroying objects while looping cannot disturb the
    // iteration. The order is whatever the set yields; no test may rely on which thief comes
    // first.
    std::vector<ThiefComponent*> Thieves() const {
        return std::vector<ThiefComponent*>(ThiefComponent::Hashset.begin(), ThiefComponent::Hashset.end());
    }
    // The robbers of earlier robberies leave the scene (as at an exit).
    void ClearRobbers() {
        // Loops over a copy because destroying a robber can change the set. Thieves are covered as
        // well, since they carry a BanditComponent.
        for (BanditComponent* b : std::vector<BanditComponent*>(BanditComponent::Hashset.begin(), BanditComponent::Hashset.end()))
            Engine::DestroyImmediate(b->gameObject());
    }
    // Reports each thief now in the scene, including any left from an earlier robbery. A test that
    // must tell robberies apart raises the event for chosen thieves instead.
    void ThievesAtStorages() {
        for (ThiefComponent* t : Thieves()) ThiefComponent::OnStorageReached.Raise(t);
    }
    void ThievesDone() {
        for (ThiefComponent* t : Thieves()) ThiefComponent::OnStackFilled.Raise(t);
    }
    // Counts sirens since the world began, not since the last robbery. Tests with several cases
    // compare the count before and after.
    size_t Sirens() const { return Engine::AudioModule::Of(police->gameObject().world()).journal().Count("siren"); }
    Engine::Animator& Model(Engine::Component& c) { return *c.GetComponentInChildren<Engine::Animator>(); }
    bool Fleeing() { return Model(*victim).GetBool("IsRunning"); }
    // Holds when the target camera has both the raised priority and the robbery's camera point to
    // follow; either alone is not enough.
    bool Camera() const { return targetCamera->priority == CameraSystem::kTargetPriority && targetCamera->follow.Get() == cameraPoint; }
    // Compares with the resting position, so a panel still sliding in or out reads as not shown.
    // The banner check below works the same way.
    bool ButtonShown() const { return screen->buttonsPanel->anchoredPosition() == screen->GetButtonPosition(); }
    bool BannerShown() const { return screen->robberyTextTransform->anchoredPosition() == screen->GetNormalPosition(); }

    Engine::AnimatorController controller;
    std::unique_ptr<Engine::NavMeshData> navData;
    // Plain pointers into the world's objects, filled while the scene is built. The fixture does
    // not own them.
    CameraSystem* camera = nullptr;
    Engine::VirtualCamera* targetCamera = nullptr;
    RobberySystem* robbery = nullptr;
    RobberyScreenUI* screen = nullptr;
    Engine::Transform* cameraPoint = nullptr;
    Engine::AudioSource* alarm = nullptr;
    Engine::AudioSource* police = nullptr;
    Engine::GameObject* exitPoint = nullptr;
    std::vector<StorageComponent*> storages;
    BanditPointComponent* banditPoint = nullptr;
    GuardComponent* guard = nullptr;
    VictimComponent* victim = nullptr;
    HostageComponent* hostage = nullptr;
    float initTime = 0;
    // These counters and the two lists below add up over the whole test. A loop over cases has to
    // reset the ones it checks.
    int ends = 0;
    int repels = 0;
    std::vector<bool> starts;
    std::vector<int> deductions;
};

using Flag = bool Tavrin::GameData::*;
// Each of these flags, set alone, makes a due start be refused. IsShopMenuOpen is not among them,
// so the test of the robbery's end sets it separately.
constexpr Flag kBusyFlags[] = {&Tavrin::GameData::IsCollectionInProgress, &Tavrin::GameData::IsInteracting,
                               &Tavrin::GameData::IsBonusInProgress,      &Tavrin::GameData::IsUpgradesMenuOpen,
                               &Tavrin::GameData::IsUpgradesHubMenuOpen,  &Tavrin::GameData::IsUpgradesShopMenuOpen,
                               &Tavrin::GameData::IsBonusMenuOpen,        &Tavrin::GameData::IsCollectionMenuOpen,
                               &Tavrin::GameData::IsLoansMenuOpen};

// ---- schedule ------------------------------------------------------------------------------------

TEST_F(RobberyTest, TheFirstAttemptComesAfterARandomShareOfTheCooldownAndLaterOnesAfterTheWholeOne) {
    // Subtracting the build time turns the stored moment back into a wait. For a cooldown of 240 s
    // it must lie between 0.8 × 240 = 192 s and 1.2 × 240 = 288 s, with 0.1 s of tolerance.
    const float first = Game().NextRobberyDelay - initTime;
    EXPECT_GE(first, 0.8f * kCooldown - 0.1f);
    EXPECT_LE(first, 1.2f * kCooldown + 0.1f);
    Due();
    EXPECT_TRUE(Game().IsRobberyInProgress);
    EXPECT_NEAR(Game().NextRobberyDelay, Engine::Time::time() + kCooldown, 0.05f);
}

// Refused means that the attempt came due, failed a condition and used up its turn. The held
// attempts of the next test differ in that their due time stays where it was.
TEST_F(RobberyTest, ARefusedStartWaitsTheFullCooldown) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // Builds an arrange step from a pointer to member. The inner lambda copies the pointer, so it
    // stays valid after the outer call has returned.
    auto flag = [this](Flag f) { return [this, f] { Game().*f = true; }; };
    std::vector<Engine::GameObject*> loot;
    // The tutorial case lowers minTutorialStage to 0 on purpose. With the usual 5, stage 4 would
    // merely hold the attempt; at 0 it comes due and is refused by the start's own stage
    // condition.
    const Case cases[] = {
        {"tutorial stage 4", [this] { robbery->minTutorialStage = 0, Player().TutorialStage = 4; }},
        {"empty storages", [this] { for (StorageComponent* s : storages) s->RestoreAmount(0); }},
        {"collection", flag(&Tavrin::GameData::IsCollectionInProgress)},
        {"interaction", flag(&Tavrin::GameData::IsInteracting)},
        {"bonus room", flag(&Tavrin::GameData::IsBonusInProgress)},
        {"upgrades menu", flag(&Tavrin::GameData::IsUpgradesMenuOpen)},
        {"hub menu", flag(&Tavrin::GameData::IsUpgradesHubMenuOpen)},
        {"shop menu", flag(&Tavrin::GameData::IsUpgradesShopMenuOpen)},
        {"bonus menu", flag(&Tavrin::GameData::IsBonusMenuOpen)},
        {"collection menu", flag(&Tavrin::GameData::IsCollectionMenuOpen)},
        {"loans menu", flag(&Tavrin::GameData::IsLoansMenuOpen)},
        {"no looting point", [&] {
             // The objects are collected first and switched off in a second loop, because
             // deactivating a point may change the set being walked. The list also lets the loop
             // below switch them on again.
             for (LootingPoint* p : LootingPoint::Hashset) loot.push_back(&p->gameObject());
             for (auto* go : loot) go->SetActive(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs before arrange, so a case starts with filled storages and the empty-storages case
        // can undo that.
        SetUpStorages();
        c.arrange();
        Game().NextRobberyDelay = Engine::Time::time();
        world.StepFrames(1);
        EXPECT_FALSE(Game().IsRobberyInProgress);
        EXPECT_NEAR(Game().NextRobberyDelay, Engine::Time::time() + kCooldown, 0.05f) << "the cooldown starts again";
        world.RunFor(1);
        EXPECT_FALSE(Game().IsRobberyInProgress) << "no retry before the cooldown";
        // Undoes what a case may have arranged; a leftover flag would make the next case pass for
        // the wrong reason.
        robbery->minTutorialStage = 5;
        Player().TutorialStage = 5;
        for (Flag f : kBusyFlags) Game().*f = false;
        for (auto* go : loot) go->SetActive(true);
        loot.clear();
    }
    // Twelve refused attempts leave the robbery number at 0: it counts robberies that started, not
    // attempts.
    EXPECT_EQ(robbery->GetRobberyNumber(), 0);
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.find("No robbery in bank") != std::string::npos; }), 1)
        << "a bank that cannot stage a robbery is reported once";
}

TEST_F(RobberyTest, ABoostARobberyOrAnEarlyTutorialHoldTheAttemptWithoutAReset) {
    struct Case {
        const char* name;
        bool boost;
        int stage;
    };
    // Both attempts are a second overdue and the storages are filled, so the boost or the stage is
    // the sole thing holding them.
    for (const Case& c : {Case{"boost", true, 5}, Case{"tutorial", false, 4}}) {
        SCOPED_TRACE(c.name);
        SetUpStorages();
        Game().IsBoostActive = c.boost;
        Player().TutorialStage = c.stage;
        const float due = Engine::Time::time() - 1;
        Game().NextRobberyDelay = due;
        world.StepFrames(3);
        EXPECT_FALSE(Game().IsRobberyInProgress);
        // An exact comparison is right here, because the value must not be written at all. A
        // refused attempt would have moved it to about 240 s ahead.
        EXPECT_EQ(Game().NextRobberyDelay, due);
    }
    Game().IsBoostActive = false;
    Player().TutorialStage = 5;
    // The third reason to hold is a running robbery. The due time is put into the past again, and
    // the robbery number of 1 shows that no second robbery began on top.
    Start(1);
    const float due = Engine::Time::time() - 1;
    Game().NextRobberyDelay = due;
    world.StepFrames(3);
    EXPECT_EQ(Game().NextRobberyDelay, due) << "a robbery in progress";
    EXPECT_EQ(robbery->GetRobberyNumber(), 1);
}


// No attempt is due here: the first one lies at least 192 s after the build. Only the empty
// storage is refilled, to an amount from 10 to 24, while the one holding 7 keeps it.
TEST_F(RobberyTest, TheTesterStartRefillsEmptyStoragesAndStartsAtOnce) {
    SetUpStorages();
    storages[0]->RestoreAmount(0);
    storages[1]->RestoreAmount(7);
    robbery->ButtonStartRobbery();
    EXPECT_TRUE(Game().IsRobberyInProgress) << "not due, but forced";
    EXPECT_GE(storages[0]->GetAmount(), 10);
    EXPECT_LE(storages[0]->GetAmount(), 24);
    EXPECT_EQ(storages[1]->GetAmount(), 7);
    EXPECT_NEAR(Game().NextRobberyDelay, Engine::Time::time() + kCooldown, 0.05f);
    const auto events = analytics.Events();
    auto robberyEvent = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.name == "robbery"; });
    ASSERT_NE(robberyEvent, events.end());
    EXPECT_EQ((*robberyEvent)["robberyLevel"], "1");
    Player().TutorialStage = 4;
    // Ends the running robbery first, so the flag checked below can be true only if the second
    // forced start got through.
    robbery->ButtonEndRobbery();
    robbery->ButtonStartRobbery();
    EXPECT_FALSE(Game().IsRobberyInProgress) << "the forced start still needs the tutorial stage";
}

TEST_F(RobberyTest, TheRemoteCooldownTakesOnlyFiniteNumbersOfAtLeastASecond) {
    struct Case {
        const char* text;
        float cooldown;
    };
    // NaN and Infinity are included because number parsers commonly accept them; a check for parse
    // errors alone would let them in.
    for (const Case& c : {Case{"45.5", 45.5f}, Case{"abc", kCooldown}, Case{"NaN", kCooldown}, Case{"-5", kCooldown},
                          Case{"Infinity", kCooldown}, Case{"0", kCooldown}}) {
        SCOPED_TRACE(c.text);
        // Put back for each case. Otherwise the accepted 45.5 would remain in the field and the
        // rejected texts could not be compared with 240.
        robbery->robberyCooldown = kCooldown;
        remoteConfig->Load({{"ROBBERY_COOLDOWN", c.text}});
        world.RunFor(1);
        EXPECT_EQ(robbery->robberyCooldown, c.cooldown);
    }
    EXPECT_TRUE(log.Contains("Fetched robbery cooldown from config: 45.5"));
    robbery->robberyCooldown = 45.5f;
    // Restarts the wait by hand and shows that it uses the current field: the next attempt lies
    // 45.5 s from now, not 240.
    robbery->CooldownRobbery();
    EXPECT_NEAR(Game().NextRobberyDelay, Engine::Time::time() + 45.5f, 0.01f) << "from the next cooldown on";
}

// ---- the robbery by safety level -------------------------------------------------------------------

TEST_F(RobberyTest, TheSafetyLevelDecidesEveryStepOfTheRoutine) {
    struct Case {
        int safety;
        bool cameraFlag;
        bool camera;
        bool repelled;
    };
    // In these cases the camera flag suppresses the camera move only when the robbery is repelled.
    // Safety 0 and 1 move the camera even with the flag set; safety 2 does so only while it is
    // clear.
    const Case cases[] = {{0, true, true, false}, {1, false, true, false}, {1, true, true, false},
                          {2, false, true, true},  {2, true, false, true}, {3, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("safety " + std::to_string(c.safety) + (c.cameraFlag ? ", camera flag set" : ""));
        Player().IsNoMoreRobberyCameraChange = c.cameraFlag;
        // The target camera keeps its settings between cases, so without this reset Camera() could
        // report a move made for an earlier robbery.
        targetCamera->priority = 0;
        targetCamera->follow = {};
        starts.clear();
        repels = ends = 0;
        Start(c.safety);
        EXPECT_EQ(ThiefComponent::Hashset.size(), 2u) << "a thief per looting point";
        EXPECT_EQ(BanditComponent::Hashset.size(), 3u) << "and a bandit per bandit point";
        EXPECT_TRUE(alarm->isPlaying());
        EXPECT_FLOAT_EQ(alarm->volume(), RobberySystem::kAlarmVolume);
        world.RunFor(0.55);
        EXPECT_EQ(Camera(), c.camera);
        world.RunFor(1.5);
        EXPECT_EQ(starts, std::vector<bool>{c.repelled});
        EXPECT_EQ(hostage->IsHostage(), !c.repelled);
        const int savesBefore = saves;
        world.RunFor(1);
        EXPECT_EQ(Game().IsRobberyInProgress, !c.repelled);
        EXPECT_EQ(repels, c.repelled ? 1 : 0);
        EXPECT_EQ(ends, c.repelled ? 1 : 0);
        EXPECT_EQ(Model(*guard).GetBool("IsHostage"), !c.repelled) << "shocked guards";
        EXPECT_EQ(Model(*guard).GetBool("insultTrigger"), c.repelled) << "angry guards";
        EXPECT_GT(saves, savesBefore);
        // A repelled robbery sets the flag itself; otherwise it keeps the value the case gave it.
        EXPECT_EQ(Player().IsNoMoreRobberyCameraChange, c.cameraFlag || c.repelled);
        EXPECT_FALSE(Fleeing()) << "3 s in";
        world.RunFor(0.35);
        EXPECT_FALSE(Fleeing()) << "3.35 s in";
        world.RunFor(0.5);
        EXPECT_EQ(Fleeing(), !c.repelled) << "3.85 s in";
        world.RunFor(0.5);
        EXPECT_EQ(ButtonShown(), !c.repelled);
        EXPECT_EQ(BannerShown(), !c.repelled);
        robbery->ButtonEndRobbery();
        // Long enough for the robbers to walk to the exit, and far below the 240 s cooldown, so no
        // new attempt falls into the wait.
        world.RunFor(12);
        EXPECT_EQ(BanditComponent::Hashset.size(), 0u) << "the robbers left by the exit";
        // Has nothing to do when the count above is 0. If that check fails, it keeps the leftover
        // robbers out of the next case's counts.
        ClearRobbers();
        // The trigger and the victim's running flag stay set in the animators and would spoil the
        // same checks in the next case.
        Model(*guard).ResetTrigger("insultTrigger");
        Model(*victim).SetBool("IsRunning", false);
    }
}

// The target is 1000 × 0.5 = 500 over 10 s, so 50 a second. The robbery ends once the minimum time
// has passed and the target is met or the balance cannot pay another 50.
TEST_F(RobberyTest, MoneyDrainsOnceASecondFromTheFirstThiefAtAStorage) {
    struct Case {
        const char* name;
        float minTime;
        int spendTo; // balance set 2 s in, or -1
        int perSecond;
        // Bounds in seconds since the start of the robbery; the balance bounds follow from them.
        // Ending after 15 to 17 drains of 50 leaves 250 to 150, and after 9 to 11 drains 550 to
        // 450.
        float endFrom, endTo;
        int balanceFrom, balanceTo;
    };
    const Case cases[] = {
        // Target 500 met after 10 s: the drain goes on until the robbery has lasted 15 s.
        {"target met before the minimum time", 15, -1, 50, 15, 17.1f, 150, 250},
        {"target met after the minimum time", 5, -1, 50, 9, 11.1f, 450, 550},
        {"short balance", 5, 30, 50, 5, 7.1f, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before Start, because the target is a share of the balance held when the
        // robbery begins.
        Money(1000);
        deductions.clear();
        robbery->robberyCut = 0.5f;
        robbery->robberyLength = 10;
        robbery->minRobberyTime = c.minTime;
        Start(1);
        EXPECT_FLOAT_EQ(robbery->GetDesiredMoney(), 500);
        world.RunFor(1.5);
        EXPECT_TRUE(deductions.empty()) << "no thief at a storage yet";
        // Steps back over the 1.5 s just waited, so the duration counts from the start of the
        // robbery and not from the first drain.
        const float start = Engine::Time::time() - 1.5f;
        ThievesAtStorages();
        world.RunFor(0.5);
        // Leaves 30, less than one drain of 50. The balance must stay at 30, so no partial amount
        // is taken, and the robbery still lasts its minimum 5 s.
        if (c.spendTo >= 0) Money(c.spendTo);
        ASSERT_TRUE(world.RunUntil([&] { return !Game().IsRobberyInProgress; }, 30));
        const float lasted = Engine::Time::time() - start;
        EXPECT_GE(lasted, c.endFrom);
        EXPECT_LE(lasted, c.endTo);
        EXPECT_GE(Balance(), c.balanceFrom);
        EXPECT_LE(Balance(), c.balanceTo);
        ASSERT_FALSE(deductions.empty());
        // Compares against a list of equal amounts, so a single smaller or larger drain fails the
        // case whatever the number of drains.
        EXPECT_EQ(deductions, std::vector<int>(deductions.size(), c.perSecond));
        EXPECT_GT(Game().NextClientDelay, Engine::Time::time() + 7.9f) << "a successful robbery holds customers back";
        world.RunFor(3);
        ClearRobbers();
    }
}

TEST_F(RobberyTest, WhenAllThievesAreDoneTheRestOfTheTargetIsTakenOrGivenBack) {
    // After 6 drains 300 is gone and the missing 200 is taken at the end; after 12 drains 600 is
    // gone and 100 comes back. Both ways lead to 1000 - 500 = 500.
    for (int drains : {6, 12}) {
        SCOPED_TRACE(std::to_string(drains) + " drains");
        Money(1000);
        deductions.clear();
        robbery->robberyCut = 0.5f;
        robbery->robberyLength = 10;
        // Twelve drains go past the target, which is met after ten. The 15 s minimum keeps the
        // robbery running long enough for that.
        robbery->minRobberyTime = 15;
        Start(1);
        ThievesAtStorages();
        ASSERT_TRUE(world.RunUntil([&] { return static_cast<int>(deductions.size()) == drains; }, 20));
        EXPECT_EQ(Balance(), 1000 - 50 * drains);
        const std::vector<ThiefComponent*> thieves = Thieves();
        ThiefComponent::OnStackFilled.Raise(thieves[0]);
        EXPECT_TRUE(Game().IsRobberyInProgress) << "one thief still at work";
        ThiefComponent::OnStackFilled.Raise(thieves[0]);
        EXPECT_TRUE(Game().IsRobberyInProgress) << "a thief counts once";
        ThiefComponent::OnStackFilled.Raise(thieves[1]);
        // The second thief ends the robbery at once, even after about 6 s, so finished thieves
        // override the minimum time.
        EXPECT_FALSE(Game().IsRobberyInProgress);
        EXPECT_EQ(Balance(), 500) << "exactly the target is taken";
        EXPECT_GT(Game().NextClientDelay, Engine::Time::time() + 7.9f);
        world.RunFor(3);
        ClearRobbers();
    }
}


// Pressing the button asks for an advert; the siren and the end follow from a reward for the same
// placement. The no-videos flag skips the advert and brings the police straight away.
TEST_F(RobberyTest, ThePoliceComeByTheButtonOnlyForTheirOwnAdvertAndOnlyDuringTheRobbery) {
    struct Case {
        const char* name;
        bool noVideos;
        const char* rewardPlacement; // after the press; null: none arrives
        bool endFirst;
        bool police;
    };
    const Case cases[] = {
        {"no-videos flag: at once", true, nullptr, false, true},
        {"the own placement's reward", false, "R_Police", false, true},
        {"another placement's reward", false, "R_Other", false, false},
        {"no reward", false, nullptr, false, false},
        {"a reward after the end", false, "R_Police", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player().IsNoRvsEnabled = c.noVideos;
        Game().AdvertPlacement = "";
        Start(1);
        world.RunFor(4);
        // Taken before the press, because the sound journal also holds the sirens of earlier
        // cases.
        const size_t sirens = Sirens();
        ends = 0;
        if (c.endFirst) robbery->ButtonEndRobbery();
        screen->PoliceButtonClicked();
        if (!c.noVideos) EXPECT_EQ(Game().AdvertPlacement, "R_Police") << "the police placement is asked for";
        if (c.rewardPlacement) {
            // Imitates the advert service: the placement names the advert that was watched, and
            // the event reports success for it. The listener must check both the placement and
            // that a robbery is still running.
            Game().AdvertPlacement = c.rewardPlacement;
            ZVSDK::VideoSuccessEvent.Raise();
        }
        // When the robbery was ended first, the count stays at 1, so the late reward does not end
        // it a second time.
        EXPECT_EQ(ends, c.police || c.endFirst ? 1 : 0);
        EXPECT_EQ(Game().IsRobberyInProgress, !c.police && !c.endFirst);
        EXPECT_EQ(Sirens() - sirens, c.police ? 1u : 0u);
        EXPECT_EQ(Model(*guard).GetBool("happyTrigger"), c.police) << "happy guards";
        if (c.police) EXPECT_LT(Game().NextClientDelay, Engine::Time::time()) << "not a successful robbery";
        robbery->ButtonEndRobbery();
        world.RunFor(2);
        ClearRobbers();
        Model(*guard).ResetTrigger("happyTrigger");
    }
}

// The waits of 1.1 and 1.05 s each cover a full one-second refresh with a little to spare.
TEST_F(RobberyTest, ThePoliceButtonFollowsTheAdvertsReadinessEverySecond) {
    Start(1);
    world.RunFor(1.1);
    EXPECT_FALSE(screen->policeButton->gameObject().activeSelf()) << "no advert loaded";
    EXPECT_TRUE(screen->noadButton->activeSelf());
    Player().IsNoRvsEnabled = true;
    world.RunFor(1.05);
    EXPECT_TRUE(screen->policeButton->gameObject().activeSelf()) << "the no-videos flag needs no advert";
    EXPECT_FALSE(screen->noadButton->activeSelf());
    // Switched off before the provider starts, so the button's last state has to come from a ready
    // advert and not from the flag.
    Player().IsNoRvsEnabled = false;
    StartWithProvider();
    world.RunFor(1.05);
    EXPECT_TRUE(screen->policeButton->gameObject().activeSelf()) << "an advert is ready";
}

TEST_F(RobberyTest, TheEndClearsTheMenusReleasesEveryoneAndSendsTheRobbersAway) {
    for (bool successful : {true, false}) {
        SCOPED_TRACE(successful ? "successful" : "not successful");
        Start(1);
        world.RunFor(4);
        ASSERT_TRUE(hostage->IsHostage());
        // Sets more flags than the end may clear, to show both halves: five menu flags and the
        // robbery flag go, while the shop menu, the bonus menu and the interaction stay.
        for (Flag f : kBusyFlags) Game().*f = true;
        Game().IsShopMenuOpen = true;
        // Removes the hold left by the successful round; otherwise the unsuccessful one could not
        // show that it sets none.
        Game().NextClientDelay = 0;
        ends = 0;
        robbery->EndRobbery(successful);
        for (Flag f : {&Tavrin::GameData::IsUpgradesHubMenuOpen, &Tavrin::GameData::IsUpgradesShopMenuOpen,
                       &Tavrin::GameData::IsLoansMenuOpen, &Tavrin::GameData::IsUpgradesMenuOpen,
                       &Tavrin::GameData::IsCollectionMenuOpen, &Tavrin::GameData::IsRobberyInProgress})
            EXPECT_FALSE(Game().*f);
        EXPECT_TRUE(Game().IsShopMenuOpen && Game().IsBonusMenuOpen && Game().IsInteracting) << "others stay";
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(hostage->IsHostage());
        EXPECT_FALSE(Model(*guard).GetBool("IsHostage")) << "guards back up";
        EXPECT_EQ(Game().NextClientDelay > Engine::Time::time() + 7.9f, successful);
        EXPECT_NEAR(Game().NextRobberyDelay, Engine::Time::time() + kCooldown, 0.05f);
        // Bandits that aim must have lowered their weapons in the animator, although the component
        // itself still reports that it is an aiming one.
        for (BanditComponent* b : BanditComponent::Hashset)
            if (b->IsAiming()) EXPECT_FALSE(Model(*b).GetBool("IsAiming"));
        // The alarm fades out instead of stopping dead: after 0.2 s it is between silence and full
        // volume, and by 0.7 s it is at 0.
        world.RunFor(0.2);
        EXPECT_GT(alarm->volume(), 0.f);
        EXPECT_LT(alarm->volume(), RobberySystem::kAlarmVolume);
        world.RunFor(0.5);
        EXPECT_EQ(alarm->volume(), 0.f);
        EXPECT_FALSE(ButtonShown());
        EXPECT_FALSE(BannerShown());
        // At 0.7 s the robbers are still in the scene, so their destination can be read. The
        // half-unit tolerance allows for an agent's goal not matching the exit point exactly.
        ASSERT_EQ(BanditComponent::Hashset.size(), 3u);
        for (BanditComponent* b : BanditComponent::Hashset)
            EXPECT_LT((b->GetNavAgent()->destination() - exitPoint->transform().position()).magnitude(), 0.5f) << "sent to the exit";
        // Has to happen before the next round, where any busy flag still set would refuse the
        // start.
        for (Flag f : kBusyFlags) Game().*f = false;
        Game().IsShopMenuOpen = false;
        world.RunFor(12);
        ClearRobbers();
    }
}

TEST_F(RobberyTest, ARobberyEndedEarlyGetsNoLaterStep) {
    for (int safety : {1, 2}) {
        SCOPED_TRACE("safety " + std::to_string(safety));
        Player().IsNoMoreRobberyCameraChange = false;
        starts.clear();
        ends = repels = 0;
        Start(safety);
        world.RunFor(1);
        // Falls between the camera move and the start event, so the later steps are still pending
        // when the robbery ends.
        robbery->ButtonEndRobbery();
        // Runs to about 7 s, past the last step of the normal timeline, so a step that was not
        // cancelled would show up below.
        world.RunFor(6);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(repels, 0);
        EXPECT_TRUE(starts.empty());
        EXPECT_FALSE(Player().IsNoMoreRobberyCameraChange);
        EXPECT_FALSE(hostage->IsHostage());
        EXPECT_FALSE(Fleeing());
        EXPECT_FALSE(BannerShown());
        EXPECT_FALSE(ButtonShown());
        EXPECT_EQ(Sirens(), 0u);
        world.RunFor(10);
        ClearRobbers();
    }
}

// Thieves of the first robbery are still leaving when the second begins, so both groups are in the
// set and raise the same static events. The system has to tell them apart by who they belong to.
TEST_F(RobberyTest, ASecondRobberyDrainsOnlyOnceItsOwnThiefIsAtAStorage) {
    Start(1);
    ThievesAtStorages();
    world.RunFor(1.5);
    const std::vector<ThiefComponent*> first = Thieves();
    robbery->ButtonCallPolice();
    ASSERT_FALSE(Game().IsRobberyInProgress);
    Money(1000);
    deductions.clear();
    Start(1);
    std::vector<ThiefComponent*> second;
    // Picks out the new thieves by comparing addresses with the list saved before the police came.
    for (ThiefComponent* t : Thieves())
        if (std::find(first.begin(), first.end(), t) == first.end()) second.push_back(t);
    ASSERT_EQ(second.size(), 2u);
    for (ThiefComponent* t : Thieves())
        if (std::find(first.begin(), first.end(), t) != first.end()) {
            ThiefComponent::OnStorageReached.Raise(t);
            ThiefComponent::OnStackFilled.Raise(t);
        }
    world.RunFor(2);
    EXPECT_TRUE(deductions.empty()) << "the first robbery's thieves count for nothing";
    EXPECT_TRUE(Game().IsRobberyInProgress);
    ThiefComponent::OnStorageReached.Raise(second[0]);
    world.RunFor(1.1);
    // The first drain comes as soon as a thief reports in and the next a second later, so 1.1 s
    // holds exactly two. One thief at a storage is enough.
    EXPECT_EQ(deductions.size(), 2u);
    for (ThiefComponent* t : second) ThiefComponent::OnStackFilled.Raise(t);
    EXPECT_FALSE(Game().IsRobberyInProgress) << "ends as soon as its own thieves are done";
    // The rest of the target is taken at the end: 1000 - 250 = 750.
    EXPECT_EQ(Balance(), 750);
}

// No thief event is raised, so neither a drain nor a finished crew can end the robbery and the
// time-out is what remains.
TEST_F(RobberyTest, AStrandedRobberyEndsWithAWarningAfterItsTimeOut) {
    Start(1);
    const float start = Engine::Time::time();
    ASSERT_TRUE(world.RunUntil([&] { return !Game().IsRobberyInProgress; }, 80));
    // The time-out is the robbery length of 20 s plus the minimum time of 15 s plus the grace
    // period; the 80 s limit above merely stops a robbery that never ends.
    EXPECT_NEAR(Engine::Time::time() - start, 20 + 15 + RobberySystem::kStrandedGrace, 0.1f);
    EXPECT_TRUE(log.Contains("has not ended in time"));
    EXPECT_EQ(Balance(), 1000) << "the rest is not taken";
    // Customers are held back as after a successful robbery, although no money was taken.
    EXPECT_GT(Game().NextClientDelay, Engine::Time::time() + 7.9f);
}

TEST_F(RobberyTest, TimeScaleZeroFreezesTheRoutineTheDrainAndTheClock) {
    Start(1);
    ThievesAtStorages();
    // Stops well before the start event at about 2 s, so the routine still has a step pending when
    // time freezes.
    world.RunFor(0.3);
    const size_t drained = deductions.size();
    const float clock = robbery->GetRobberyTime();
    Engine::Time::SetTimeScale(0);
    world.RunFor(5);
    EXPECT_EQ(deductions.size(), drained);
    EXPECT_EQ(robbery->GetRobberyTime(), clock);
    EXPECT_TRUE(starts.empty());
    // The time scale is global and has to return to 1. The 2 s that follow bring the total to 2.3
    // s of game time, enough for the one start event and for further drains.
    Engine::Time::SetTimeScale(1);
    world.RunFor(2);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_GT(deductions.size(), drained);
}

} // namespace
