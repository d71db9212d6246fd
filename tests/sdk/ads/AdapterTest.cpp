/*
 * Drives the advertising adapter and the revenue tracker against a simulated mediation SDK, in
 * simulated time. The tests script the SDK or raise its callbacks by hand, then compare the
 * adapter's events, the journal of native calls and the analytics log. Two parameterized fixtures
 * extend the adapter's own, one for the reward decision and one for impressions, while the revenue
 * tests create a tracker by themselves. The time scale is global, so a test that sets it to 0 puts
 * it back to 1 at its end.
 */
#include "engine/core/Time.h"
#include "platform/plugins/DevicePlugins.h"
#include "sdk/ads/AdImpressionTracker.h"
#include "sdk/ads/AppLovinProvider.h"
#include "tests/sdk/ads/AdsFixture.h"

#include <gmock/gmock.h>

namespace AdsTests {
namespace {

using Platform::Vendors::AdError;
using Platform::Vendors::AdInfo;
using Platform::Vendors::SimulatedAdMediationSdk;
using Quarlo::VarozIrivez::AppLovinProvider;
using ::testing::ElementsAre;

class AdapterTest : public AdsFixture {
protected:
    // Usable only once the SDK instance exists and its provider is this adapter, so the tests call
    // it after starting.
    AppLovinProvider& Provider() { return *dynamic_cast<AppLovinProvider*>(ZVSDK::instance->adsProvider()); }

    // The consent and start calls the adapter made across the bridge and into the mediation SDK.
    std::vector<std::string> StartCalls() {
        // Both classes write to one journal, so the list keeps the order of calls between the
        // bridge and the SDK. Load requests are left out, and only the first argument is kept: a
        // call with "true" becomes "setHasUserConsent(true)", one without arguments stays a bare
        // name.
        std::vector<std::string> out;
        for (const auto& call : natives.journal().Entries()) {
            if (call.classPath == Platform::Plugins::AdSettingsClass::ClassPath && !call.method.empty())
                out.push_back("AdSettings." + call.method);
            if (call.classPath == SimulatedAdMediationSdk::ClassPath && call.method != "loadRewardedAd" &&
                call.method != "loadInterstitial")
                out.push_back(call.method + (call.args.empty() ? "" : "(" + call.args[0] + ")"));
        }
        return out;
    }
};

TEST_F(AdapterTest, InitializeAppliesConsentThenStartsTheSdk) {
    Start();
    EXPECT_THAT(StartCalls(), ElementsAre("AdSettings.setDataProcessingOptions", "setHasUserConsent(true)",
                                          "setDoNotSell(false)", "setUserId(simulated-attribution-id)",
                                          "setSdkKey(<set>)", "initializeSdk"));
    // Consent given after the start stays with the adapter.
    Provider().SetConsent(false);
    // Gives a forwarded change time to arrive before the SDK is asked; it must still hold the
    // consent from the start.
    world.RunFor(1);
    EXPECT_TRUE(mediation->HasUserConsent());
}

TEST_F(AdapterTest, WithoutPrivacyConsentTheBridgeIsNotCalled) {
    // Has to be set before the start, when consent is applied. The two flags then swap: user
    // consent turns false and do-not-sell turns true. The exact match also proves that no bridge
    // call was made.
    SetConsent(ConsentType::PrivacyPolicy, ConsentStatus::Denied);
    Start();
    EXPECT_THAT(StartCalls(), ElementsAre("setHasUserConsent(false)", "setDoNotSell(true)",
                                          "setUserId(simulated-attribution-id)", "setSdkKey(<set>)", "initializeSdk"));
}

TEST_F(AdapterTest, ABrokenBridgeIsLoggedAndTheConsentStillReachesTheSdk) {
    natives.Find<Platform::Plugins::AdSettingsClass>(Platform::Plugins::AdSettingsClass::ClassPath)->SetBroken(true);
    Start();
    auto calls = StartCalls();
    ASSERT_FALSE(calls.empty());
    // Only the last five entries are compared, so whatever the journal holds for the broken bridge
    // before them does not matter.
    EXPECT_THAT(std::vector<std::string>(calls.end() - 5, calls.end()),
                ElementsAre("setHasUserConsent(true)", "setDoNotSell(false)", "setUserId(simulated-attribution-id)",
                            "setSdkKey(<set>)", "initializeSdk"));
    EXPECT_TRUE(log.Contains("SetFacebookCCPA"));
    EXPECT_TRUE(world.RunUntil([] { return ZVSDK::IsRewardedReady(""); }, 10));
}

// Load failures wait 2^(n/2) s of real time before the next request, whatever the time scale.
TEST_F(AdapterTest, RewardedLoadFailuresBackOffAndASuccessResetsTheCount) {
    // This is a copy; the SDK sees a change only when it is handed back through SetScript.
    auto script = mediation->script();
    script.fill = false;
    mediation->SetScript(script);
    // With scaled time stopped, a retry timer that ran on it would never fire.
    Engine::Time::SetTimeScale(0);
    Start();
    std::vector<double> requests;
    Provider().GetVideoRequestEvent().Add([&] { requests.push_back(Engine::Time::realtimeSinceStartupAsDouble()); });
    ASSERT_TRUE(world.RunUntil([&] { return requests.size() == 4; }, 30));
    script.fill = true;
    mediation->SetScript(script);
    ASSERT_TRUE(world.RunUntil([] { return ZVSDK::IsRewardedReady(""); }, 30));
    const double load = script.loadSeconds;
    // Each gap is the load that fails plus the wait after it: 2^(1/2) = 1.414 s after the first
    // failure, 2^1 = 2 s after the second and 2^(3/2) = 2.828 s after the third. The figures hold
    // only if the first recorded request is the first of the run, so the listener is added right
    // after the start.
    EXPECT_NEAR(requests[1] - requests[0], load + 1.414, 0.05);
    EXPECT_NEAR(requests[2] - requests[1], load + 2, 0.05);
    EXPECT_NEAR(requests[3] - requests[2], load + 2.828, 0.05);
    EXPECT_EQ(Provider().retryAttempt, 0);
    Engine::Time::SetTimeScale(1);
}

TEST_F(AdapterTest, WithoutFillNothingIsEverReadyAndAShowFailsOneFrameLater) {
    auto script = mediation->script();
    script.fill = false;
    mediation->SetScript(script);
    Start();
    world.RunFor(20);
    EXPECT_FALSE(ZVSDK::IsRewardedReady(""));
    // The waits before the third request add up to 1.414 + 2 = 3.414 s, to which three loads are
    // added, so 20 s leaves ample room for three failures.
    EXPECT_GE(Provider().retryAttempt, 3);
    int fails = 0, successes = 0;
    ZVSDK::VideoFailEvent.Add([&] { ++fails; });
    ZVSDK::VideoSuccessEvent.Add([&] { ++successes; });
    ZVSDK::ShowRewarded("shop");
    // The failure is not raised inside the call, so a caller's code after ShowRewarded runs before
    // its handler does.
    EXPECT_EQ(fails, 0);
    world.StepFrames(1);
    EXPECT_EQ(fails, 1);
    // Time for a success that might still follow the failed show.
    world.RunFor(10);
    EXPECT_EQ(successes, 0);
}

TEST_F(AdapterTest, ManualCachingNeverLoadsAnInterstitial) {
    // The lambda is called on the spot and its result is what gets written. This must come before
    // the SDK starts.
    WriteLocalConfiguration([&] {
        auto c = LocalConfiguration();
        c["manual_interstitial_caching"] = "TRUE";
        return c;
    }());
    ZVSDK::StartZVSDK();
    world.RunFor(10);
    // A ready rewarded video shows that loading works, so the missing interstitial is due to the
    // switch.
    EXPECT_TRUE(ZVSDK::IsRewardedReady(""));
    EXPECT_FALSE(ZVSDK::IsInterstitialReady(""));
    auto methods = Journal(SimulatedAdMediationSdk::ClassPath);
    // Not being ready could also mean a load that failed; the journal shows that none was
    // requested.
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "loadInterstitial"), 0);
}

