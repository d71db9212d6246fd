/*
 * Checks the order of work within a world's frame and what happens to requests made in the middle
 * of it. Components and modules write to a shared journal from their hooks, and the tests compare
 * it after stepping frames. Scene loads asked for in a hook wait until the frame's deferred
 * destroys are done, while loads made between frames happen at once. The remaining tests cover
 * module ranks, threads without a current world and pacing on the wall clock.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/audio/AudioModule.h"
#include "engine/camera/CameraModule.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/EventSystem.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Engine;

namespace {

std::vector<std::string> journal;

struct Noted : Component {
    std::string label;
    void OnDestroy() override { journal.push_back("destroyed " + label); }
};

// Asks for a scene from its Update, then goes on using itself, as a restart button does.
struct Restarter : Component {
    std::vector<std::string> scenes;
    bool once = true;
    std::string after;
    void Update() override {
        if (!once) return;
        once = false;
        // All names are requested within one Update. The callbacks copy the name because they run
        // at the end of the frame, when the loop is over and this component may already be gone.
        for (const std::string& name : scenes)
            World::Current().LoadScene(name, [name](Scene&) {
                journal.push_back("populate " + name);
                GameObject::Create("in " + name).AddComponent<Noted>().label = name;
            });
        // Read after the requests were made, so it shows that both the object and the old scene
        // are still in place for the rest of the hook.
        after = gameObject().name() + " still here in " + World::Current().activeScene().name();
    }
};

class WorldFrameTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Testkit::TestWorld tw;
};

TEST_F(WorldFrameTest, ASceneLoadAskedDuringAFrameRunsAtItsEndAfterTheDeferredDestroys) {
    tw.LoadScene([](Scene&) { GameObject::Create("button").AddComponent<Restarter>().scenes = {"Next"}; }, "First");
    auto& doomed = tw.Create("doomed").AddComponent<Noted>();
    doomed.label = "doomed";
    // Asked for before the frame, carried out at its end together with the load, which is how the
    // journal can show which of the two comes first.
    Destroy(doomed.gameObject());
    tw.StepFrames(1);
    // The hook finished in the old scene, the destroys ran, then the load.
    EXPECT_EQ(journal, (std::vector<std::string>{"destroyed doomed", "populate Next"}));
    EXPECT_EQ(tw.world().activeScene().name(), "Next");
    EXPECT_EQ(GameObject::Find("button"), nullptr);
}

TEST_F(WorldFrameTest, TwoRequestsInOneFrameKeepTheLastAndLoadsOutsideAFrameAreSynchronous) {
    Scene& loaded = tw.LoadScene(
        [](Scene&) { GameObject::Create("button").AddComponent<Restarter>().scenes = {"A", "B"}; }, "First");
    EXPECT_EQ(&loaded, &tw.world().activeScene());
    EXPECT_EQ(loaded.name(), "First");
    std::string after;
    struct Watch : Component {
        std::string* out = nullptr;
        // LateUpdate comes after the button's Update and before the load at the end of the frame,
        // the one stretch in which the finished text can be copied. The null check covers frames
        // without a button.
        void LateUpdate() override {
            if (auto* r = GameObject::Find("button")) *out = r->GetComponent<Restarter>()->after;
        }
    };
    GameObject& watch = tw.Create("watch");
    watch.AddComponent<Watch>().out = &after;
    DontDestroyOnLoad(watch);
    tw.StepFrames(1);
    EXPECT_EQ(after, "button still here in First");
    // Both scenes were requested, but the callback for "A" never ran: the later request replaces
    // the earlier one before anything is loaded.
    EXPECT_EQ(journal, std::vector<std::string>{"populate B"});
    EXPECT_EQ(tw.world().activeScene().name(), "B");
    EXPECT_NE(GameObject::Find("in B"), nullptr);
}

TEST_F(WorldFrameTest, AFailingDeferredLoadIsLoggedAndTheFrameLoopGoesOn) {
    Testkit::LogCapture log;
    struct Breaks : Component {
        void Update() override {
            World::Current().LoadScene("Broken", [](Scene&) { throw std::runtime_error("bad file"); });
        }
    };
    tw.Create("breaks").AddComponent<Breaks>();
    // The callback throws at the end of the frame, inside StepFrames. The error must end up in the
    // log with the scene's name, and the second frame must still run.
    EXPECT_NO_THROW(tw.StepFrames(2));
    EXPECT_TRUE(log.Contains("Scene 'Broken' did not load: bad file"));
}

// Phases run modules by their documented rank, not by the order in which they were made.
struct Recording : WorldModule {
    Recording(World& world, std::string name, ModuleOrder rank) : WorldModule(world), name_(name), rank_(rank) {}
    ModuleOrder order() const override { return rank_; }
    void AfterUpdate() override { journal.push_back(name_); }
    std::string name_;
    ModuleOrder rank_;
};
// Module is given only a type and constructs it from the world, so the rank is made part of the
// type. That also lets one world hold four recorders.
template <ModuleOrder Rank> struct RecordingAs : Recording {
    explicit RecordingAs(World& world) : Recording(world, std::to_string(static_cast<int>(Rank)), Rank) {}
};

TEST_F(WorldFrameTest, ModulePhasesRunInTheDocumentedOrder) {
    World& w = tw.world();
    w.Module<RecordingAs<ModuleOrder::Audio>>();
    w.Module<RecordingAs<ModuleOrder::UiDispatch>>();
    w.Module<RecordingAs<ModuleOrder::Tweens>>();
    w.Module<RecordingAs<ModuleOrder::Navigation>>();
    tw.StepFrames(1);
    // The entries are the rank numbers, so a rising sequence proves the order, although the
    // modules were requested in a different one.
    EXPECT_EQ(journal, (std::vector<std::string>{"10", "20", "30", "40"}));

    // The engine's own modules carry those ranks.
    std::vector<ModuleOrder> ranks = {w.Module<PhysicsWorld>().order(), w.Module<NavigationWorld>().order(),
                                      w.Module<TweenEngine>().order(),  w.Module<EventSystem>().order(),
                                      w.Module<AudioModule>().order(),  w.Module<CameraModule>().order()};
    EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end()));
    EXPECT_EQ(ranks.front(), ModuleOrder::Physics);
    EXPECT_EQ(ranks.back(), ModuleOrder::Cameras);
}

TEST_F(WorldFrameTest, AModuleMadeDuringAPhaseJoinsFromTheNextWalk) {
    struct Late : WorldModule {
        using WorldModule::WorldModule;
        void AfterUpdate() override { journal.push_back("late"); }
    };
    struct Maker : WorldModule {
        using WorldModule::WorldModule;
        // The early rank places Maker ahead of Late, so Late's turn would still be to come in the
        // walk that creates it. The single "late" after two frames shows that it waited for the
        // second.
        ModuleOrder order() const override { return ModuleOrder::Physics; }
        void AfterUpdate() override {
            journal.push_back("maker");
            world().Module<Late>();
        }
    };
    tw.world().Module<Maker>();
    tw.StepFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"maker", "maker", "late"}));
}

TEST_F(WorldFrameTest, EngineCallsOnAThreadWithoutAWorldFailNamingTheCall) {
    std::string message;
    bool nullWorld = false;
    std::thread([&] {
        nullWorld = World::CurrentOrNull() == nullptr;
        // Caught inside the thread, because an exception leaving a thread's function ends the
        // whole program. The join then makes the message readable here.
        try {
            (void)Time::time();
        } catch (const std::logic_error& e) {
            message = e.what();
        }
    }).join();
    EXPECT_TRUE(nullWorld);
    EXPECT_NE(message.find("World::Current()"), std::string::npos) << message;
    EXPECT_NE(message.find("Time::time"), std::string::npos) << message;
    EXPECT_EQ(&World::Current(), &tw.world()); // this thread keeps its world
}

// Real-time frames start one frame step apart on the wall clock, however little each takes.
TEST(WorldRealtime, FramesArePacedOnTheWallClock) {
    World world(WorldOptions{1.f / 100.f, true});
    world.StepFrames(5);
    // Five frames of 0.01 s come to 0.05 s; the bound allows half a step less. There is no upper
    // bound, since a busy machine may take longer.
    EXPECT_GE(world.clock().unscaledTime, 0.045);
    EXPECT_EQ(world.clock().frameCount, 5);
}

} // namespace
