/*
 * Tests how replies about the advertising identifier travel from the platform to the
 * advertisements service, the consent status source and the consent service. Replies arrive on
 * another thread, while results, stored values and events must appear on the main thread, so the
 * tests pump with Finish before checking them. Most tests use a scripted plug-in that replies
 * after a delay; others install a platform that replies only when told to, or remove the plug-in
 * so that calls fail. The native listener is one shared instance, which is why its pending count
 * is compared with an earlier reading in places.
 */
#include "engine/store/PlayerPrefs.h"
#include "platform/native/JProxy.h"
#include "platform/native/JavaException.h"
#include "platform/native/NativeClass.h"
#include "platform/native/NativeInstance.h"
#include "platform/plugins/AdvertisingIdPlugin.h"
#include "sdk/services/advertisements/AdvertisementsService.h"
#include "sdk/services/advertisements/AdvertisingIdentifierNativeListener.h"
#include "sdk/services/privacy/AndroidAdvertisingIdentifierStatusData.h"
#include "sdk/services/privacy/ConsentService.h"
#include "sdk/services/privacy/IConsentService.h"
#include "tests/sdk/services/ServicesFixture.h"

#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Velmora::Advertisements;
using Platform::Plugins::AdvertisingIdPlugin;
using Velmora::Core;
using Velmora::Privacy::AndroidAdvertisingIdentifierStatusData;
using Velmora::Privacy::ConsentState;
using Velmora::Privacy::ConsentStatus;
using Velmora::Privacy::ConsentType;
using Velmora::Utility::ThreadUtility;

// The preference in which the consent status is kept between runs. It is absent until a reply has
// been handled on the main thread, and holds 2 once the status is Denied.
const char* kKey = "consent_status_AdvertisingIdentifier";

// The plug-in as a device has it: one listener, replaced by each registration, and every reply goes to
// the listener registered last. The test decides when it answers.
class SingleListenerPlatform final : public Platform::Native::NativeClass {
public:
    // Tests search the log for this text to show that the identifier is never written there, so it
    // must not resemble ordinary log output.
    static constexpr const char* Identifier = "3f1c2b7e-0d4a-4c55-9a61-7b2e8f9d0c13";

    SingleListenerPlatform() : NativeClass(AdvertisingIdPlugin::ClassPath) {}

    Platform::Native::JValue CallStatic(std::string_view method,
                                        const Platform::Native::JArgs& args) override {
        // Hands out the same object on every call, so a listener registered through one caller
        // replaces that of another.
        if (method == "getInstance") return Platform::Native::JObject(object);
        return NativeClass::CallStatic(method, args);
    }
    // Answers each request made so far, on a thread of its own.
    void AnswerFromItsThread(bool limitTracking) {
        // Sends one reply per counted request and brings the count back to 0. The join means all
        // replies have been delivered when this returns, though the main thread has had no chance
        // to act on them; it also keeps the count and the listener from being used by two threads
        // at once.
        std::thread([&] {
            for (; requests > 0; --requests)
                Platform::Native::JProxy::Callback(object->listener, AdvertisingIdPlugin::ReplyMethod,
                                                   {Identifier, "", limitTracking}, {0});
        }).join();
    }

    int requests = 0;

private:
    struct Object final : Platform::Native::NativeInstance {
        explicit Object(SingleListenerPlatform& owner)
            : NativeInstance(AdvertisingIdPlugin::ClassPath), owner(owner) {}
        Platform::Native::JValue Call(std::string_view method, const Platform::Native::JArgs& args) override {
            // Overwrites the previous listener without telling it, which is the behaviour that
            // callers sharing the plug-in have to cope with.
            if (method == "setEngineProxyListener") {
                listener = args.at(0).AsProxy();
                return {};
            }
            if (method == "determineAdvertisingInfo") {
                // Only counts the request. The reply waits for AnswerFromItsThread, so a test can
                // look at the state in between.
                ++owner.requests;
                return {};
            }
            return NativeInstance::Call(method, args);
        }
        // Refers back without owning: the platform owns this object and has to be alive while it
        // is called.
        SingleListenerPlatform& owner;
        std::shared_ptr<Platform::Native::JProxy> listener;
    };
    // The platform is still being constructed here, which is fine as Object does no more than
    // store the reference.
    std::shared_ptr<Object> object = std::make_shared<Object>(*this);
};

