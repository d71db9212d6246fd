#include "sdk/core/host/NativeProxyUtility.h"

#include "sdk/core/host/LoopHostService.h"
#include "sdk/core/host/ThreadUtility.h"
#include "tests/sdk/core/logging/PlainLog.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using Velmora::Native::NativeProxyUtility;
using Velmora::Utility::ThreadUtility;

class Receiver : public Engine::Component {
public:
    bool awake = false;
    std::vector<std::string> shown;
    std::vector<bool> onMain;
    void Awake() override { awake = true; }
    bool OnMessage(std::string_view method, std::string_view argument) override {
        if (method != "OnShown") return false;
        shown.emplace_back(argument);
        onMain.push_back(ThreadUtility::IsMainThread());
        return true;
    }
};
class Helper : public Engine::Component {};

class NativeProxyUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        ThreadUtility::ResetForTests();
        ThreadUtility::SetMainThreadId();
        NativeProxyUtility::ResetForTests();
        host.Initialize(); // its component drains the main-thread queue each frame
    }
    void TearDown() override {
        NativeProxyUtility::ResetForTests();
        ThreadUtility::ResetForTests();
    }

    SdkCoreTests::PlainLog plain;
    Testkit::LogCapture log;
    Testkit::TestWorld world;
    Velmora::Host::LoopHostService host;
};

TEST_F(NativeProxyUtilityTest, ProxiesAreKeptByNameAndReceiveNativeMessagesOnTheMainThread) {
    bool awakeDuringInit = true;
    size_t components = 0;
    Receiver& receiver = NativeProxyUtility::GetOrAddNativeProxy<Receiver, Helper>(
        "core_test_view", [&](Receiver& r, const std::vector<Engine::Component*>& all) {
            awakeDuringInit = r.awake;
            components = all.size();
        });
    EXPECT_FALSE(awakeDuringInit); // activated only after the initializer
    EXPECT_TRUE(receiver.awake);
    EXPECT_EQ(components, 3u); // transform, receiver, helper
    Engine::GameObject* parent = receiver.gameObject().parentObject();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->name(), "NativeProxyParent");
    EXPECT_EQ(&parent->scene(), &world.world().persistentScene());
    EXPECT_EQ(&NativeProxyUtility::GetOrAddNativeProxy<Receiver>("core_test_view"), &receiver);
    EXPECT_EQ(NativeProxyUtility::GetNativeProxy<Receiver>("core_test_view"), &receiver);
    EXPECT_EQ(NativeProxyUtility::GetNativeProxy<Helper>("core_test_view"), nullptr);

    std::thread native([] {
        NativeProxyUtility::DeliverMessage("core_test_view", "OnShown", "banner");
        NativeProxyUtility::DeliverMessage("nobody", "OnShown", "lost");
    });
    native.join();
    EXPECT_TRUE(receiver.shown.empty()); // not on the plug-in's thread
    world.StepFrames(1);
    EXPECT_EQ(receiver.shown, std::vector<std::string>{"banner"});
    EXPECT_EQ(receiver.onMain, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains("unknown proxy object 'nobody'"));

    EXPECT_TRUE(NativeProxyUtility::RemoveNativeProxy<Receiver>("core_test_view"));
    EXPECT_FALSE(NativeProxyUtility::RemoveNativeProxy<Receiver>("core_test_view"));
    world.StepFrames(1);
    Receiver& again = NativeProxyUtility::GetOrAddNativeProxy<Receiver>("core_test_view");
    EXPECT_TRUE(again.shown.empty());
    EXPECT_EQ(again.gameObject().parentObject(), parent);
}

} // namespace
