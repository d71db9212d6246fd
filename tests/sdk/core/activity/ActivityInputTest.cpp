/*
 * Runs the input service and the activity service inside a started core. The input test follows
 * the event system object from creation, across a scene load, to its removal. The activity tests
 * follow a counter: enters raise it, exits lower it, and callbacks are collected as strings so
 * that both their order and their results can be compared.
 */
#include "sdk/core/activity/ActivityService.h"
#include "sdk/core/activity/RegisterActivityTypes.h"
#include "sdk/core/input/InputService.h"
#include "sdk/core/input/RegisterInputTypes.h"

#include "engine/core/GameObject.h"
#include "engine/io/Application.h"
#include "engine/ui/EventDispatcher.h"
#include "sdk/core/config/RegisterConfigTypes.h"
#include "sdk/core/host/RegisterHostTypes.h"
#include "sdk/core/host/ThreadUtility.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/locator/Exceptions.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "sdk/core/locator/RegisterCoreTypes.h"
#include "sdk/core/logging/Log.h"
#include "tests/sdk/core/CoreFixture.h"

#include <gtest/gtest.h>

namespace {

using Velmora::Core;

class ActivityInputTest : public CoreTests::CoreFixture {};

TEST_F(ActivityInputTest, TheInputServiceKeepsAnEventSystemUntilItStops) {
    for (bool create : {true, false}) {
        SCOPED_TRACE(create);
        // The fixture prepares the core once per test, so the second round needs its own reset
        // before it can start with the other setting.
        Core::ResetForTests();
        Start(std::string(R"(, "inputConfig": {"createEventSystem": )") + (create ? "true" : "false") + "}");
        ASSERT_NE(Core::Input(), nullptr);
        Engine::GameObject* go = Engine::GameObject::Find("Event System");
        EXPECT_EQ(go != nullptr, create);
        EXPECT_EQ(Core::Input()->EventSystem() != nullptr, create);
        if (!create) continue;
        EXPECT_NE(go->GetComponent<Engine::EventDispatcher>(), nullptr);
        EXPECT_NE(go->GetComponent<Engine::InputModule>(), nullptr);
        world.LoadScene([](Engine::Scene&) {}, "Next");
        EXPECT_EQ(Engine::GameObject::Find("Event System"), go); // kept across the load
        Core::Deinitialize();
        // The object is looked up after a further frame, which gives its destruction time to take
        // effect.
        world.StepFrames(1);
        EXPECT_EQ(Engine::GameObject::Find("Event System"), nullptr);
    }
}

// Shows the window a frame later, as a window with an opening animation would.
class SlowWindowActivity : public Velmora::ActivityService {
public:
    // Empty until ShowActivityWindow has run; calling it finishes the show with the given result.
    std::function<void(bool)> pendingShow;

protected:
    // Keeps the callback instead of calling it, which leaves the first Enter unanswered for as
    // long as the test wants.
    void ShowActivityWindow(std::function<void(bool)> done) override { pendingShow = std::move(done); }
};

TEST_F(ActivityInputTest, EntersAreCountedAndTheLastExitEnds) {
    Start(R"(, "diagnostics": {"throwExceptions": false})"); // the stray exit below is only logged
    auto activity = Core::Activity();
    ASSERT_NE(activity, nullptr);
    std::vector<std::string> calls;
    // The returned callback holds its own copy of the name, because it can run long after record
    // has returned. It refers to calls, which must therefore outlive it.
    auto record = [&](std::string name) { return [&calls, name](bool r) { calls.push_back(name + (r ? " true" : " false")); }; };

    for (int i = 0; i < 3; ++i)
        activity->Enter(record("enter" + std::to_string(i)));
    EXPECT_TRUE(activity->IsEntered());
    activity->Exit(record("exit0"));
    // Three enters less two exits leave one, so the activity stays entered and the two exit
    // callbacks are held back. The third exit brings the count to zero, and all three are then
    // answered in the order of the calls.
    activity->Exit(record("exit1"));
    EXPECT_TRUE(activity->IsEntered());
    EXPECT_EQ(calls, (std::vector<std::string>{"enter0 true", "enter1 true", "enter2 true"}));
    activity->Exit(record("exit2"));
    EXPECT_FALSE(activity->IsEntered());
    EXPECT_EQ(calls, (std::vector<std::string>{"enter0 true", "enter1 true", "enter2 true", "exit0 true", "exit1 true",
                                               "exit2 true"}));
    EXPECT_TRUE(log.Contains("Activity was already entered. Raising entered state to '3'"));
    EXPECT_TRUE(log.Contains("Activity cannot show ActivityWindow. Reporting successful show anyways."));
    EXPECT_TRUE(log.Contains("Activity cannot hide ActivityWindow. Reporting successful hide anyways."));
    EXPECT_TRUE(log.Contains("Hide Activity Window Success. Leaving ActivityState 'activity'"));

    // An exit without an enter: its callback first, then the failure.
    calls.clear();
    activity->Exit(record("stray"));
    EXPECT_EQ(calls, (std::vector<std::string>{"stray false"}));
    EXPECT_FALSE(activity->IsEntered());
    EXPECT_TRUE(log.Contains("Trying to exit Activity when it was not entered"));
}

TEST_F(ActivityInputTest, AnEnterDuringTheFirstWaitsForItsResult) {
    Start("");
    // An instance separate from the one the core holds, which is why it is initialized by hand.
    SlowWindowActivity activity;
    activity.Initialize();
    std::vector<std::string> calls;
    activity.Enter([&](bool r) { calls.push_back(std::string("first ") + (r ? "true" : "false")); });
    activity.Enter([&](bool r) { calls.push_back(std::string("second ") + (r ? "true" : "false")); });
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(activity.pendingShow);
    // One finished show answers both waiting enters, in the order they were made.
    activity.pendingShow(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"first true", "second true"}));

    Velmora::Exceptions::Initialize(nullptr);
    activity.Exit();
    activity.Exit();
    // Two exits balanced the two enters, so this one is stray. Here it throws, whereas with
    // throwExceptions set to false it is logged and answered with false.
    EXPECT_THROW(activity.Exit(), Velmora::InvalidOperationException);
}

} // namespace