TEST_F(AdapterTest, AVideoShownBeforeTheSdkIsReadyFailsNextFrameWithThePreviousPlacement) {
    Start();
    std::vector<std::string> failed;
    Provider().VideoFailEvent().Add([&](std::string placement) { failed.push_back(placement); });
    Provider().ShowVideo("shop");
    EXPECT_TRUE(failed.empty());
    world.StepFrames(1);
    // The event carries the placement kept from before, not the "shop" just asked for, because the
    // refused show never stores it.
    EXPECT_THAT(failed, ElementsAre(""));
}

struct RewardCase {
    const char* name;
    // Seconds between the close of the video and the reward callback.
    double rewardAfterHidden; // negative: never
    bool success;
};

class RewardDecisionTest : public AdapterTest, public ::testing::WithParamInterface<RewardCase> {};

// The decision between success and cancel is taken 0.5 s of real time after the close.
TEST_P(RewardDecisionTest, TheRewardCountsWhenItArrivesWithinHalfASecondOfTheClose) {
    StartWithProvider();
    AppLovinProvider& provider = Provider();
    std::vector<std::string> results;
    provider.VideoSuccessEvent().Add([&] { results.push_back("success"); });
    provider.VideoCaneceledEvent().Add([&] { results.push_back("cancel"); });
    provider.ShowVideo("shop");
    auto script = mediation->script();
    const int loadsBefore = mediation->LoadsRequested();
    AdInfo info{"video-unit", "REWARDED", "net", "shop", 0.01};
    auto& rewarded = mediation->Rewarded;
    // Stops scaled time, so the half second can pass only on the real clock.
    Engine::Time::SetTimeScale(0);
    // Raised by hand, which fixes the moment of the close and lets the reward be placed exactly
    // relative to it.
    rewarded.OnAdHiddenEvent.Raise("video-unit", info);
    // The flag falls at the close itself, before success or cancel has been decided.
    EXPECT_FALSE(provider.IsVideoShowed());
    EXPECT_EQ(mediation->LoadsRequested(), loadsBefore + 1); // the next video loads at once
    const double c = GetParam().rewardAfterHidden;
    if (c >= 0) {
        world.RunFor(c);
        rewarded.OnAdReceivedRewardEvent.Raise("video-unit", info);
    }
    // Brings the early cases to 0.45 s after the close, just short of the decision: with the
    // reward at 0.3, another 0.15 s. With 0.6 the decision has already been taken, so the check
    // below lets that case through.
    world.RunFor(0.45 - std::max(0.0, c));
    EXPECT_TRUE(results.empty() || c >= 0.45);
    // Takes the early cases to 0.55 s, just past the decision. Matching a single element also
    // proves that there was one outcome only: a reward at 0.6 adds no success after the cancel.
    world.RunFor(0.1 + std::max(0.0, c - 0.45));
    EXPECT_THAT(results, ElementsAre(GetParam().success ? "success" : "cancel"));
    Engine::Time::SetTimeScale(1);
}

