/*
 * Checks what attribution answers and advert reports turn into: user properties, analytics events
 * and the stored network. Conversion data is either handed straight to the provider's callback or
 * delivered by the simulated SDK on a scripted delay, and a counter records how often the provider
 * announces an answer. The tracker tests take the tracker from a started facade and point its
 * connectivity probe at a loopback server, so a reported failure can be tied to the probe's
 * result.
 */
#include "engine/core/Time.h"
#include "platform/plugins/AnalyticsPlugin.h"
#include "platform/plugins/DevicePlugins.h"
#include "sdk/ads/AnalyticsTracker.h"
#include "sdk/ads/AppsFlyerProvider.h"
#include "tests/sdk/ads/AdsFixture.h"
#include "tests/testkit/LoopbackServer.h"

#include <gmock/gmock.h>

namespace AdsTests {
namespace {

using Quarlo::VarozIrivez::AdType;
using Quarlo::VarozIrivez::AppsFlyerProvider;
using ::testing::ElementsAre;

class AttributionTest : public AdsFixture {
protected:
    // "name=value" of every user property set since the start of the test.
    std::vector<std::string> UserProperties() {
        std::vector<std::string> out;
        for (const auto& call : natives.journal().Entries(Platform::Plugins::AnalyticsPlugin::ClassPath))
            if (call.method == "setUserProperty" && call.args.size() == 2)
                out.push_back(Unquote(call.args[0]) + "=" + Unquote(call.args[1]));
        return out;
    }
    // Journal arguments are rendered as Java literals, so a string arrives as "adnet" with its
    // quotes. One outer pair is removed and escapes inside are left as they are; the size check
    // keeps a lone quote from matching as both ends.
    static std::string Unquote(std::string text) {
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
        return text;
    }
    // Makes a new provider on each call and counts its answers through the pointer, so the counter
    // has to outlive the provider's last answer.
    AppsFlyerProvider& Provider(int* answers) {
        auto& provider = world.Create("AppsFlyerProvider").AddComponent<AppsFlyerProvider>();
        provider.ReceivedConversionData.Add([answers] { ++*answers; });
        return provider;
    }
};

// One conversion text with the user properties it must set, in order, and the network it must
// leave in the preferences.
struct ConversionCase {
    const char* name;
    const char* data;
    std::vector<std::string> properties;
    const char* stored; // "" for nothing stored
};

class ConversionTest : public AttributionTest, public ::testing::WithParamInterface<ConversionCase> {};

// The callback is called without Initialize, so no SDK answer or timeout can add to the count of
// one.
TEST_P(ConversionTest, ConversionDataSetsTheNetworkAndCampaign) {
    int answers = 0;
    auto& provider = Provider(&answers);
    provider.onConversionDataSuccess(GetParam().data);
    EXPECT_THAT(UserProperties(), ::testing::ElementsAreArray(GetParam().properties));
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ZVSDK_ad_source", ""), GetParam().stored);
    EXPECT_TRUE(provider.HasConversionData());
    EXPECT_EQ(answers, 1);
}

// An organic status wins over a media source in the data, and a paid one without a source is also
// stored as organic. With no status the campaign is still reported but no network is set or
// stored. Text that does not parse sets nothing, yet counts as an answer.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConversionTest,
    ::testing::Values(
        ConversionCase{"Paid", R"({"af_status":"Non-organic","media_source":"adnet","campaign":"spring"})",
                       {"ad_network=adnet", "campaign=spring"}, "adnet"},
        ConversionCase{"PaidWithoutSource", R"({"af_status":"Non-organic"})", {"ad_network=organic"}, "organic"},
        ConversionCase{"Organic", R"({"af_status":"Organic","media_source":"adnet"})", {"ad_network=organic"}, "organic"},
        ConversionCase{"NoStatus", R"({"campaign":"spring"})", {"campaign=spring"}, ""},
        ConversionCase{"Malformed", R"({"af_status":)", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AttributionTest, MalformedDataIsAWarningAndStillTheAnswer) {
    int answers = 0;
    Provider(&answers).onConversionDataSuccess("not json");
    EXPECT_TRUE(log.Contains("AppsFlyerProvider :: onConversionDataSuccess :: "));
    EXPECT_EQ(answers, 1);
}

// No answer in 10 s of real time is a failure; an answer after it is processed again.
TEST_F(AttributionTest, TheTimeoutAnswersAtTenSecondsAndALateAnswerCountsAgain) {
    attribution->SetScript({.answerSeconds = 12,
                            .conversionData = R"({"af_status":"Non-organic","media_source":"adnet"})"});
    // With game time stopped, the timeout can only fire if it counts real time.
    Engine::Time::SetTimeScale(0);
    int answers = 0;
    auto& provider = Provider(&answers);
    provider.Initialize("com.test.app", "dev-key");
    // The checks sit around the limit: nothing at 9.9 s, the timeout's "unknown" by 10.1 s, and
    // the scripted answer of 12 s by 12.1 s, which replaces the network.
    world.RunFor(9.9);
    EXPECT_EQ(answers, 0);
    world.RunFor(0.2);
    EXPECT_EQ(answers, 1);
    EXPECT_THAT(UserProperties(), ElementsAre("ad_network=unknown"));
    world.RunFor(2);
    EXPECT_EQ(answers, 2);
    EXPECT_THAT(UserProperties(), ElementsAre("ad_network=unknown", "ad_network=adnet"));
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ZVSDK_ad_source"), "adnet");
    Engine::Time::SetTimeScale(1);
}

TEST_F(AttributionTest, TheCustomerUserIdIsTheAnalyticsInstanceIdWhenKnown) {
    auto analyticsService = Velmora::Core::GetService<Velmora::Firebase::IFirebaseService>();
    // An empty instance id leaves the customer id empty. The second provider, initialized after
    // the id is known, passes it on.
    analyticsService->SetAppInstanceId("");
    int answers = 0;
    Provider(&answers).Initialize("com.test.app", "dev-key");
    EXPECT_EQ(attribution->CustomerUserId(), "");
    analyticsService->SetAppInstanceId("instance-42");
    Provider(&answers).Initialize("com.test.app", "dev-key");
    EXPECT_EQ(attribution->CustomerUserId(), "instance-42");
}

// Without the analytics service (no service core) the answers set no user property but the network
// is still stored and the answer still counts.
TEST(AttributionWithoutAnalytics, TheNetworkIsStoredAndTheAnswerCounts) {
    // A bare world without the service core, which is what makes the locator return null in the
    // check below.
    Testkit::TestWorld world;
    Platform::Vendors::Sdks::ResetForTests();
    Platform::Vendors::Sdks::Emplace<Platform::Vendors::SimulatedAttributionSdk>();
    ASSERT_EQ(Velmora::Core::GetService<Velmora::Firebase::IFirebaseService>(), nullptr);
    int answers = 0;
    auto& provider = world.Create("AppsFlyerProvider").AddComponent<AppsFlyerProvider>();
    provider.ReceivedConversionData.Add([&answers] { ++answers; });
    provider.onConversionDataSuccess(R"({"af_status":"Non-organic","media_source":"adnet","campaign":"spring"})");
    // The failure brings the count to two and leaves the network stored by the success untouched.
    provider.onConversionDataFail("timeout");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ZVSDK_ad_source", ""), "adnet");
    EXPECT_EQ(answers, 2);
    Platform::Vendors::Sdks::ResetForTests();
}

// ---- advert analytics ----

class TrackerTest : public AdsFixture {
protected:
    // Adds to the base configuration, so the facade starts as in the other tests but probes the
    // loopback server.
    Config LocalConfiguration() const override {
        Config config = AdsFixture::LocalConfiguration();
        config["connectivity_probe_url"] = probeUrl;
        config["connectivity_probe_timeout"] = "2";
        return config;
    }
    // Starts the facade, so scripts, server answers and screen metrics are set before it is
    // called.
    Quarlo::VarozIrivez::AnalyticsTracker& Tracker() { return *Start().analyticsTracker(); }

    // Declared before probeUrl, because members are initialized in declaration order and the URL
    // is taken from the running server.
    Testkit::LoopbackServer server;
    std::string probeUrl = server.url("/probe");
};

TEST_F(TrackerTest, DisplaysAndFillsAreReportedAndBannersSendNothing) {
    auto& tracker = Tracker();
    analytics.Clear();
    tracker.TrackDisplay(AdType::rewarded, "shop");
    tracker.TrackDisplay(AdType::interstitial, "deposit");
    tracker.TrackDisplay(AdType::banner, "");
    tracker.TrackFill(AdType::rewarded);
    tracker.TrackFill(AdType::banner);
    tracker.TrackAdFail(AdType::banner, "");
    // Gives a probe time to start, so that the request count of zero below shows that the failed
    // banner triggered none.
    world.StepFrames(2);
    auto events = analytics.Events();
    // The rewarded display gives two events, "ad" and "ad_video"; the interstitial display and the
    // rewarded fill give one each. The three banner calls add nothing.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].name, "ad");
    EXPECT_EQ(events[0]["ad_type"], "rewarded");
    EXPECT_EQ(events[1].name, "ad_video");
    EXPECT_EQ(events[1]["ad_location"], "shop");
    EXPECT_EQ(events[2]["ad_type"], "interstitial");
    EXPECT_EQ(events[2]["ad_location"], "deposit");
    EXPECT_EQ(events[3].name, "ad_fill");
    EXPECT_EQ(server.requestCount(), 0u);
}

struct ProbeCase {
    const char* name;
    int status; // 0: the connection is refused
    bool sent;
};

class ProbeTest : public TrackerTest, public ::testing::WithParamInterface<ProbeCase> {
protected:
    Config LocalConfiguration() const override {
        Config config = TrackerTest::LocalConfiguration();
        // Port 1 on the loopback address stands for a host that refuses the connection.
        if (GetParam().status == 0) config["connectivity_probe_url"] = "http://127.0.0.1:1/probe";
        return config;
    }
};

// The tracker asks the probe first and sends "ad_fail" only on a good answer; otherwise it logs
// that there is no connection. The wait ends on either outcome, so both kinds of case finish
// without running to the limit.
TEST_P(ProbeTest, AFailureIsReportedOnlyWhenTheProbeGetsThrough) {
    if (GetParam().status) server.ServeBody("/probe", GetParam().status, "ok");
    auto& tracker = Tracker();
    analytics.Clear();
    tracker.TrackAdFail(AdType::rewarded, "shop");
    EXPECT_EQ(server.requestCount(), 0u); // the probe waits for the end of the frame
    auto failures = [&] {
        std::vector<Testkit::AnalyticsCapture::Event> out;
        for (auto& e : analytics.Events())
            if (e.name == "ad_fail") out.push_back(e);
        return out;
    };
    // The probe runs on the wall clock; the world's clock may run far ahead meanwhile.
    ASSERT_TRUE(world.RunUntil([&] { return !failures().empty() || log.Contains("No internet connection"); }, 600));
    auto events = failures();
    if (GetParam().sent) {
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["ad_type"], "rewarded");
        EXPECT_EQ(events[0]["ad_location"], "shop");
    } else {
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(log.Contains("No internet connection"));
    }
}

// Reaching the server is not enough: status 500 is treated like a refused connection.
INSTANTIATE_TEST_SUITE_P(Answers, ProbeTest,
                         ::testing::Values(ProbeCase{"Ok", 200, true}, ProbeCase{"ServerError", 500, false},
                                           ProbeCase{"Refused", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TabletCase {
    const char* name;
    std::optional<Platform::Plugins::CurrentActivityClass::Metrics> metrics;
    bool noTablet;
};

class TabletTest : public TrackerTest, public ::testing::WithParamInterface<TabletCase> {};

TEST_P(TabletTest, APhoneUnderSevenInchesIsReportedOnceAcrossRuns) {
    natives.Find<Platform::Plugins::CurrentActivityClass>(Platform::Plugins::CurrentActivityClass::ClassPath)
        ->SetMetrics(GetParam().metrics);
    auto& tracker = Tracker();
    tracker.TrackNoTablet();
    tracker.TrackNoTablet();
    // The capture is not cleared after the start, so a report sent while the facade was starting
    // would count as well.
    auto names = analytics.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "no_tablet"), GetParam().noTablet ? 1 : 0);
}

// Width 600 px at 100 dpi is 6 in; the height makes up the diagonal.
INSTANTIATE_TEST_SUITE_P(
    Screens, TabletTest,
    ::testing::Values(TabletCase{"SixPointNineInches", {{600, 341, 100, 100}}, true},
                      TabletCase{"SevenInches", {{420, 560, 100, 100}}, false},
                      TabletCase{"Unreadable", std::nullopt, true},
                      TabletCase{"ZeroDpi", {{420, 560, 0, 100}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace AdsTests
