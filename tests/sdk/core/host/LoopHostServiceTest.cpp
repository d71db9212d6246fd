#include "sdk/core/host/LoopHostService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "sdk/core/host/ThreadUtility.h"
#include "tests/sdk/core/logging/PlainLog.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using Velmora::Host::HostCallback;
using Velmora::Host::LoopHostService;
using Velmora::Utility::ThreadUtility;

class LoopHostServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ThreadUtility::ResetForTests();
        ThreadUtility::SetMainThreadId();
    }
    void TearDown() override { ThreadUtility::ResetForTests(); }

    SdkCoreTests::PlainLog plain;
    Testkit::LogCapture log;
    Testkit::TestWorld world;
    LoopHostService host;
};

TEST_F(LoopHostServiceTest, DelayedCallsFollowTheirClock) {
    host.Initialize();
    Engine::Time::SetTimeScale(0);
    int scaled = 0, real = 0, soon = 0;
    host.InvokeAfter([&] { ++scaled; }, 1);
    host.InvokeAfterRealtime([&] { ++real; }, 1);
    host.InvokeAfter([&] { ++soon; }, 0);
    host.InvokeAfterRealtime([&] { ++soon; }, -3);
    EXPECT_EQ(soon, 0);
    world.StepFrames(1);
    EXPECT_EQ(soon, 2); // a time of zero or less: the next frame
    world.RunFor(0.9);
    EXPECT_EQ(real, 0);
    world.RunFor(0.2);
    EXPECT_EQ(real, 1);
    world.RunFor(5);
    EXPECT_EQ(scaled, 0); // held by the time scale of 0
    Engine::Time::SetTimeScale(1);
    world.RunFor(1.1);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 1);
}

TEST_F(LoopHostServiceTest, CancellingAndStoppingPreventTheCallbacks) {
    host.Initialize();
    int calls = 0;
    HostCallback twice = [&] { ++calls; };
    host.InvokeAfter(twice, 0.5f);
    host.InvokeAfter(twice, 1);
    host.CancelInvokeAfter(twice); // both pending calls
    world.RunFor(2);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(log.Contains("Could not find delegate"));

    HostCallback once = [&] { ++calls; };
    host.InvokeAfter(once, 0.1f);
    world.RunFor(0.5);
    EXPECT_EQ(calls, 1);
    host.CancelInvokeAfter(once);
    EXPECT_TRUE(log.Contains("Could not find delegate. Impossible to cancel invokation."));

    auto waitFrames = [](int frames) -> Engine::Routine {
        for (int i = 0; i < frames; ++i)
            co_await Engine::NextFrame();
    };
    std::vector<uint64_t> finished;
    Engine::Coroutine kept =
        host.StartRoutine(waitFrames(3), [&](Engine::Coroutine h) { finished.push_back(h.id); });
    Engine::Coroutine stopped =
        host.StartRoutine(waitFrames(3), [&](Engine::Coroutine h) { finished.push_back(h.id); });
    Engine::Coroutine atOnce =
        host.StartRoutine(waitFrames(0), [&](Engine::Coroutine h) { finished.push_back(h.id); });
    ASSERT_TRUE(kept && stopped && atOnce);
    EXPECT_EQ(finished, std::vector<uint64_t>{atOnce.id}); // reported with the handle the start returned
    host.StopRoutine(stopped);
    world.StepFrames(5);
    EXPECT_EQ(finished, (std::vector<uint64_t>{atOnce.id, kept.id}));
}

TEST_F(LoopHostServiceTest, EventsNeedTheHostAndTheQueueDrainsAfterTheUpdate) {
    int early = 0;
    host.Update().Add([&] { ++early; });
    EXPECT_TRUE(log.Contains("Cannot subscribe to the loop host's Update event"));
    EXPECT_FALSE(host.StartRoutine(Engine::Routine{}));

    host.Initialize();
    Engine::GameObject* hostObject = &host.Behaviour()->gameObject();
    EXPECT_EQ(hostObject->name(), "LoopHost");
    std::vector<std::string> order;
    host.Update().Add([&] { order.push_back("update"); });
    host.AfterUpdate().Add([&] { order.push_back("after update"); });
    bool paused = false;
    host.ApplicationPause().Add([&](bool p) { paused = p; });
    std::thread([&] { ThreadUtility::ExecuteOnMainThread([&] { order.push_back("queued"); }); }).join();
    world.StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "queued", "after update"}));
    world.world().SendApplicationPause(true);
    EXPECT_TRUE(paused);
    EXPECT_EQ(early, 0);

    int disabled = 0;
    host.Disable().Add([&] { ++disabled; });
    host.Deinitialize();
    world.StepFrames(1);
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(host.Behaviour(), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("LoopHost"), nullptr);
    EXPECT_FALSE(host.StartRoutine(Engine::Routine{}, nullptr));
}

} // namespace