// The last argument names each case after its first field. GoogleTest needs these names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RewardDecisionTest,
                         ::testing::Values(RewardCase{"NoReward", -1, false}, RewardCase{"RewardAtTheClose", 0, true},
                                           RewardCase{"RewardWithinTheWait", 0.3, true},
                                           RewardCase{"RewardTooLate", 0.6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdapterTest, ADisplayFailureFailsWithThePlacementAndLoadsTheNext) {
    StartWithProvider();
    auto script = mediation->script();
    script.failNextDisplay = true;
    mediation->SetScript(script);
    std::vector<std::string> failed;
    Provider().VideoFailEvent().Add([&](std::string placement) { failed.push_back(placement); });
    Provider().ShowVideo("shop");
    // The video counts as shown from the call on, before the SDK has reported whether it could
    // display it.
    EXPECT_TRUE(Provider().IsVideoShowed());
    ASSERT_TRUE(world.RunUntil([&] { return !failed.empty(); }, 2));
    EXPECT_THAT(failed, ElementsAre("shop"));
    EXPECT_FALSE(Provider().IsVideoShowed());
    EXPECT_TRUE(world.RunUntil([] { return ZVSDK::IsRewardedReady(""); }, 5));
}

// The banner event comes before the adapter's own show, and the banner view is made once.
TEST_F(AdapterTest, TheBannerIsAnnouncedBeforeItsFirstCreationAndCreatedOnce) {
    StartWithProvider();
    std::vector<std::string> atEvent;
    // Notes the last SDK call made when the event is raised. On the first show it must not yet be
    // the creation; on the second it is still the hide, so the event comes before that show too.
    Provider().BannerShowEvent().Add([&] {
        auto methods = Journal(SimulatedAdMediationSdk::ClassPath);
        atEvent.push_back(methods.empty() ? "" : methods.back());
    });
    Provider().ShowBanner();
    Provider().HideBanner();
    Provider().ShowBanner();
    EXPECT_EQ(mediation->BannersCreated(), 1);
    ASSERT_EQ(atEvent.size(), 2u);
    EXPECT_NE(atEvent[0], "createBanner");
    EXPECT_EQ(atEvent[1], "hideBanner");
    EXPECT_TRUE(mediation->BannerVisible());
}

// ---- revenue ----

class RevenueTest : public AdsFixture {
protected:
    // A stored total has to be written before the tracker reads it. Without an argument the
    // preference stays as it is, so a second tracker carries on from the first one's total. Events
    // raised up to here are cleared, leaving those of the test.
    Quarlo::VarozIrivez::AdImpressionTracker& Tracker(const std::string& stored = "") {
        if (!stored.empty()) Engine::PlayerPrefs::SetString("ZV_LIFETIME_REVENUE", stored);
        auto& tracker = world.Create("tracker").AddComponent<Quarlo::VarozIrivez::AdImpressionTracker>();
        tracker.GetLifetimeRevenue();
        analytics.Clear();
        return tracker;
    }
};

TEST_F(RevenueTest, EveryThresholdStrictlyPassedIsReportedOnceInOrder) {
    auto& tracker = Tracker("0.45");
    // 0.45 + 0.06 = 0.51. The thresholds already below the stored 0.45 are reported as well,
    // because a new tracker tests from the lowest one.
    tracker.IncreaseLifetimeRevenue(0.06);
    EXPECT_THAT(analytics.Names(), ElementsAre("ad_revenue_over_0_1", "ad_revenue_over_0_2", "ad_revenue_over_0_3",
                                               "ad_revenue_over_0_4", "ad_revenue_over_0_5"));
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ZV_LIFETIME_REVENUE"), "0.51");
    analytics.Clear();
    tracker.IncreaseLifetimeRevenue(1.49); // exactly 2: passes 1 only
    EXPECT_THAT(analytics.Names(), ElementsAre("ad_revenue_over_1"));
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ZV_LIFETIME_REVENUE"), "2");
    // A new run tests from the lowest floor again; the once-only log keeps them from repeating.
    analytics.Clear();
    auto& next = Tracker();
    // Starts from the stored 2 and reaches 2.5, so the threshold of 2, only equalled before, is
    // now passed.
    next.IncreaseLifetimeRevenue(0.5);
    EXPECT_THAT(analytics.Names(), ElementsAre("ad_revenue_over_2"));
}

TEST_F(RevenueTest, BadStoredTotalsAndBadRevenuesNeverPoisonTheTotal) {
    // Text that is no number counts as a total of 0, and the next revenue overwrites it.
    auto& tracker = Tracker("lots");
    EXPECT_EQ(tracker.lifetimeRevenue, 0);
    tracker.IncreaseLifetimeRevenue(0.05);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ZV_LIFETIME_REVENUE"), "0.05");
    // One NaN added would make every later sum NaN, and an infinity could never be taken back.
    // Such values leave the total at 0.05 and are logged.
    for (double bad : {std::nan(""), -0.5, std::numeric_limits<double>::infinity()}) {
        tracker.IncreaseLifetimeRevenue(bad);
        EXPECT_EQ(tracker.lifetimeRevenue, 0.05);
    }
    EXPECT_TRUE(log.Contains("ignored an advert revenue"));
    // An impression without a revenue changes nothing either.
    tracker.IncreaseLifetimeRevenue(std::nullopt);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ZV_LIFETIME_REVENUE"), "0.05");
}

struct ImpressionCase {
    const char* name;
    // The value loaded for the remote switch; the field after it tells whether the revenue is
    // expected to join the total.
    const char* disableSwitch;
    bool added;
};

class ImpressionTest : public AdapterTest, public ::testing::WithParamInterface<ImpressionCase> {};

TEST_P(ImpressionTest, AnImpressionIsReportedWhateverTheSwitchAndAddedUnlessItIsExactlyTRUE) {
    StartWithProvider();
    remoteConfig->Load({{"ZVSDK_DISABLE_SENDING_IMPRESSION_DATA_IS", GetParam().disableSwitch}});
    world.StepFrames(1);
    auto& tracker = *Provider().impressionTracker;
    // Compared as a difference, so whatever total the start left does not matter.
    const double before = tracker.lifetimeRevenue;
    analytics.Clear();
    Provider().ImpressionSuccessEvent("banner-unit", AdInfo{"banner-unit", "BANNER", "NetA", "", 0.25});
    // The switch governs only this sum; both analytics events below are expected in all three
    // cases.
    EXPECT_EQ(tracker.lifetimeRevenue, GetParam().added ? before + 0.25 : before);
    auto events = analytics.Events();
    std::vector<std::string> impressions;
    for (const auto& e : events)
        if (e.name == "ad_impression" || e.name == "custom_ad_impression") impressions.push_back(e.name);
    EXPECT_THAT(impressions, ElementsAre("ad_impression", "custom_ad_impression"));
    const auto& first = *std::find_if(events.begin(), events.end(), [](auto& e) { return e.name == "ad_impression"; });
    std::vector<std::string> keys;
    // Collected in the order they are stored, so the match fixes the order of the parameters as
    // well as their names.
    for (const auto& [k, v] : first.parameters)
        keys.push_back(k);
    EXPECT_THAT(keys, ElementsAre("ad_platform", "ad_source", "ad_format", "ad_unit_name", "currency", "value"));
    EXPECT_EQ(first["ad_platform"], "AppLovinMAX");
    EXPECT_EQ(first["ad_source"], "NetA");
    EXPECT_EQ(first["ad_format"], "");
    EXPECT_EQ(first["ad_unit_name"], "banner-unit");
    EXPECT_EQ(first["currency"], "USD");
    EXPECT_EQ(first["value"], "0.25");
}

// The comparison is case-sensitive: "TRUE" keeps the 0.25 out of the total, while "true" still
// lets it in.
INSTANTIATE_TEST_SUITE_P(Switch, ImpressionTest,
                         ::testing::Values(ImpressionCase{"Absent", "", true}, ImpressionCase{"Exact", "TRUE", false},
                                           ImpressionCase{"LowerCase", "true", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace AdsTests
