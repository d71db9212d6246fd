#include "engine/core/Routine.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

std::vector<std::string> journal;

class Host : public Component {
public:
    bool logLateUpdate = false;
    void LateUpdate() override {
        if (logLateUpdate) journal.push_back("LateUpdate");
    }
};

Routine Scaled(float s) {
    co_await WaitForSeconds(s);
    journal.push_back("scaled");
}
Routine Real(float s) {
    co_await WaitForSecondsRealtime(s);
    journal.push_back("real");
}
Routine EndOfFrame() {
    journal.push_back("eof-begin");
    co_await WaitForEndOfFrame();
    journal.push_back("eof");
}
Routine Child() {
    journal.push_back("child-begin");
    co_await NextFrame();
    journal.push_back("child-end");
}
Routine Parent() {
    journal.push_back("parent-begin");
    co_await Child();
    journal.push_back("parent-end");
}
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Testkit::TestWorld tw;
    Host& host = tw.Create("host").AddComponent<Host>();
};

TEST_F(RoutineTest, ScaledWaitsHoldUnderTimeScaleZeroWhileRealWaitsRun) {
    host.StartCoroutine(Scaled(0.5f));
    host.StartCoroutine(Real(0.5f));
    Time::SetTimeScale(0);
    tw.RunFor(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1);
    tw.RunFor(0.6);
    EXPECT_EQ(journal, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdate) {
    host.logLateUpdate = true;
    tw.StepFrames(1);
    journal.clear();
    host.StartCoroutine(EndOfFrame());
    tw.StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"eof-begin", "LateUpdate", "eof"}));
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndResumesTheParentWhenItEnds) {
    host.logLateUpdate = true;
    tw.StepFrames(1);
    journal.clear();
    host.StartCoroutine(Parent());
    EXPECT_EQ(journal, (std::vector<std::string>{"parent-begin", "child-begin"}));
    // Frame waits resume after Update, before LateUpdate.
    tw.StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end",
                                                 "LateUpdate"}));
}

TEST_F(RoutineTest, StopsByHandleOnDeactivationAndOnDestroy) {
    int a = 0, b = 0, c = 0;
    Coroutine ha = host.StartCoroutine(Forever(a));
    GameObject& other = tw.Create("other");
    Host& h2 = other.AddComponent<Host>();
    h2.StartCoroutine(Forever(b));
    GameObject& third = tw.Create("third");
    third.AddComponent<Host>().StartCoroutine(Forever(c));
    tw.StepFrames(2);
    EXPECT_EQ(a, 3);

    host.StopCoroutine(ha);
    other.SetActive(false);
    Destroy(third);
    tw.StepFrames(3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 4) << "a destroyed object lives until its frame ends";
    other.SetActive(true);
    tw.StepFrames(2);
    EXPECT_EQ(b, 3) << "a deactivated object's routines do not come back";
    EXPECT_EQ(tw.world().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, InactiveHostRefusesToStartAndInvokeCanBeCancelled) {
    int calls = 0;
    Coroutine h = host.Invoke([&] { ++calls; }, 0.1f);
    host.Invoke([&] { calls += 10; }, 0.1f);
    host.CancelInvoke(h);
    tw.RunFor(0.2);
    EXPECT_EQ(calls, 10);

    host.gameObject().SetActive(false);
    int n = 0;
    EXPECT_FALSE(host.StartCoroutine(Forever(n)));
    EXPECT_EQ(n, 0);
}

TEST_F(RoutineTest, WaitUntilChecksEachFrameAndExceptionsEndOnlyThatRoutine) {
    bool flag = false;
    auto waiter = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        journal.push_back("until");
    };
    auto thrower = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("bad routine");
    };
    host.StartCoroutine(waiter());
    host.StartCoroutine(thrower());
    tw.StepFrames(3);
    flag = true;
    tw.StepFrames(1);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "until"), journal.end());
}

} // namespace
