/*
 * Checks that messages sent to scene objects by name from another thread wait until the main
 * thread steps a frame. A component on the receiving object records the text of each message and
 * whether it came on the main thread. One message goes to a name that no object has, which must
 * end as a log line and not as a failure.
 */
#include "platform/native/NativeMessages.h"

#include "engine/core/Component.h"
#include "engine/threads/MainThread.h"
#include "platform/native/NativeRegistry.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>
#include <thread>

using namespace Platform::Native;

namespace {

class MessageSink final : public Engine::Component {
public:
    bool OnMessage(std::string_view method, std::string_view argument) override {
        received.push_back(std::string(method) + "(" + std::string(argument) + ")" +
                           (Engine::MainThread::IsMainThread() ? " main" : " other"));
        return true;
    }
    std::vector<std::string> received;
};

TEST(NativeMessagesTest, DeliveredToTheNamedObjectOnlyAtTheMainThreadDrain) {
    Testkit::TestWorld world;
    Testkit::LogCapture log;
    NativeRegistry registry;
    registry.MakeCurrent();
    auto& sink = world.Create("receiver").AddComponent<MessageSink>();

    std::thread sender([] {
        NativeMessages::Send("receiver", "OnReply", "done");
        NativeMessages::Send("ghost", "OnReply", "lost");
    });
    // Joining first means both sends are complete, so an empty list shows that delivery is pending
    // and not that the sender has yet to run.
    sender.join();
    EXPECT_TRUE(sink.received.empty()) << "nothing is delivered on the sending thread";

    world.StepFrames(1);
    EXPECT_EQ(sink.received, (std::vector<std::string>{"OnReply(done) main"}));
    EXPECT_TRUE(log.Contains("no scene object named ghost"));
    EXPECT_EQ(registry.journal().Entries("receiver").at(0).Text(), "message receiver.OnReply(\"done\")");
}

} // namespace
