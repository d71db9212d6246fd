/*
 * Runs the privacy policy view against a scripted popup plugin in place of the platform's own
 * dialog. An ask goes from the consent service to the view, which sets up a proxy object,
 * configures and shows the popup, and finishes its task when the proxy receives the close message.
 * The tests check the texts passed on, the life of the proxy, the refusal of a second popup and
 * recovery after a failure. The plugin and the stored preferences are shared by both ends, so a
 * test that runs several rounds renews them between rounds.
 */
#include "sdk/services/privacy/PrivacyPolicyView.h"

#include "engine/core/BuildInfo.h"
#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "platform/native/JavaException.h"
#include "platform/native/NativeMessages.h"
#include "platform/plugins/AdvertisingIdPlugin.h"
#include "platform/plugins/PrivacyPopupPlugin.h"
#include "sdk/core/locator/Exceptions.h"
#include "sdk/core/host/NativeProxyUtility.h"
#include "sdk/services/localization/ILocalizationService.h"
#include "sdk/services/privacy/IConsentService.h"
#include "sdk/services/privacy/PrivacyPolicyViewController.h"
#include "tests/sdk/services/ServicesFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Velmora::Privacy;
using Platform::Plugins::PrivacyPopupPlugin;
using Velmora::Core;
using Velmora::Native::NativeProxyUtility;

// The mask 3 covers PrivacyPolicy and Analytics, so an ask for PrivacyPolicy alone grants both.
// Automatic asking is off, which keeps the start from opening a popup before the test does.
const char* kConsent =
    R"("consent": {"consentStatusDataTypeName": "Velmora.Privacy.Data.StoredSettingsConsentStatusData",
    "consentTypeViewConfigurations": [{"consentType": 3, "consentViewTypeName": "Velmora.Privacy.PrivacyPolicyView",
                                       "askForConsentAutomatically": false}]})";
// Gives no addresses per language, so the expected ones do not depend on the device's culture.
const char* kMetadata = R"("core_applicationMetadata": {"privacyPolicyUrl": "https://example.com/privacy",
                                                        "termsOfServiceUrl": "https://example.com/terms"})";

// Every text is different, so a label that ends up in the wrong place shows in the comparison.
std::string PopupNode(bool useLocalization, bool pause) {
    return std::string(R"("core.default_pp_screen": {"useLocalizationModule": )") +
           (useLocalization ? "true" : "false") + R"(, "pauseEngineWhenDisplayingPopup": )" +
           (pause ? "true" : "false") +
           R"(, "popupTitleText": "title", "popupContentText": "body", "privacyPolicyButtonLabelText": "pp label",
               "termsOfServiceButtonLabelText": "tos label", "acknowledgeButtonLabelText": "ack label",
               "cancelMessageText": "cancel"})";
}

// Lists the terms texts before the privacy texts, and the expected lists must keep the same order.
// Index 0 is the title.
std::vector<std::string> Texts(const PrivacyPopupPlugin::Showing& s) {
    return {s.title,
            s.description,
            s.termsOfServiceButton,
            s.privacyPolicyButton,
            s.acknowledgeButton,
            s.termsOfServiceUrl,
            s.privacyPolicyUrl,
            s.cancelMessage};
}

class PrivacyPolicyViewTest : public ServicesTests::ServicesFixture {
protected:
    // Finds the proxy by its object name. The tests read a null result as no popup being open.
    PrivacyPolicyViewController* Proxy() {
        return NativeProxyUtility::GetNativeProxy<PrivacyPolicyViewController>(
            PrivacyPolicyView::ProxyObjectName);
    }
    // Member initialisers run before SetUp, so the plugin is in place before a test starts any
    // service. As scripted here the popup closes by itself without delay and replies on the main
    // thread.
    std::shared_ptr<PrivacyPopupPlugin> popup = Install<PrivacyPopupPlugin>(
        {std::chrono::milliseconds(0), true, Platform::Plugins::ReplyThread::Main});
    // Every ask waits for the platform's AdvertisingIdentifier answer first.
    std::shared_ptr<Platform::Plugins::AdvertisingIdPlugin> advertisingId =
        Install<Platform::Plugins::AdvertisingIdPlugin>(
            {std::chrono::milliseconds(0), true, Platform::Plugins::ReplyThread::Main});
};

