/*
 * Runs the game-state framework on small scenes and on the shipped bank scene. Test systems log
 * their hook calls to a shared list, which the tests empty and compare in order, next to the
 * current state, the open screens and the log. The fixtures reset the framework's static state
 * around each test, since it would otherwise reach the next one. Separate tests cover start-up,
 * change requests, restarts, the generic state machine and faults in a scene's configuration.
 */
#include "tests/framework/FrameworkFixture.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/pooling/PoolingSystem.h"
#include "framework/ui/GameplayScreenUI.h"
#include "framework/data/PlayerGameData.h"
#include "platform/vendors/Vendors.h"
#include "tests/testkit/ServiceCoreFixture.h"
#include "sdk/ads/ZVSDK.h"

#include <set>

namespace FrameworkTests {
namespace {

using E = EGamestate;
using Strings = std::vector<std::string>;

class GameStatesTest : public FrameworkFixture {
protected:
    // Loading -> Gameplay at start. Gameplay runs Shared (not restarting) before itself and Common
    // (restarting) after it; Pause (restarting) shares Shared. Every state has a screen; Shared and
    // Common add one each on top.
    void Build() {
        // The start order runs inside LoadScene: when Build returns, Gameplay is current and the
        // OnInit calls are recorded, though no frame has been stepped.
        tw.LoadScene([this](Engine::Scene&) {
            AddFramework({E::Loading, E::Gameplay});
            AddSystem<SystemN<1>>(AddState({E::Loading, {E::Gameplay}}), "L");
            auto& gameplay = AddState({E::Gameplay, {E::Pause, E::Gameplay}, false, {E::Shared}, {E::Common}});
            gameplaySystem = &AddSystem<SystemN<2>>(gameplay, "G");
            // The child is switched off after its component was added, so systems must be
            // registered no earlier than the end of this callback for it to be left out.
            AddSystem<SystemN<4>>(gameplay, "Inactive").gameObject().SetActive(false);
            AddSystem<Hookless>(gameplay, "Hookless");
            AddSystem<SystemN<3>>(AddState({E::Shared, {}, false, {}, {}, {E::Settings}}), "S");
            AddSystem<HookedSystem>(AddState({E::Common, {}, true, {}, {}, {E::Missions}}), "R");
            AddSystem<SystemN<5>>(AddState({E::Pause, {E::Gameplay}, true, {E::Shared}}), "P");
            Engine::GameObject::Create("UI").AddComponent<Tavrin::UIManager>();
            for (E id : {E::Loading, E::Gameplay, E::Pause, E::Shared, E::Common, E::Settings, E::Missions}) {
                Engine::GameObject& s = Engine::GameObject::Create("Screen " + Tavrin::ToString(id));
                // Just the id is set here; the object that is opened and closed is left for the
                // framework to fill in, with a child there to be found.
                s.AddComponent<Tavrin::UIScreen>().type = id;
                Engine::GameObject::Create("content").transform().SetParent(&s.transform());
            }
        });
    }
    // Reads the framework's own table of screens, so a screen that was never registered does not
    // show up as closed but is simply absent.
    static std::set<std::string> OpenScreens() {
        std::set<std::string> open;
        for (const auto& [id, screen] : Tavrin::UIManager::stateScreens)
            if (screen->screen->activeSelf()) open.insert(Tavrin::ToString(id));
        return open;
    }
    // Owned by the scene and set by Build, so it is null before that and must not be used once the
    // scene is replaced.
    SystemN<2>* gameplaySystem = nullptr;
};

TEST_F(GameStatesTest, TheStartOrderActivatesLoadingThenGameplayAndUpdatesBeginAFrameLater) {
    Build();
    EXPECT_EQ(Tavrin::Bootstrap::GetCurrentGamestate(), E::Gameplay);
    EXPECT_EQ(Tavrin::Bootstrap::GetLastGamestate(), E{}) << "0 until the first change request";
    // Shared runs before Gameplay's own system and Common after it. Loading was left on the way,
    // but it is not restarting, so there is no L.OnDispose.
    EXPECT_EQ(TakeCalls(), (Strings{"L.OnInit", "S.OnInit", "G.OnInit", "R.OnInit"}));
    EXPECT_TRUE(log.Contains("State changed to Gameplay!"));
    // Shared's extra screen was closed again by Gameplay's own; Common's stays on top.
    EXPECT_EQ(OpenScreens(), (std::set<std::string>{"Gameplay", "Missions"}));

    tw.StepFrames(1);
    EXPECT_TRUE(TakeCalls().empty()) << "no OnUpdate before the lists come back";
    tw.StepFrames(1);
    EXPECT_EQ(TakeCalls(), (Strings{"S.OnUpdate", "G.OnUpdate", "R.OnUpdate"}));
}

// The rows form one sequence: each request starts from the state the row above left, so rows
// cannot be reordered or removed alone. A restarting state disposes when left and inits when
// entered; one that is not restarting did its OnInit at start and stays silent, which is why S and
// G never appear in the expected calls.
TEST_F(GameStatesTest, EveryChangeRequestDeactivatesAndActivatesByTheAllowedLists) {
    Build();
    tw.StepFrames(2);
    TakeCalls();
    struct Row {
        E request;
        // `current` and `last` are what holds after the request. A refused request also moves
        // `last`: asking for Loading during Pause leaves both at Pause.
        E current;
        E last;
        std::string logLine;
        Strings calls;
        std::set<std::string> screens;
    };
    const std::vector<Row> rows = {
        {E::Pause, E::Pause, E::Gameplay, "State changed to Pause!", {"R.OnDispose", "P.OnInit"}, {"Pause"}},
        // Refused: the state is deactivated and activated again.
        {E::Loading, E::Pause, E::Pause, "Not allowed transition from Pause to Loading!",
         {"P.OnDispose", "P.OnInit"}, {"Pause"}},
        {E::Pause, E::Pause, E::Pause, "Not allowed transition from Pause to Pause!", {"P.OnDispose", "P.OnInit"},
         {"Pause"}},
        {E::Gameplay, E::Gameplay, E::Pause, "State changed to Gameplay!", {"P.OnDispose", "R.OnInit"},
         {"Gameplay", "Missions"}},
        // Gameplay lists itself.
        {E::Gameplay, E::Gameplay, E::Gameplay, "State changed to Gameplay!", {"R.OnDispose", "R.OnInit"},
         {"Gameplay", "Missions"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Tavrin::ToString(row.current) + " after a request of " + Tavrin::ToString(row.request));
        // Rows share messages, such as the change to Gameplay, so an old line would satisfy the
        // check for a new one.
        log.Clear();
        Tavrin::Bootstrap::ChangeGameState(row.request);
        EXPECT_EQ(Tavrin::Bootstrap::GetCurrentGamestate(), row.current);
        EXPECT_EQ(Tavrin::Bootstrap::GetLastGamestate(), row.last);
        EXPECT_TRUE(log.Contains(row.logLine));
        // Fixed updates recorded while the previous row stepped its frames are still in the list;
        // TakeCalls drops them before comparing.
        EXPECT_EQ(TakeCalls(), row.calls);
        EXPECT_EQ(OpenScreens(), row.screens);
        // The shared sub-state pauses for a frame whichever state holding it was activated.
        tw.StepFrames(1);
        EXPECT_TRUE(Take(".OnUpdate").empty());
        // The second frame shows that updates do come back, so the empty list before it was a
        // pause and not a stop.
        tw.StepFrames(1);
        EXPECT_FALSE(Take(".OnUpdate").empty());
    }
}

// Changing state in the middle of an update walk must not disturb that walk. R is disposed by the
// change and still gets its OnUpdate, because the frame goes on over the systems it began with; a
// system's OnUpdate can therefore run once after its OnDispose.
TEST_F(GameStatesTest, AChangeFromASystemsOwnUpdateLeavesThatFramesWalkAsItWas) {
    Build();
    tw.StepFrames(2);
    TakeCalls();
    gameplaySystem->onUpdate = [this] {
        // Clears the hook first, so the change is requested once.
        gameplaySystem->onUpdate = nullptr;
        Tavrin::Bootstrap::ChangeGameState(E::Pause);
    };
    tw.StepFrames(1);
    EXPECT_EQ(TakeCalls(), (Strings{"S.OnUpdate", "G.OnUpdate", "R.OnDispose", "P.OnInit", "R.OnUpdate"}));
    // The frame in which the change was made counts as the pause, so Pause's systems update in the
    // very next one.
    tw.StepFrames(1);
    EXPECT_EQ(TakeCalls(), (Strings{"S.OnUpdate", "P.OnUpdate"}));
}

// Lookup goes by the concrete class given at registration. HookedSystem is also the base of the
// numbered systems, yet asking for it finds R, the one object of exactly that class.
TEST_F(GameStatesTest, SystemsAreFoundByTheirExactRegisteredClass) {
    Build();
    EXPECT_EQ(Tavrin::Bootstrap::GetSystem<SystemN<2>>().gameObject().name(), "G");
    EXPECT_EQ(Tavrin::Bootstrap::GetSystem<Hookless>().gameObject().name(), "Hookless");
    EXPECT_EQ(Tavrin::Bootstrap::GetSystem<HookedSystem>().gameObject().name(), "R");
    // A derived class is not found through its base; an inactive child is not registered at all.
    EXPECT_THROW(Tavrin::Bootstrap::GetSystem<Tavrin::GameSystem>(), std::logic_error);
    try {
        Tavrin::Bootstrap::GetSystem<SystemN<4>>();
        ADD_FAILURE() << "the inactive child's system was registered";
    } catch (const std::logic_error& e) {
        // The error has to carry the registered name, as that is what a reader of a scene file can
        // search for.
        EXPECT_NE(std::string(e.what()).find("Tests.System4"), std::string::npos) << e.what();
    }
    // L, G, Hookless, S, R and P; a system without hooks counts as well.
    EXPECT_EQ(Tavrin::Bootstrap::systems.InOrder().size(), 6u);
}

} // namespace
} // namespace FrameworkTests

namespace FrameworkTests {
namespace {

using Strings = std::vector<std::string>;

class RestartTest : public FrameworkFixture {
protected:
    // Static, since it serves both as the first scene and, through the loader below, as the
    // reloaded one. Pause is installed but is not in the start order, so its system never inits
    // here.
    static void Populate(Engine::Scene&) {
        AddFramework({EGamestate::Gameplay});
        AddSystem<SystemN<1>>(AddState({EGamestate::Gameplay, {}}), "G");
        AddSystem<SystemN<2>>(AddState({EGamestate::Pause, {}, true}), "P");
    }
};

TEST_F(RestartTest, ARestartEndsEveryStateSavesAndReloadsAfterTheFrame) {
    std::vector<std::string> loads;
    // Stands in for the real scene loading, so the test sees which name a build index leads to. It
    // captures a local vector by reference and must not be called after the test body ends.
    Tavrin::Bootstrap::sceneLoader = [&](const std::string& name) {
        loads.push_back(name);
        tw.world().LoadScene(name, &Populate);
    };
    tw.LoadScene(&Populate);
    tw.StepFrames(2);
    TakeCalls();

    Tavrin::Bootstrap::GameRestart(7);
    EXPECT_TRUE(log.Contains("no scene of build index 7"));
    EXPECT_TRUE(TakeCalls().empty()) << "refused before anything is deactivated";

    auto& system = Tavrin::Bootstrap::GetSystem<SystemN<1>>();
    // The restart is requested from inside an update, and the reload has to wait until the frame
    // is over. The reloaded scene creates a new G without this hook, so it does not restart again.
    system.onUpdate = [] { Tavrin::Bootstrap::GameRestart(0); };
    tw.StepFrames(1);
    // Every state's own systems dispose, restarting or not; the save is written at once.
    EXPECT_EQ(TakeCalls(), (Strings{"G.OnUpdate", "G.OnDispose", "P.OnDispose", "G.OnInit"}));
    EXPECT_EQ(loads, (Strings{"Bank"}));
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("saveKey"));
    // Both counts must read 1, not 2, although the scene with its installers has been set up
    // twice.
    EXPECT_EQ(Tavrin::Bootstrap::OnSaveEvent.Count(), 1u);
    EXPECT_EQ(Tavrin::Bootstrap::OnStateChangedEvent.Count(), 1u);
    EXPECT_EQ(Tavrin::Bootstrap::GetCurrentGamestate(), EGamestate::Gameplay);
}

} // namespace
} // namespace FrameworkTests

