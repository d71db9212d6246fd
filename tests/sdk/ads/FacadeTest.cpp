/*
 * Tests the advertising facade from the outside: when its provider starts, how parameters are
 * resolved, which events and analytics an advert produces, and how calls behave once the facade is
 * gone. A test starts the facade through the fixture, moves the simulated world forward and
 * compares the events that FacadeEvents recorded with the expected order. Because the facade's
 * events are static, a recorder can be attached before or after the start, and it sees only what
 * is raised after it was attached.
 */
#include "engine/core/Time.h"
#include "platform/plugins/PrivacyPopupPlugin.h"
#include "sdk/ads/AppsFlyerProvider.h"
#include "sdk/ads/DeviceRegionMechanism.h"
#include "sdk/ads/RewardedMechanism.h"
#include "tests/sdk/ads/AdsFixture.h"

#include <gmock/gmock.h>

namespace AdsTests {
namespace {

using ::testing::ElementsAre;

// The facade's sixteen events, recorded by name in the order raised.
struct FacadeEvents {
    std::vector<std::string> raised;
    FacadeEvents() {
        Watch(ZVSDK::VideoSuccessEvent, "VideoSuccess");
        Watch(ZVSDK::VideoFailEvent, "VideoFail");
        Watch(ZVSDK::VideoCancelEvent, "VideoCancel");
        Watch(ZVSDK::VideoDisplayEvent, "VideoDisplay");
        Watch(ZVSDK::VideoClickEvent, "VideoClick");
        Watch(ZVSDK::InterstitialCloseEvent, "InterstitialClose");
        Watch(ZVSDK::InterstitialDisplayEvent, "InterstitialDisplay");
        Watch(ZVSDK::InterstitialClickEvent, "InterstitialClick");
        Watch(ZVSDK::InterstitialFailEvent, "InterstitialFail");
        Watch(ZVSDK::InitializationStartEvent, "InitializationStart");
        Watch(ZVSDK::BannerDisplayEvent, "BannerDisplay");
        Watch(ZVSDK::BackFromBackgroundEvent, "BackFromBackground");
    }
    // The handler keeps a pointer to this recorder and is not removed here, so the recorder must
    // stay at its address while events can still be raised.
    void Watch(Engine::Event<>& e, std::string name) {
        e.Add([this, name] { raised.push_back(name); });
    }
};

// One start scenario with the time window in which the provider has to come up. Entries in local
// replace or extend the fixture's configuration.
struct GatingCase {
    const char* name;
    ConsentStatus analytics;
    std::map<std::string, std::string> local;
    // True stores a zero for the first-session key before the start, which makes the run count as
    // a later session.
    bool laterSession = false;
    bool attributionNever = false;
    double notBefore = 0; // seconds of real time after the start; negative: never within 30 s
    // Upper end of the window in the same seconds; the default of 0.1 means that the provider
    // starts with practically no wait.
    double by = 0.1;
};

class ProviderGatingTest : public AdsFixture, public ::testing::WithParamInterface<GatingCase> {
protected:
    Config LocalConfiguration() const override {
        Config config = AdsFixture::LocalConfiguration();
        for (const auto& [k, v] : GetParam().local)
            config[k] = v;
        return config;
    }
};

// When the mediation provider starts, measured in real time while the game's time scale is 0.
TEST_P(ProviderGatingTest, TheProviderStartsOnceConsentAttributionAndTheDeepLinkWaitAllow) {
    const GatingCase& c = GetParam();
    // Set before the start, so the facade finds the consent already answered, or still unknown,
    // when it first looks.
    SetConsent(ConsentType::Analytics, c.analytics);
    // The consent service asks for unanswered types by itself; the player never answers here.
    natives.Find<Platform::Plugins::FakePlugin>(Platform::Plugins::PrivacyPopupPlugin::ClassPath)
        ->SetScript({.replyDelay = std::chrono::hours(1)});
    if (c.laterSession) Engine::PlayerPrefs::SetInt("ZVSDK_FIRST_SESSION", 0);
    if (c.attributionNever) attribution->SetScript({.never = true});
    // Stopped before the clocks are read, so the waits can only end by real time and the game
    // clock can be compared exactly afterwards.
    Engine::Time::SetTimeScale(0);
    const double start = Engine::Time::realtimeSinceStartupAsDouble();
    const float gameTime = Engine::Time::time();
    Start();
    // Without an answer on analytics consent neither the mediation provider nor the attribution
    // provider comes up, however long the wait; the full 30 s are run to show it.
    if (c.notBefore < 0) {
        world.RunFor(30);
        EXPECT_FALSE(ZVSDK::InitializationComplete());
        EXPECT_EQ(ZVSDK::instance->appsFlyer(), nullptr);
        return;
    }
    ASSERT_TRUE(world.RunUntil([] { return ZVSDK::InitializationComplete(); }, 30));
    const double elapsed = Engine::Time::realtimeSinceStartupAsDouble() - start;
    EXPECT_GE(elapsed, c.notBefore);
    EXPECT_LE(elapsed, c.by);
    EXPECT_EQ(Engine::Time::time(), gameTime); // no game time passed
    Engine::Time::SetTimeScale(1);
}

// A denied consent starts the provider as a granted one does; only an unanswered one blocks it.
// With the deep-link wait on, a first session starts at the later of the wait and the attribution
// answer: 6 s by default, 2.5 s when so configured, and 10 s when attribution never answers and
// times out. A later session skips the fixed wait and starts with the conversion data at about 2
// s, or at the same 10 s timeout. A wait that is not a number falls back to 6 s, the key
// "deepling_wait_time" is honoured too, and only upper-case "TRUE" turns the wait on.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProviderGatingTest,
    ::testing::Values(
        GatingCase{"AnalyticsConsentUnanswered", ConsentStatus::Unknown, {}, false, false, -1},
        GatingCase{"AnalyticsConsentGranted", ConsentStatus::Granted, {}},
        GatingCase{"AnalyticsConsentDenied", ConsentStatus::Denied, {}},
        GatingCase{"DeepLinkWaitOfSixSeconds", ConsentStatus::Granted, {{"wait_for_deeplink", "TRUE"}}, false, false, 5.95, 6.1},
        GatingCase{"DeepLinkWaitTime", ConsentStatus::Granted,
                   {{"wait_for_deeplink", "TRUE"}, {"deeplink_wait_time", "2.5"}}, false, false, 2.45, 2.6},
        GatingCase{"DeepLinkWaitTimeNotANumber", ConsentStatus::Granted,
                   {{"wait_for_deeplink", "TRUE"}, {"deeplink_wait_time", "soon"}}, false, false, 5.95, 6.1},
        GatingCase{"MisspeltWaitKeyAlone", ConsentStatus::Granted,
                   {{"wait_for_deeplink", "TRUE"}, {"deepling_wait_time", "3"}}, false, false, 2.95, 3.1},
        GatingCase{"DeepLinkWaitThenAttributionTimeout", ConsentStatus::Granted, {{"wait_for_deeplink", "TRUE"}},
                   false, true, 9.95, 10.1},
        GatingCase{"LaterSessionWaitsForConversionData", ConsentStatus::Granted, {{"wait_for_deeplink", "TRUE"}},
                   true, false, 1.95, 2.1},
        GatingCase{"LaterSessionAttributionTimeout", ConsentStatus::Granted, {{"wait_for_deeplink", "TRUE"}}, true,
                   true, 9.95, 10.1},
        GatingCase{"LowerCaseSwitchIsOff", ConsentStatus::Granted, {{"wait_for_deeplink", "true"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The fixture with the start made to wait for the remote configuration, which the tests hold back,
// load or fail.
class RemoteWaitTest : public AdsFixture {
protected:
    Config LocalConfiguration() const override {
        Config config = AdsFixture::LocalConfiguration();
        config["initialize_after_remote_config"] = "TRUE";
        return config;
    }
};

TEST_F(RemoteWaitTest, ConsentChangesBeforeTheRemoteConfigurationStartOneRoutineAndOneProvider) {
    // Held before the start, so the remote configuration cannot arrive until the test loads it.
    remoteConfig->HoldFetches(true);
    FacadeEvents events;
    ZVSDK& sdk = Start();
    for (int n = 0; n < 3; ++n) {
        // Raised directly and not through SetConsent, so the listeners run each time even though
        // the status is the same. Each pass is another chance to start a second wait.
        Consent()->ConsentStatusChanged().Raise(ConsentType::Analytics, ConsentStatus::Granted);
        world.StepFrames(1);
    }
    // Five more seconds show that consent alone does not release the start.
    world.RunFor(5);
    EXPECT_FALSE(ZVSDK::InitializationComplete());
    remoteConfig->Load({{"BANNERS_ACTIVE", "true"}});
    world.StepFrames(2);
    EXPECT_TRUE(ZVSDK::InitializationComplete());
    EXPECT_EQ(sdk.waitRoutinesStarted(), 1);
    // A change after the start is complete must not bring up a second provider either, which the
    // event and child counts below confirm.
    Consent()->ConsentStatusChanged().Raise(ConsentType::Analytics, ConsentStatus::Granted);
    world.StepFrames(2);
    EXPECT_EQ(std::count(events.raised.begin(), events.raised.end(), "InitializationStart"), 1);
    int providers = 0;
    for (auto* child : sdk.transform().children())
        providers += child->gameObject().name() == "AppLovinProvider";
    EXPECT_EQ(providers, 1);
}

// A failed fetch lets the start go on just as a loaded one does. The hook is armed from the start
// and has to be off once the failure is handled.
TEST_F(RemoteWaitTest, AFailedFetchReleasesTheStartAndDisarmsTheTesterHook) {
    remoteConfig->HoldFetches(true);
    ZVSDK& sdk = Start();
    EXPECT_TRUE(sdk.testerHookArmed());
    world.RunFor(1);
    EXPECT_FALSE(ZVSDK::InitializationComplete());
    remoteConfig->Fail();
    world.StepFrames(2);
    EXPECT_TRUE(ZVSDK::InitializationComplete());
    EXPECT_FALSE(sdk.testerHookArmed());
}

using FacadeTest = AdsFixture;

// GetParameter takes the remote value unless it is missing or empty, then the local one, then an
// empty string. For "appId" that gives "remote.id", while "AppLovin_id" keeps "sdk-key".
TEST_F(FacadeTest, ParametersPreferANonEmptyRemoteValue) {
    Start();
    remoteConfig->Load({{"appId", "remote.id"}, {"AppLovin_id", ""}, {"only_remote", "r"}});
    world.StepFrames(1);
    EXPECT_EQ(ZVSDK::GetParameter("appId"), "remote.id");
    EXPECT_EQ(ZVSDK::GetParameter("AppLovin_id"), "sdk-key"); // empty remote value: the local one
    EXPECT_EQ(ZVSDK::GetParameter("only_remote"), "r");
    EXPECT_EQ(ZVSDK::GetParameter("nowhere"), "");
    EXPECT_EQ(ZVSDK::GetRemoteParameter("appId"), "remote.id");
    EXPECT_EQ(ZVSDK::GetLocalParameter("appId"), "com.test.app");
    // The app id comes from the local configuration even when a remote value exists.
    EXPECT_EQ(ZVSDK::GetAppId(), "com.test.app");
}

// Each mechanism report becomes its facade event, after its advert analytics.
TEST_F(FacadeTest, AdvertResultsBecomeFacadeEventsAfterTheirAnalytics) {
    StartWithProvider();
    FacadeEvents events;
    // Cleared after the start, so index 0 below is the first event of this show.
    analytics.Clear();

    ZVSDK::ShowRewarded("shop");
    // Waiting for the closing event lets the comparison below see the whole sequence, including
    // anything raised too early or twice.
    ASSERT_TRUE(world.RunUntil([&] { return !events.raised.empty() && events.raised.back() == "VideoSuccess"; }, 10));
    EXPECT_THAT(events.raised, ElementsAre("VideoDisplay", "VideoSuccess"));
    auto names = analytics.Names();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(analytics.Events()[0].name, "ad");
    EXPECT_EQ(analytics.Events()[0]["ad_type"], "rewarded");
    EXPECT_EQ(analytics.Events()[0]["ad_location"], "shop");
    EXPECT_EQ(analytics.Events()[1].name, "ad_video");
    EXPECT_EQ(analytics.Events()[1]["ad_location"], "shop");

    // Closed without reward: the cancel, then a fill report.
    ASSERT_TRUE(world.RunUntil([] { return ZVSDK::IsRewardedReady(""); }, 10));
    // The script is copied and one field changed, so the SDK's other behaviour stays as it was.
    auto script = mediation->script();
    script.grantReward = false;
    mediation->SetScript(script);
    events.raised.clear();
    analytics.Clear();
    ZVSDK::ShowRewarded("boost");
    ASSERT_TRUE(world.RunUntil([&] { return !events.raised.empty() && events.raised.back() == "VideoCancel"; }, 10));
    EXPECT_THAT(events.raised, ElementsAre("VideoDisplay", "VideoCancel"));
    auto after = analytics.Events();
    ASSERT_FALSE(after.empty());
    // Looked at from the end, because the analytics of the display come first and the fill report
    // has to be last.
    EXPECT_EQ(after.back().name, "ad_fill");
    EXPECT_EQ(after.back()["ad_type"], "rewarded");

    // Interstitial: "ad" for its placement, then display and close.
    ASSERT_TRUE(world.RunUntil([] { return ZVSDK::IsInterstitialReady(""); }, 10));
    events.raised.clear();
    analytics.Clear();
    ZVSDK::ShowInterstitial("deposit");
    ASSERT_TRUE(world.RunUntil([&] { return !events.raised.empty() && events.raised.back() == "InterstitialClose"; }, 10));
    EXPECT_THAT(events.raised, ElementsAre("InterstitialDisplay", "InterstitialClose"));
    ASSERT_FALSE(analytics.Events().empty());
    EXPECT_EQ(analytics.Events()[0].name, "ad");
    EXPECT_EQ(analytics.Events()[0]["ad_type"], "interstitial");
    EXPECT_EQ(analytics.Events()[0]["ad_location"], "deposit");
}

// The failure is not raised inside the show call but on the next frame, so a caller can finish its
// own work before its handlers run. Both failures come in the order of the calls.
TEST_F(FacadeTest, AShowWithNothingReadyFailsOneFrameLater) {
    Start();
    FacadeEvents events;
    ZVSDK::ShowRewarded("shop");
    ZVSDK::ShowInterstitial("deposit");
    EXPECT_TRUE(events.raised.empty());
    world.StepFrames(1);
    EXPECT_THAT(events.raised, ElementsAre("VideoFail", "InterstitialFail"));
}

// A ready advert takes the banner down first; after its result the banner comes back while wanted.
TEST_F(FacadeTest, AFullScreenAdvertHidesTheBannerAndPutsItBack) {
    StartWithProvider();
    ZVSDK::ShowBanner();
    ASSERT_TRUE(mediation->BannerVisible());
    ZVSDK::ShowRewarded("shop");
    EXPECT_FALSE(mediation->BannerVisible());
    // The wish to show a banner is kept apart from its visibility; this flag is what brings the
    // banner back after the advert.
    EXPECT_TRUE(BannerMechanism::Instance()->bannerShouldBeShowed);
    ZVSDK::ShowBanner(); // dropped while the advert is up
    EXPECT_FALSE(mediation->BannerVisible());
    bool success = false;
    ZVSDK::VideoSuccessEvent.Add([&] { success = true; });
    ASSERT_TRUE(world.RunUntil([&] { return success; }, 10));
    // No frame is stepped between the success and this check, so the banner has to be back by the
    // time the wait ends.
    EXPECT_TRUE(mediation->BannerVisible());

    // Hidden by the player during the next advert: it stays down.
    ASSERT_TRUE(world.RunUntil([] { return ZVSDK::IsRewardedReady(""); }, 10));
    // The handler added above is still attached and sets the same flag for the second advert.
    success = false;
    ZVSDK::ShowRewarded("shop");
    // Hiding during the advert withdraws the wish itself, so the end of the advert has nothing to
    // restore.
    ZVSDK::HideBanner();
    ASSERT_TRUE(world.RunUntil([&] { return success; }, 10));
    EXPECT_FALSE(mediation->BannerVisible());
}

TEST_F(FacadeTest, AfterDestructionEveryOperationIsNeutralAndNoFacadeIsMade) {
    StartWithProvider();
    Engine::Destroy(ZVSDK::instance->gameObject());
    // Lets the destruction complete before the flag and the instance are checked.
    world.StepFrames(1);
    ASSERT_TRUE(ZVSDK::wasDestroyed);
    FacadeEvents events;
    EXPECT_EQ(ZVSDK::Instance(), nullptr);
    // An explicit start does not revive a destroyed facade; the instance stays null.
    ZVSDK::StartZVSDK();
    EXPECT_EQ(ZVSDK::instance, nullptr);
    EXPECT_FALSE(ZVSDK::IsRewardedReady(""));
    EXPECT_FALSE(ZVSDK::IsInterstitialReady(""));
    EXPECT_FALSE(ZVSDK::IsRewardedShowed());
    ZVSDK::ShowRewarded("shop");
    ZVSDK::ShowInterstitial("deposit");
    ZVSDK::ShowBanner();
    EXPECT_EQ(ZVSDK::GetLocalParameter("appId"), "");
    EXPECT_EQ(ZVSDK::GetDeviceRegion(), "");
    // Unlike a show with nothing ready, these calls raise no failure event even a second later.
    world.RunFor(1);
    EXPECT_TRUE(events.raised.empty());
    EXPECT_EQ(Engine::GameObject::Find("ZVSDK"), nullptr);
}

// Pairs a stored value with whether the start must count as the first session.
class FirstSessionTest : public AdsFixture, public ::testing::WithParamInterface<std::pair<int, bool>> {};

// Stored -1 stands for no stored value.
TEST_P(FirstSessionTest, TheFirstSessionIsAStartWithoutAStoredZero) {
    auto [stored, first] = GetParam();
    // Written before the start, which overwrites the key with zero.
    if (stored >= 0) Engine::PlayerPrefs::SetInt("ZVSDK_FIRST_SESSION", stored);
    ZVSDK& sdk = Start();
    EXPECT_EQ(sdk.isFirstSession(), first);
    // The default of 7 tells a missing value from a stored zero, so this proves that the start
    // wrote the key.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("ZVSDK_FIRST_SESSION", 7), 0);
}

INSTANTIATE_TEST_SUITE_P(Stored, FirstSessionTest,
                         ::testing::Values(std::pair{-1, true}, std::pair{1, true}, std::pair{0, false}));

// The device reports a three-letter code and the facade returns the two-letter one: DEU gives DE,
// and lower-case fra gives FR. ATA and an unreadable country both give an empty string.
TEST_F(FacadeTest, TheDeviceRegionIsTheCountrysAlpha2Code) {
    Start();
    auto utils = natives.Find<Platform::Plugins::NativeUtilsPlugin>(Platform::Plugins::NativeUtilsPlugin::ClassPath);
    ASSERT_NE(utils, nullptr);
    struct Row {
        std::optional<std::string> country;
        std::string region;
    };
    for (const Row& row : std::vector<Row>{{"DEU", "DE"}, {"SCG", "CS"}, {"TAJ", "TJ"}, {"fra", "FR"}, {"ATA", ""},
                                           {std::nullopt, ""}}) {
        // The country changes without a restart, so the region has to be worked out on each call
        // and not kept from the first.
        utils->SetDevice({.isoCountry = row.country});
        EXPECT_EQ(ZVSDK::GetDeviceRegion(), row.region) << row.country.value_or("<unreadable>");
    }
}

// The event needs a pause to have come before. The first false follows no pause, the repeated true
// changes nothing, the next false raises the event once and the last false is ignored.
TEST_F(FacadeTest, BackFromBackgroundOnlyWhenAPauseEnds) {
    ZVSDK& sdk = Start();
    FacadeEvents events;
    sdk.OnApplicationPause(false);
    sdk.OnApplicationPause(true);
    sdk.OnApplicationPause(true);
    EXPECT_TRUE(events.raised.empty());
    sdk.OnApplicationPause(false);
    sdk.OnApplicationPause(false);
    EXPECT_THAT(events.raised, ElementsAre("BackFromBackground"));
}

TEST_F(FacadeTest, TheWifiSettingsScreenIsOpenedFromTheCurrentActivity) {
    Start();
    ZVSDK::ShowWifiSettings();
    auto activity = natives.Find<Platform::Plugins::CurrentActivityClass>(Platform::Plugins::CurrentActivityClass::ClassPath);
    ASSERT_NE(activity, nullptr);
    // ElementsAre also fixes the number of started actions at one.
    EXPECT_THAT(activity->StartedActions(), ElementsAre("android.settings.WIFI_SETTINGS"));
}

} // namespace
} // namespace AdsTests