class AdvertisingIdentifierTest : public ServicesTests::ServicesFixture {
protected:
    void SetUp() override {
        // Installed before the restart so that the services start against this plug-in.
        ServicesFixture::SetUp();
        // Slow enough that requests made one after another are all pending when the reply comes.
        plugin = Install<AdvertisingIdPlugin>(
            {std::chrono::milliseconds(20), true, Platform::Plugins::ReplyThread::Worker});
        Restart(""); // no consent node: only the test makes requests
        ads = Core::GetService<IAdvertisementsService>();
        ASSERT_NE(ads, nullptr);
        // Drops the calls made during start-up, so Requests counts only those of the test itself.
        native.journal().Clear();
    }
    // Counts the calls that reached the plug-in, which can be fewer than the calls made on the
    // service.
    size_t Requests() {
        size_t n = 0;
        for (const std::string& m : native.journal().Methods(AdvertisingIdPlugin::ClassPath))
            n += m == "determineAdvertisingInfo";
        return n;
    }
    // Looks for the plug-in's current identifier anywhere in a line, so it also finds one embedded
    // in a longer message.
    bool IdentifierLogged() const {
        const std::string id = plugin->Identifier();
        for (const std::string& line : log.lines())
            if (line.find(id) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<AdvertisingIdPlugin> plugin;
    std::shared_ptr<IAdvertisementsService> ads;
};

TEST_F(AdvertisingIdentifierTest, RequestsMadeWhileOneIsPendingShareItsReply) {
    bool resumedOnMain = false;
    auto first = ads->GetAdvertisingIdentifierStatusAsync();
    auto second = ads->GetAdvertisingIdentifierStatusAsync();
    first.Then([&](const auto&) { resumedOnMain = ThreadUtility::IsMainThread(); });
    ASSERT_TRUE(Finish(first));
    ASSERT_TRUE(Finish(second));
    // Two calls on the service led to one call on the plug-in, and both callers get the same
    // result object.
    EXPECT_EQ(Requests(), 1u);
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_TRUE(resumedOnMain);
    ASSERT_NE(first.Result(), nullptr);
    EXPECT_TRUE(first.Result()->IsSupported());
    EXPECT_EQ(first.Result()->AdvertisingIdentifier(), plugin->Identifier());
    EXPECT_EQ(first.Result()->ErrorMessage(), "");

    // After the reply the next call asks again; a reply with an error still counts as supported.
    plugin->SetScript({std::chrono::milliseconds(5), false, Platform::Plugins::ReplyThread::Worker});
    auto third = ads->GetAdvertisingIdentifierStatusAsync();
    ASSERT_TRUE(Finish(third));
    EXPECT_EQ(Requests(), 2u);
    EXPECT_NE(third.Result(), first.Result());
    EXPECT_TRUE(third.Result()->IsSupported());
    EXPECT_EQ(third.Result()->ErrorMessage(), AdvertisingIdPlugin::UnavailableError);
    EXPECT_FALSE(IdentifierLogged());
}

TEST_F(AdvertisingIdentifierTest, AProviderRequestAndAConsentWaitMadeTogetherBothGetTheReply) {
    // The platform keeps only the listener handed to it last and answers every request there.
    auto platform = std::make_shared<SingleListenerPlatform>();
    native.Install(platform);
    auto source = std::make_shared<AndroidAdvertisingIdentifierStatusData>();
    // Records the thread as well as the status, as an event raised on the reply's thread would
    // carry the right status and still be wrong.
    std::vector<std::pair<ConsentStatus, bool>> changes; // status, on the main thread
    source->ConsentStatusChanged().Add(
        [&](ConsentStatus s) { changes.emplace_back(s, ThreadUtility::IsMainThread()); });

    // Before any reply the status is unknown, and reading it asks the platform.
    EXPECT_EQ(source->GetConsentStatus(), ConsentStatus::Unknown);
    auto provider = ads->GetAdvertisingIdentifierStatusAsync();
    auto wait = source->WaitForInitialization();
    // The read, the provider request and the wait each asked once. Sharing a pending request, as
    // in the test above, applies between calls on the service, not between the service and the
    // status source.
    EXPECT_EQ(platform->requests, 3);

    platform->AnswerFromItsThread(true);
    // Nothing is stored or raised on the plug-in's thread.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(kKey));
    EXPECT_TRUE(changes.empty());
    ASSERT_TRUE(Finish(provider));
    ASSERT_TRUE(Finish(wait));
    // Reading the result would rethrow a failure of the wait, so this shows that it ended
    // normally.
    EXPECT_NO_THROW(wait.Result());
    EXPECT_EQ(provider.Result()->AdvertisingIdentifier(), SingleListenerPlatform::Identifier);
    // Three replies came in but one change is announced, because the later ones bring the status
    // already held.
    EXPECT_EQ(changes, (std::vector<std::pair<ConsentStatus, bool>>{{ConsentStatus::Denied, true}}));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(kKey), 2);
    EXPECT_EQ(source->GetConsentStatus(), ConsentStatus::Denied);
    EXPECT_EQ(AdvertisingIdentifierNativeListener::Instance()->PendingCount(), 0u);

    // The same answer again is neither stored nor announced; writing is refused.
    auto again = source->WaitForInitialization();
    platform->AnswerFromItsThread(true);
    ASSERT_TRUE(Finish(again));
    EXPECT_EQ(changes.size(), 1u);
    // The platform decides this status, so the call logs a message and leaves the stored 2 in
    // place.
    source->SetConsentStatus(ConsentStatus::Granted);
    EXPECT_TRUE(
        log.Contains("You can't set advertising identifier consent status on Android. This action will have "
                     "no effect!"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(kKey), 2);
    EXPECT_FALSE(IdentifierLogged());
    EXPECT_FALSE(log.Contains(SingleListenerPlatform::Identifier));
}

TEST_F(AdvertisingIdentifierTest, ReadingTheStatusWhileNoReplyComesKeepsOneReceiverWaiting) {
    // A platform that never answers on its own: every read asks again.
    auto platform = std::make_shared<SingleListenerPlatform>();
    native.Install(platform);
    const auto& listener = AdvertisingIdentifierNativeListener::Instance();
    // The listener is shared across tests, so only the growth from this point is meaningful.
    const size_t pendingBefore = listener->PendingCount();
    auto source = std::make_shared<AndroidAdvertisingIdentifierStatusData>();
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(source->GetConsentStatus(), ConsentStatus::Unknown);
    auto wait = source->WaitForInitialization();
    // One request for each of the 100 reads and one for the wait.
    EXPECT_EQ(platform->requests, 101);
    // All those requests from one source share a single entry; an entry per read would let the
    // list grow for as long as the platform stays silent.
    EXPECT_EQ(listener->PendingCount(), pendingBefore + 1);

    platform->AnswerFromItsThread(false);
    ASSERT_TRUE(Finish(wait));
    EXPECT_EQ(source->GetConsentStatus(), ConsentStatus::Granted);
    // A reply empties the whole list, including entries that were there before the test, hence 0
    // and not the earlier count.
    EXPECT_EQ(listener->PendingCount(), 0u);
}

// An ask waiting for a platform that never answers keeps neither the consent service nor itself alive:
// when the service goes, the wait ends and the ask reports it.
TEST_F(AdvertisingIdentifierTest, AnAskWaitingForAPlatformThatNeverAnswersEndsWithTheService) {
    native.Install(std::make_shared<SingleListenerPlatform>());
    // Automatic asking is turned off so that the ask below is the only one.
    Restart(
        R"("consent": {"consentStatusDataTypeName": "Velmora.Privacy.Data.StoredSettingsConsentStatusData",
        "consentTypeViewConfigurations": [{"consentType": 8, "askForConsentAutomatically": false,
            "consentViewTypeName": "Velmora.Privacy.AdvertisingIdentifierConsentView"}]})");
    auto consent = Core::GetService<Velmora::Privacy::IConsentService>();
    ASSERT_NE(consent, nullptr);
    auto ask = consent->AskForConsentAsync(ConsentType::AdvertisingIdentifier);
    world.StepFrames(3);
    EXPECT_FALSE(ask.IsCompleted());

    std::weak_ptr<Velmora::Privacy::IConsentService> weak = consent;
    // The test's own pointer has to go first, or it would keep the service alive and the expiry
    // check would say nothing about the pending ask.
    consent.reset();
    Core::ResetForTests();
    EXPECT_TRUE(weak.expired());
    // The ask completes with an error in its result rather than staying open once nobody is left
    // to answer it.
    ASSERT_TRUE(Finish(ask));
    EXPECT_EQ(ask.Result().Error(), Velmora::Privacy::ConsentService::GoneError);
}

TEST_F(AdvertisingIdentifierTest, TheConsentServiceReportsThePlatformsAnswer) {
    // Set before the restart, so whatever the services read while starting already sees limited
    // tracking, which is reported as Denied.
    plugin->SetLimitTracking(true);
    Restart(
        R"("consent": {"consentStatusDataTypeName": "Velmora.Privacy.Data.StoredSettingsConsentStatusData",
        "consentTypeViewConfigurations": [{"consentType": 8, "askForConsentAutomatically": false,
            "consentViewTypeName": "Velmora.Privacy.AdvertisingIdentifierConsentView"}]})");
    auto consent = Core::GetService<Velmora::Privacy::IConsentService>();
    std::vector<std::pair<ConsentState, bool>> events;
    consent->ConsentStatusChanged().Add([&](ConsentType t, ConsentStatus s) {
        events.emplace_back(ConsentState(t, s), ThreadUtility::IsMainThread());
    });
    auto ask = consent->AskForConsentAsync(ConsentType::AdvertisingIdentifier);
    ASSERT_TRUE(Finish(ask));
    EXPECT_EQ(ask.Result().ConsentsStates(),
              (std::vector<ConsentState>{{ConsentType::AdvertisingIdentifier, ConsentStatus::Denied}}));
    // The whole list is compared, so a second event or one raised off the main thread fails the
    // test.
    EXPECT_EQ(events, (std::vector<std::pair<ConsentState, bool>>{
                          {{ConsentType::AdvertisingIdentifier, ConsentStatus::Denied}, true}}));
}