namespace FrameworkTests {
namespace {

// The bank scene also holds the game's advertising system, so it starts over the service core.
class BankSceneTest : public Testkit::ServiceCoreFixture {
protected:
    // This fixture has a different base from the others, so it resets the framework's static state
    // itself. The same resets run in the destructor, in reverse order, to leave nothing for the
    // next test.
    BankSceneTest() {
        ResetStatics();
        Platform::Vendors::Sdks::ResetForTests();
    }
    ~BankSceneTest() override {
        Platform::Vendors::Sdks::ResetForTests();
        ResetStatics();
    }
    static void ResetStatics() {
        Tavrin::Bootstrap::ResetForTests();
        Tavrin::UIManager::ResetForTests();
        FadingScreenUI::i = nullptr;
        Quarlo::VarozIrivez::ZVSDK::ResetForTests();
    }
};

TEST_F(BankSceneTest, TheBankSceneStartsInGameplayWithItsScreensAndPools) {
    // Loads the content that ships with the game, so a change to the bank scene can fail this test
    // without any change in code.
    Engine::ContentLoader::Of(world.world()).Configure(world.registry(), shippedContent);
    Engine::ContentLoader::Of(world.world()).LoadScene("Bank");
    EXPECT_NE(Engine::GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(Tavrin::Bootstrap::GetCurrentGamestate(), EGamestate::Gameplay);
    EXPECT_TRUE(Tavrin::UIManager::GetUIScreen<GameplayScreenUI>().screen->activeSelf());
    // ASSERT, not EXPECT, since the next line goes through the pointer.
    ASSERT_TRUE(FadingScreenUI::i);
    EXPECT_TRUE(FadingScreenUI::i->screen->activeSelf()) << "the overlay stays open on top";
    EXPECT_EQ(Tavrin::Pooling::PoolingSystem::FreeCount("Cash"), 32u);
    EXPECT_EQ(Tavrin::Bootstrap::itemsToInject.size(), 3u) << "record, configuration, run record";
    world.StepFrames(3);
    // The log is not cleared in this test, so errors from the load count as well as those from the
    // three frames.
    EXPECT_EQ(log.Count(Engine::LogSeverity::Error), 0);
}

} // namespace
} // namespace FrameworkTests

namespace FrameworkTests {
namespace {

class MachineTest : public FrameworkFixture {};

// The machine is used on its own, with plain ints as its states. A key can be added once, and the
// refused second Loading must leave nothing behind: the list of states stays {1, 3}, without the
// 9.
TEST_F(MachineTest, TheMachineTakesOneFirstStateAndChangesLaterOnRealTime) {
    Tavrin::FSMProcessor<EGamestate, int> fsm;
    fsm.AddState(EGamestate::Loading, 1, {EGamestate::Gameplay});
    fsm.AddState(EGamestate::Gameplay, 3, {});
    EXPECT_THROW(fsm.AddState(EGamestate::Loading, 9, {}), std::logic_error);
    fsm.SetState(EGamestate::Loading);
    fsm.SetState(EGamestate::Gameplay);
    EXPECT_EQ(fsm.State, 1) << "SetState only while no state is current";
    EXPECT_EQ(fsm.GetAllStates(), (std::vector<int>{1, 3}));

    // With game time stopped, a delay measured in scaled time would never end. The checks at 1.9
    // and 2.1 seconds lie on either side of the 2 second delay.
    Engine::Time::SetTimeScale(0);
    fsm.ChangeState(EGamestate::Gameplay, 2.f);
    tw.RunFor(1.9);
    EXPECT_EQ(fsm.currentStateKey, EGamestate::Loading);
    tw.RunFor(0.2);
    EXPECT_EQ(fsm.currentStateKey, EGamestate::Gameplay);
    // The scale is set through a static call, so it is put back by hand.
    Engine::Time::SetTimeScale(1);
}

// A faulty scene does not throw into the test: LoadScene returns and the fault is in the log. The
// messages are compared with the object or state names in them, as those tell which part of the
// scene to correct.
TEST_F(MachineTest, ConfigurationFaultsNameWhatIsWrong) {
    struct Row {
        const char* what;
        std::function<void()> populate;
        const char* error;
    };
    const std::vector<Row> rows = {
        {"two systems of one class",
         [] {
             auto& s = AddState({EGamestate::Gameplay, {}});
             AddSystem<SystemN<1>>(s, "A");
             AddSystem<SystemN<1>>(s, "B");
         },
         "a second system of class Tests.System1 on 'B'"},
        {"two setupers of one state",
         [] {
             AddState({EGamestate::Gameplay, {}});
             AddState({EGamestate::Gameplay, {}});
         },
         "state Gameplay: that state has a setuper already"},
        {"a sub-state not installed", [] { AddState({EGamestate::Gameplay, {}, false, {EGamestate::Shared}}); },
         "sub-state Shared is not installed"},
        {"two screens of one id",
         [] {
             AddState({EGamestate::Gameplay, {}});
             Engine::GameObject::Create("UI").AddComponent<Tavrin::UIManager>();
             Engine::GameObject::Create("One").AddComponent<Tavrin::UIScreen>().type = EGamestate::Pause;
             Engine::GameObject::Create("Two").AddComponent<Tavrin::UIScreen>().type = EGamestate::Pause;
         },
         "two screens for state Pause: 'One' and 'Two'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row loads a new scene into the same world. Without the reset, states and screens
        // registered by the previous row could collide with this one's and log a different fault.
        Reset();
        log.Clear();
        tw.LoadScene([&](Engine::Scene&) {
            // Every row gets the same framework object with Gameplay as its start, so a row
            // supplies just the states and screens that carry its fault.
            AddFramework({EGamestate::Gameplay});
            row.populate();
        });
        EXPECT_TRUE(log.Contains(row.error)) << (log.lines().empty() ? "" : log.lines().front());
    }
}

} // namespace
} // namespace FrameworkTests
