/*
 * Drives the privacy popup through its static bridge calls and watches for the close message on a
 * scene object. The object carries the plug-in's ProxyObjectName and a component that records each
 * message as text. Frames are stepped by hand, so the tests can tell the time of the call from the
 * frames after it.
 */
#include "platform/plugins/PrivacyPopupPlugin.h"

#include "engine/core/Component.h"
#include "tests/platform/plugins/PluginFixture.h"

using namespace Platform::Native;
using namespace Platform::Plugins;

namespace {

class CloseSink final : public Engine::Component {
public:
    bool OnMessage(std::string_view method, std::string_view argument) override {
        received.push_back(std::string(method) + "(" + std::string(argument) + ")");
        return true;
    }
    std::vector<std::string> received;
};

class PrivacyPopupPluginTest : public PlatformTests::PluginFixture {
protected:
    // Configures before showing; the test below expects the journal to hold the two calls in this
    // order.
    void ShowPopup() {
        JClass popup(PrivacyPopupPlugin::ClassPath);
        popup.CallStatic("ConfigureTosAndPrivacyPolicyPopup", {true});
        popup.CallStatic("ShowTosAndPrivacyPolicyPopup",
                         {"Title", "Body", "Terms", "Privacy", "Accept", "https://t.example",
                          "https://p.example", "Cancel"});
    }
};

TEST_F(PrivacyPopupPluginTest, RecordsTheShowingAndClosesOnTheNextFrame) {
    // Even with a delay of 0 ms on the main thread the close message must wait for a frame, which
    // the empty sink after ShowPopup() proves.
    auto plugin = Install<PrivacyPopupPlugin>({std::chrono::milliseconds(0), true, ReplyThread::Main});
    auto& sink = world_.Create(PrivacyPopupPlugin::ProxyObjectName).AddComponent<CloseSink>();
    ShowPopup();

    EXPECT_EQ(plugin->PauseFlag(), true);
    ASSERT_EQ(plugin->Showings().size(), 1u);
    auto s = plugin->Showings()[0];
    EXPECT_EQ((std::vector<std::string>{s.title, s.description, s.termsOfServiceButton, s.privacyPolicyButton,
                                        s.acknowledgeButton, s.termsOfServiceUrl, s.privacyPolicyUrl,
                                        s.cancelMessage}),
              (std::vector<std::string>{"Title", "Body", "Terms", "Privacy", "Accept", "https://t.example",
                                        "https://p.example", "Cancel"}));
    EXPECT_EQ(
        registry_.journal().Methods(PrivacyPopupPlugin::ClassPath),
        (std::vector<std::string>{"ConfigureTosAndPrivacyPolicyPopup", "ShowTosAndPrivacyPolicyPopup"}));

    EXPECT_TRUE(sink.received.empty()) << "the popup is open when the call returns";
    world_.StepFrames(2);
    EXPECT_EQ(sink.received, (std::vector<std::string>{"NativePopupClosed(acknowledged)"}));
    // Three further frames show that the message is sent once and not repeated in each frame.
    world_.StepFrames(3);
    EXPECT_EQ(sink.received.size(), 1u);
}

TEST_F(PrivacyPopupPluginTest, FailingPopupStaysOpen) {
    // The false in the script makes the popup fail. Five frames are more than the two within which
    // the successful popup reports its closing, so silence here means no message.
    Install<PrivacyPopupPlugin>({std::chrono::milliseconds(0), false, ReplyThread::Main});
    auto& sink = world_.Create(PrivacyPopupPlugin::ProxyObjectName).AddComponent<CloseSink>();
    ShowPopup();
    world_.StepFrames(5);
    EXPECT_TRUE(sink.received.empty());
}

} // namespace
