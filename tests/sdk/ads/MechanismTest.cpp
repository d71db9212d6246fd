/*
 * Feeds remote configuration strings to the ad mechanisms and checks which adverts result. Loaded
 * strings become integer intervals, and these decide whether a turn belongs to a house advert or
 * to the provider. The provider side is observed through the simulated mediation SDK's journal and
 * through events, while the tests step the world by frames or run it for a stretch of time. The
 * SDK has to be started before a mechanism or the banner is used. The banner tests build on this
 * with a timed refresh that takes further turns by itself.
 */
#include "sdk/ads/AppLovinProvider.h"
#include "sdk/ads/InterstitialMechanism.h"
#include "sdk/ads/RewardedMechanism.h"
#include "tests/sdk/ads/AdsFixture.h"

#include <gmock/gmock.h>

namespace AdsTests {
namespace {

using Platform::Vendors::SimulatedAdMediationSdk;
using Quarlo::VarozIrivez::ReadHouseAdInterval;
using ::testing::ElementsAre;

TEST(HouseAdIntervalTest, EmptyKeepsTheIntervalAndAnythingButA32BitIntegerTurnsHouseAdvertsOff) {
    struct Row {
        const char* text;
        int32_t current;
        int32_t read;
    };
    // Empty text returns the current value, so 4 stays 4. Surrounding blanks and a plus sign are
    // accepted, so " +2 " reads as 2. Everything else that is not a whole 32-bit number gives -1,
    // including 2147483648, which is one above the largest int32_t.
    for (const Row& row : std::vector<Row>{{"", 4, 4}, {"", -1, -1}, {"3", -1, 3}, {" +2 ", 0, 2}, {"0", 5, 0},
                                           {"-1", 3, -1}, {"two", 3, -1}, {"1.5", 3, -1}, {"2147483648", 3, -1}})
        EXPECT_EQ(ReadHouseAdInterval(row.text, row.current), row.read) << '"' << row.text << '"';
}

using MechanismTest = AdsFixture;

TEST_F(MechanismTest, BothMechanismsReadTheirIntervalAtEveryRemoteLoad) {
    ZVSDK& sdk = Start();
    EXPECT_EQ(sdk.rewardedMechanism()->cpRewardedInterval, -1);
    remoteConfig->Load({{"YelkRewardedInterval", "3"}, {"YelkInterstitialInterval", "0"}});
    EXPECT_EQ(sdk.rewardedMechanism()->cpRewardedInterval, 3);
    EXPECT_EQ(sdk.interstitialMechanism()->cpInterstitialInterval, 0);
    // The rewarded key is absent from this second load, while "often" is present but unreadable.
    // The first leaves its interval alone and the second overwrites 0 with -1.
    remoteConfig->Load({{"YelkInterstitialInterval", "often"}, {"other", "1"}});
    EXPECT_EQ(sdk.rewardedMechanism()->cpRewardedInterval, 3); // absent: kept
    EXPECT_EQ(sdk.interstitialMechanism()->cpInterstitialInterval, -1);
}

// Without house adverts every turn goes to the provider, and the counter keeps rising.
TEST_F(MechanismTest, WithoutHouseAdvertsEveryShowGoesToTheProviderOrFails) {
    ZVSDK& sdk = StartWithProvider();
    remoteConfig->Load({{"YelkRewardedInterval", "2"}, {"YelkInterstitialInterval", "1"}});
    auto& rewarded = *sdk.rewardedMechanism();
    std::vector<std::string> failed;
    rewarded.VideoFailEvent.Add([&](std::string placement) { failed.push_back(placement); });
    for (int n = 1; n <= 2; ++n) {
        // A show needs a loaded advert, so each round first waits for readiness. The closing wait
        // on IsRewardedShowed lets the current advert finish before the next show.
        ASSERT_TRUE(world.RunUntil([] { return ZVSDK::IsRewardedReady(""); }, 10));
        rewarded.ShowRewarded("shop");
        EXPECT_EQ(rewarded.normalAdsCounter, n);
        ASSERT_TRUE(world.RunUntil([&] { return !rewarded.IsRewardedShowed(); }, 10));
    }
    EXPECT_TRUE(failed.empty());
    // Nothing loaded yet: the failure carries the placement of the call, one frame later.
    rewarded.ShowRewarded("boost");
    // The failure must not be raised inside ShowRewarded itself, so a caller's handler does not
    // run while the call is still on the stack.
    EXPECT_TRUE(failed.empty());
    world.StepFrames(1);
    EXPECT_THAT(failed, ElementsAre("boost"));

    auto& interstitial = *sdk.interstitialMechanism();
    ASSERT_TRUE(world.RunUntil([] { return ZVSDK::IsInterstitialReady(""); }, 10));
    interstitial.ShowInterstitial("deposit");
    EXPECT_EQ(interstitial.normalAdsCounter, 1);
}

TEST_F(MechanismTest, ASecondProviderIsIgnored) {
    ZVSDK& sdk = StartWithProvider();
    auto& other = world.Create("other").AddComponent<Quarlo::VarozIrivez::AppLovinProvider>();
    // The second provider is dropped without replacing the first and without its events being
    // forwarded: raising on it leaves displays at 0, raising on the accepted one makes it 1.
    sdk.rewardedMechanism()->AdsProvider(&other);
    EXPECT_EQ(sdk.rewardedMechanism()->adsProvider(), sdk.adsProvider());
    int displays = 0;
    ZVSDK::VideoDisplayEvent.Add([&] { ++displays; });
    other.VideoDisplayEvent().Raise("x");
    EXPECT_EQ(displays, 0);
    sdk.adsProvider()->VideoDisplayEvent().Raise("x");
    EXPECT_EQ(displays, 1);
}

// ---- banner ----

class BannerTest : public AdsFixture {
protected:
    // Counts the showBanner calls in the SDK's journal. A house turn adds nothing here, which is
    // how the tests tell the two kinds of turn apart.
    int ProviderShows() {
        auto methods = Journal(SimulatedAdMediationSdk::ClassPath);
        return static_cast<int>(std::count(methods.begin(), methods.end(), "showBanner"));
    }
    BannerMechanism& Banner() { return *BannerMechanism::Instance(); }
};

TEST_F(BannerTest, AShowBeforeTheProviderStartIsIgnoredWithoutTouchingTheIntent) {
    SetConsent(ConsentType::Analytics, ConsentStatus::Unknown);
    // The script must be in place before Start. A reply an hour away leaves the consent question
    // open, so the provider has not started when ShowBanner is called.
    natives.Find<Platform::Plugins::FakePlugin>("com.quarlo.privacy.PrivacyPopup")->SetScript({.replyDelay = std::chrono::hours(1)});
    Start();
    ZVSDK::ShowBanner();
    EXPECT_FALSE(Banner().bannerShouldBeShowed);
    EXPECT_FALSE(Banner().bannerOnScreen);
}

// One remote configuration with the refresh time and interval expected from it. The name becomes
// the test's suffix, so it must be unique and made of characters valid in a test name.
struct RefreshCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> remote;
    float refresh;
    int interval;
    bool warned;
};

class BannerRefreshTest : public BannerTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(BannerRefreshTest, TheRefreshTimeAndIntervalComeFromTheRemoteConfiguration) {
    StartWithProvider();
    // An empty list means that no load happens at all, which is a different case from loading an
    // empty configuration.
    if (!GetParam().remote.empty()) remoteConfig->Load(GetParam().remote);
    ZVSDK::ShowBanner();
    EXPECT_FLOAT_EQ(Banner().refreshTimer, GetParam().refresh);
    EXPECT_EQ(Banner().interval, GetParam().interval);
    EXPECT_EQ(log.Contains("yelk banner"), GetParam().warned);
}

// Refresh times of 0 and -4 fall back to 20 without a warning, while the unreadable "soon" falls
// back with one. An unreadable banner interval gives 0, not the -1 that ReadHouseAdInterval
// returns for such text.
INSTANTIATE_TEST_SUITE_P(
    Values, BannerRefreshTest,
    ::testing::Values(RefreshCase{"NotLoaded", {}, 20, 0, false},
                      RefreshCase{"Zero", {{"BannerRefreshTime", "0"}}, 20, 0, false},
                      RefreshCase{"Negative", {{"BannerRefreshTime", "-4"}}, 20, 0, false},
                      RefreshCase{"Decimal", {{"BannerRefreshTime", "15.5"}, {"YelkBannerInterval", "2"}}, 15.5f, 2, false},
                      RefreshCase{"Bad", {{"BannerRefreshTime", "soon"}, {"YelkBannerInterval", "often"}}, 20, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BannerTest, WithIntervalZeroTheBannerIsNeverRefreshed) {
    StartWithProvider();
    ZVSDK::ShowBanner();
    // 45 is more than two default refresh times of 20, so a refreshing banner would have reached
    // three provider shows by now.
    world.RunFor(45);
    EXPECT_EQ(ProviderShows(), 1);
    EXPECT_TRUE(Banner().bannerOnScreen);
}

// Interval 3: the run's first banner is a house turn, then two provider turns, counting refreshes.
TEST_F(BannerTest, EveryIntervalthBannerIsAHouseTurnAndTheSlotRefreshes) {
    StartWithProvider();
    remoteConfig->Load({{"YelkBannerInterval", "3"}, {"BannerRefreshTime", "5"}});
    ZVSDK::ShowBanner();
    std::vector<std::pair<int, bool>> turns{{ProviderShows(), Banner().yelkOnScreen}};
    for (int n = 0; n < 3; ++n) {
        // Each step passes one refresh of 5. The extra 0.1 adds up to 0.3 over three steps, too
        // little to let in a further refresh.
        world.RunFor(5.1);
        turns.emplace_back(ProviderShows(), Banner().yelkOnScreen);
    }
    // Turns 0 and 3 are house turns, so the provider's count stands still on them: 0, 1, 2, 2. The
    // counter ends at 4, one for the first show and three for the refreshes, and does not restart
    // at the interval.
    EXPECT_THAT(turns, ElementsAre(std::pair{0, true}, std::pair{1, false}, std::pair{2, false}, std::pair{2, true}));
    EXPECT_EQ(Banner().count, 4);
    EXPECT_TRUE(Banner().bannerShouldBeShowed);
}

TEST_F(BannerTest, ANegativeIntervalRefreshesTheProviderBannerOnly) {
    StartWithProvider();
    remoteConfig->Load({{"YelkBannerInterval", "-1"}, {"BannerRefreshTime", "5"}});
    ZVSDK::ShowBanner();
    world.RunFor(10.2);
    // The first show plus the refreshes at 5 and 10.
    EXPECT_EQ(ProviderShows(), 3);
    EXPECT_FALSE(Banner().yelkOnScreen);
}

} // namespace
} // namespace AdsTests