TEST_F(PrivacyPolicyViewTest, ThePopupGetsItsTextsInCallOrderAndGrantsWhatItShowed) {
    struct Case {
        bool useLocalization;
        bool pause;
    };
    // The two rounds flip both switches, so each is seen on and off, and a mix-up between them
    // would show.
    for (Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.useLocalization ? "localisation on" : "localisation off");
        Engine::PlayerPrefs::DeleteAll();
        // Starts Analytics as denied. The 1 expected after the ask shows that accepting the popup
        // replaces an earlier denial.
        Engine::PlayerPrefs::SetInt("consent_status_Analytics", 2);
        // A new plugin starts with no showings. With the old one the second round would count two
        // where one is expected.
        popup = Install<PrivacyPopupPlugin>(
            {std::chrono::milliseconds(0), true, Platform::Plugins::ReplyThread::Main});
        native.journal().Clear();
        Restart(std::string(kConsent) + ", " + kMetadata + ", " + PopupNode(c.useLocalization, c.pause));
        // Cleared after the restart, so the error count below covers the ask and not the start.
        log.Clear();
        auto consent = Core::GetService<IConsentService>();

        Engine::Task<ConsentViewResult> ask = consent->AskForConsentAsync(ConsentType::PrivacyPolicy);
        // The wait ends as soon as the popup is shown, so the proxy can be checked before the ask
        // is run to its end.
        ASSERT_TRUE(Pump([&] { return !popup->Showings().empty(); }));
        EXPECT_NE(Proxy(), nullptr);
        ASSERT_TRUE(Finish(ask));

        // The node keeps the privacy label first; the popup takes the terms label first. With the
        // switch on the texts come by key from localisation, which has none of them here.
        ASSERT_EQ(popup->Showings().size(), 1u);
        // A key without a translation comes back as itself, so the first list shows which key
        // feeds which text. The two addresses come from the metadata node in both rounds.
        const std::vector<std::string> expected =
            c.useLocalization
                ? std::vector<std::string>{"pp_popup_title", "pp_popup_contents_both", "pp_tos_button_label",
                                           "pp_privacy_policy_button_label", "pp_ack_button_label",
                                           "https://example.com/terms", "https://example.com/privacy",
                                           "pp_cancel_label"}
                : std::vector<std::string>{"title", "body", "tos label", "pp label", "ack label",
                                           "https://example.com/terms", "https://example.com/privacy", "cancel"};
        EXPECT_EQ(Texts(popup->Showings().back()), expected);
        EXPECT_EQ(popup->PauseFlag(), c.pause);
        // Configuring has to come before showing, and each call is made exactly once.
        EXPECT_EQ(
            native.journal().Methods(PrivacyPopupPlugin::ClassPath),
            (std::vector<std::string>{"ConfigureTosAndPrivacyPolicyPopup", "ShowTosAndPrivacyPolicyPopup"}));
        EXPECT_EQ(log.Count(Engine::LogSeverity::Error), 0);

        EXPECT_EQ(ask.Result().ConsentsStates(),
                  (std::vector<ConsentState>{{ConsentType::PrivacyPolicy, ConsentStatus::Granted},
                                             {ConsentType::Analytics, ConsentStatus::Granted}}));
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("consent_status_Analytics"), 1);
        // The proxy lives only while the popup is open.
        EXPECT_EQ(Proxy(), nullptr);
        // The proxy can no longer be found at this point, but its game object may last until the
        // frame ends, so one frame is stepped before looking for it.
        world.StepFrames(1);
        EXPECT_EQ(Engine::GameObject::Find(PrivacyPolicyView::ProxyObjectName), nullptr);
    }
}