TEST_F(AdvertisingIdentifierTest, AFailedPlatformCallFailsThePendingRequestAndTheNextCallRetries) {
    native.Uninstall(AdvertisingIdPlugin::ClassPath);
    const size_t pendingBefore = AdvertisingIdentifierNativeListener::Instance()->PendingCount();
    auto source = std::make_shared<AndroidAdvertisingIdentifierStatusData>();
    auto failedStatus = ads->GetAdvertisingIdentifierStatusAsync();
    auto failedWait = source->WaitForInitialization();
    // No frame is stepped first: the platform call fails inside the request itself, so both
    // operations are complete on return. The exception is held and appears when the result is
    // read.
    ASSERT_TRUE(failedStatus.IsCompleted());
    ASSERT_TRUE(failedWait.IsCompleted());
    EXPECT_THROW(failedStatus.Result(), Platform::Native::JavaException);
    EXPECT_THROW(failedWait.Result(), Platform::Native::JavaException);
    // A plain read does not pass the failure on; it reports the status as unknown.
    EXPECT_EQ(source->GetConsentStatus(), ConsentStatus::Unknown);
    // Failed requests leave nothing waiting for a reply.
    EXPECT_EQ(AdvertisingIdentifierNativeListener::Instance()->PendingCount(), pendingBefore);

    // The service and the source created before the failure are used again, showing that a failed
    // request does not block later ones.
    plugin = Install<AdvertisingIdPlugin>(
        {std::chrono::milliseconds(5), true, Platform::Plugins::ReplyThread::Worker});
    auto status = ads->GetAdvertisingIdentifierStatusAsync();
    auto wait = source->WaitForInitialization();
    ASSERT_TRUE(Finish(status));
    ASSERT_TRUE(Finish(wait));
    EXPECT_EQ(status.Result()->AdvertisingIdentifier(), plugin->Identifier());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(kKey), 1);
}

} // namespace
