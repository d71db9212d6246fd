#include "platform/native/NativeWorker.h"
#include "platform/plugins/RemoteConfigPlugin.h"
#include "tests/platform/plugins/PluginFixture.h"

#include <optional>

using namespace Platform::Native;
using namespace Platform::Plugins;
using PlatformTests::RecordingProxy;

namespace {

class PluginClockTest : public PlatformTests::PluginFixture {
protected:
    // The frame in which each report of the plug-in's start and first fetch arrived (150 ms each).
    std::vector<int64_t> ReportFrames(ReplyThread thread) {
        auto plugin = Install<RemoteConfigPlugin>({std::chrono::milliseconds(150), true, thread});
        auto listener = std::make_shared<RecordingProxy>(RemoteConfigPlugin::ListenerInterface);
        JObject instance = JClass(RemoteConfigPlugin::ClassPath).CallStatic("getInstance").AsObject();
        instance.Call("setEngineProxyListener", {listener});
        instance.Call("initialize", {3600});
        std::vector<int64_t> frames;
        for (int frame = 0; frame < 120 && frames.size() < 2; ++frame) {
            world_.StepFrames(1);
            if (listener->received().size() > frames.size()) {
                frames.push_back(world_.world().clock().frameCount);
                if (frames.size() == 1) instance.Call("fetch");
            }
        }
        instance.Release();
        return frames;
    }
};

// Headless, the delays run on the world's unscaled clock (60 frames a second): the 150 ms replies
// arrive in frames 9 and 18 of every run, however fast the machine steps, on the scripted thread.
TEST_F(PluginClockTest, DelaysRunOnTheFollowedWorldsUnscaledClock) {
    NativeWorker::FollowWorld(world_.world());
    EXPECT_TRUE(NativeWorker::FollowsWorld());
    EXPECT_EQ(ReportFrames(ReplyThread::Worker), (std::vector<int64_t>{9, 18}));
    registry_.Reset();
    registry_.MakeCurrent();
    const int64_t start = world_.world().clock().frameCount;
    std::vector<int64_t> again = ReportFrames(ReplyThread::Main);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0] - start, 9);
    EXPECT_EQ(again[1] - again[0], 9);
}

// Of two headless worlds, the one followed last drives the clock; the other's frames deliver nothing.
TEST_F(PluginClockTest, TheWorldFollowedLastDrivesTheClock) {
    NativeWorker::FollowWorld(world_.world());
    Engine::World other;
    NativeWorker::FollowWorld(other);
    auto plugin = Install<RemoteConfigPlugin>({std::chrono::milliseconds(50), true, ReplyThread::Worker});
    auto listener = std::make_shared<RecordingProxy>(RemoteConfigPlugin::ListenerInterface);
    JObject instance = JClass(RemoteConfigPlugin::ClassPath).CallStatic("getInstance").AsObject();
    instance.Call("setEngineProxyListener", {listener});
    instance.Call("initialize", {3600});
    world_.StepFrames(10);
    EXPECT_TRUE(listener->received().empty());
    other.StepFrames(3);
    EXPECT_EQ(listener->received().size(), 1u);
    world_.world().MakeCurrent();
    instance.Release();
}

// A real-time world leaves the wall clock in charge: the reply comes without any frame.
TEST_F(PluginClockTest, ARealTimeWorldKeepsWallClockDelays) {
    Engine::World realtime(Engine::WorldOptions{1.f / 60.f, true});
    NativeWorker::FollowWorld(realtime);
    EXPECT_FALSE(NativeWorker::FollowsWorld());
    world_.world().MakeCurrent();
    auto plugin = Install<RemoteConfigPlugin>({std::chrono::milliseconds(5), true, ReplyThread::Worker});
    auto listener = std::make_shared<RecordingProxy>(RemoteConfigPlugin::ListenerInterface);
    JObject instance = JClass(RemoteConfigPlugin::ClassPath).CallStatic("getInstance").AsObject();
    instance.Call("setEngineProxyListener", {listener});
    instance.Call("initialize", {3600});
    EXPECT_TRUE(listener->WaitFor(1));
    instance.Release();
}

} // namespace