TEST_F(PrivacyPolicyViewTest, WithoutLocalisationTheSwitchIsAnErrorAndTheNodesTextsShow) {
    // Has to be set before Restart to be part of the configuration the services start from. The
    // type it names does not exist, which leaves the localisation service null.
    servicesFacadeExtra = R"(, "servicesConfig": {"localizationServiceType": "Velmora.Nowhere.NoService"})";
    Restart(std::string(kConsent) + ", " + kMetadata + ", " + PopupNode(true, true));
    ASSERT_EQ(Core::GetService<Velmora::Localization::ILocalizationService>(), nullptr);
    log.Clear();
    Engine::Task<ConsentViewResult> ask = Core::GetService<IConsentService>()->AskForConsentAsync(ConsentType::PrivacyPolicy);
    ASSERT_TRUE(Finish(ask));
    ASSERT_EQ(popup->Showings().size(), 1u);
    EXPECT_EQ(Texts(popup->Showings().back())[0], "title");
    // One error for the whole showing, not one per text. The popup still opens, with "title" from
    // the node where the key "pp_popup_title" would otherwise be looked up.
    EXPECT_EQ(log.Count(Engine::LogSeverity::Error), 1);
    EXPECT_TRUE(log.Contains("There is no Localization module in the project. Check your Privacy Policy View Config Node."));
}

TEST_F(PrivacyPolicyViewTest, AFailedShowingLeavesNoProxyBehindAndTheNextOneWorks) {
    Restart(std::string(kConsent) + ", " + kMetadata + ", " + PopupNode(false, true));
    auto consent = Core::GetService<IConsentService>();
    // Removed after the start, so the service and its views are configured normally and only the
    // call to the popup fails.
    native.Uninstall(PrivacyPopupPlugin::ClassPath);

    Engine::Task<ConsentViewResult> failed = consent->AskForConsentAsync(ConsentType::PrivacyPolicy);
    ASSERT_TRUE(Finish(failed));
    // The native exception travels inside the task and appears when the result is read, not when
    // the ask is made.
    EXPECT_THROW(failed.Result(), Platform::Native::JavaException);
    EXPECT_EQ(Proxy(), nullptr);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("consent_status_PrivacyPolicy"));

    popup = Install<PrivacyPopupPlugin>(
        {std::chrono::milliseconds(0), true, Platform::Plugins::ReplyThread::Main});
    // The same service is used again, so this also shows that the failed ask neither blocks the
    // asks behind it nor leaves the view marked as busy.
    Engine::Task<ConsentViewResult> next = consent->AskForConsentAsync(ConsentType::PrivacyPolicy);
    ASSERT_TRUE(Finish(next));
    EXPECT_TRUE(next.Result().Error().empty());
    EXPECT_EQ(popup->Showings().size(), 1u);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("consent_status_PrivacyPolicy"), 1);
}

TEST_F(PrivacyPolicyViewTest, WithoutTheMetadataServiceTheShowingFailsBeforeThePopup) {
    WriteConfig(PopupNode(false, true)); // the locator is not started: no service exists
    auto view = std::make_shared<PrivacyPolicyView>();
    // The view is called directly, without the consent service, since no service is running.
    Engine::Task<ConsentViewResult> shown =
        view->Show({{ConsentType::PrivacyPolicy, ConsentStatus::Unknown}});
    // The task is complete without a single frame, and the failure is stored in it instead of
    // being thrown by Show. The empty list of showings below means the metadata is looked up
    // before the popup is touched.
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_THROW(shown.Result(), Velmora::InvalidOperationException);
    EXPECT_TRUE(popup->Showings().empty());
    EXPECT_EQ(Proxy(), nullptr);
}

TEST_F(PrivacyPolicyViewTest, OnlyOnePopupIsOpenAtATime) {
    // The consent node is left out because the test creates its views itself. They still need the
    // metadata and popup nodes.
    Restart(std::string(kMetadata) + ", " + PopupNode(false, true));
    popup->SetScript(
        {std::chrono::milliseconds(0), false, Platform::Plugins::ReplyThread::Main}); // stays open
    // Neither the type nor the status comes from the configuration. The view grants whatever
    // states it is handed, so Profiling goes from Denied to Granted.
    const std::vector<ConsentState> states = {{ConsentType::Profiling, ConsentStatus::Denied}};
    auto first = std::make_shared<PrivacyPolicyView>();
    auto other = std::make_shared<PrivacyPolicyView>();

    Engine::Task<ConsentViewResult> open = first->Show(states);
    // The view that is already showing and a second instance are refused alike, so the rule covers
    // all instances and not just one. The refusal is an ordinary result with an error text, not an
    // exception.
    for (auto* view : {first.get(), other.get()}) {
        Engine::Task<ConsentViewResult> refused = view->Show(states);
        ASSERT_TRUE(refused.IsCompleted());
        EXPECT_EQ(refused.Result().Error(), PrivacyPolicyView::BusyError);
    }
    EXPECT_EQ(popup->Showings().size(), 1u);

    // Stands for the platform's close call, which is addressed to the proxy by object name. The
    // plugin is scripted to stay open, so nothing else ends this showing.
    Platform::Native::NativeMessages::Send(PrivacyPolicyView::ProxyObjectName, "NativePopupClosed", "ok");
    ASSERT_TRUE(Finish(open));
    EXPECT_EQ(open.Result().ConsentsStates(),
              (std::vector<ConsentState>{{ConsentType::Profiling, ConsentStatus::Granted}}));

    // The other view gets a proxy of its own, and only its close ends its showing.
    Engine::Task<ConsentViewResult> second = other->Show(states);
    // The close message sent for the first showing must not carry over to this one.
    EXPECT_FALSE(second.IsCompleted());
    Platform::Native::NativeMessages::Send(PrivacyPolicyView::ProxyObjectName, "NativePopupClosed", "ok");
    ASSERT_TRUE(Finish(second));
    EXPECT_EQ(popup->Showings().size(), 2u);
}

TEST_F(PrivacyPolicyViewTest, TheShippedConfigurationAsksForThePrivacyPolicyAtStart) {
    // Replaces the fixture's configuration with the shipped one. This has to happen before the
    // start below, which reads it.
    std::filesystem::copy_file(
        std::filesystem::path(Engine::BuildInfo::DefaultContentDir()) / "resources/Core/config.json",
        root / "content/resources/Core/config.json", std::filesystem::copy_options::overwrite_existing);
    Core::RuntimeInitializeOnLoad(); // the automatic start
    ASSERT_TRUE(Core::IsInitialized());
    // No ask is made by the test itself: the start makes it and it finishes over later frames. A
    // stored Analytics status shows that the popup's answer has been applied.
    ASSERT_TRUE(Pump([&] { return Engine::PlayerPrefs::HasKey("consent_status_Analytics"); }));

    // The shipped configuration must lead to one popup for both types, not one for each.
    ASSERT_EQ(popup->Showings().size(), 1u);
    EXPECT_EQ(
        Texts(popup->Showings()[0]),
        (std::vector<std::string>{
            "Important Notice", "I confirm I have read and accept the Privacy Policy and Terms of Service.",
            "Terms of Service", "Privacy Policy", "Accept & Continue", "https://example.com/terms",
            "https://example.com/privacy", "You need to accept the privacy policy first."}));
    auto consent = Core::GetService<IConsentService>();
    EXPECT_EQ(consent->GetConsentStatus(ConsentType::PrivacyPolicy), ConsentStatus::Granted);
    EXPECT_EQ(consent->GetConsentStatus(ConsentType::Analytics), ConsentStatus::Granted);
    EXPECT_EQ(consent->GetConsentStatus(ConsentType::AdvertisingIdentifier), ConsentStatus::Granted);
    // The shipped texts must show without the error about a missing localisation module.
    EXPECT_FALSE(log.Contains("Localization module"));
}

} // namespace
