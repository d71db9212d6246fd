/*
 * Plays one rewarded advert in the bank scene, once with a network that fills requests and once
 * with one that does not. The constructor clears static state and installs the simulated mediation
 * before SetUp writes the configuration, serves the remote defaults and loads the scene. The test
 * then waits for the facade, shows an advert and follows the outcome events, the time scale and
 * the game state. Both runs share the steps up to the 20 second mark and part at the check of the
 * fill parameter.
 */
#include "engine/content/ContentLoader.h"
#include "engine/core/Time.h"
#include "engine/io/FileSystem.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/Bootstrap.h"
#include "framework/ui/UIManager.h"
#include "platform/vendors/Vendors.h"
#include "sdk/ads/AppLovinProvider.h"
#include "sdk/ads/ZVSDK.h"
#include "tests/testkit/ServiceCoreFixture.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace {

using Quarlo::VarozIrivez::ZVSDK;
using Tavrin::EGamestate;

// The bank scene with the shipped local advertising configuration and remote defaults, from a fresh
// data directory, over the simulated vendor SDKs as the program sets them up.
class AdvertisingScenarioTest : public Testkit::ServiceCoreFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The resets come first because these classes keep static state that would carry over from the
    // test before. The mediation is placed after Sdks is reset, otherwise the reset would drop it,
    // and the script must hold the fill parameter before it is passed in.
    AdvertisingScenarioTest() {
        ZVSDK::ResetForTests();
        Tavrin::Bootstrap::ResetForTests();
        Tavrin::UIManager::ResetForTests();
        Platform::Vendors::Sdks::ResetForTests();
        Platform::Vendors::AdMediationScript script;
        script.fill = GetParam();
        mediation = &Platform::Vendors::Sdks::Emplace<Platform::Vendors::SimulatedAdMediationSdk>(script);
    }
    ~AdvertisingScenarioTest() override {
        Platform::Vendors::Sdks::ResetForTests();
        Tavrin::Bootstrap::ResetForTests();
    }

    // A failed ASSERT leaves this method before the base SetUp runs; gtest then skips the test
    // body.
    void SetUp() override {
        Engine::FileSystem::EnsureDirectory(root / "content/resources/Android");
        auto local = Engine::FileSystem::ReadFile(shippedContent / "resources/Android/AndroidConfiguration");
        ASSERT_TRUE(local);
        ASSERT_TRUE(Engine::FileSystem::WriteFileAtomic(root / "content/resources/Android/AndroidConfiguration", *local));
        auto defaults = Engine::FileSystem::ReadFile(shippedContent / "resources/Android/remote-config-default.json");
        ASSERT_TRUE(defaults);
        Testkit::ScriptedRemoteConfig::Pairs pairs;
        const auto json = nlohmann::json::parse(*defaults);
        // The values are read as JSON strings: a number or a boolean in the defaults file would
        // make get throw and fail the test.
        for (const auto& [k, v] : json.items())
            pairs.emplace_back(k, v.get<std::string>());
        remoteConfig->Serve(pairs);
        // Runs after the configuration file is written and the remote pairs are served, so
        // whatever the base starts finds both in place.
        ServiceCoreFixture::SetUp();
        Engine::ContentLoader::Of(world.world()).Configure(world.registry(), shippedContent);
        Engine::ContentLoader::Of(world.world()).LoadScene("Bank");
        world.StepFrames(1);
    }

    Platform::Vendors::SimulatedAdMediationSdk* mediation = nullptr;
};

// With fill the advert must hold the game for about 5.5 s and then report success; without it the
// request must report one failure on the next frame and leave nothing behind.
TEST_P(AdvertisingScenarioTest, ARewardedAdvertPausesTheBankAndIsGrantedAfterItCloses) {
    const bool fill = GetParam();
    ASSERT_TRUE(world.RunUntil([] { return ZVSDK::InitializationComplete(); }, 15));
    // Skipped without fill, where no advert becomes ready and the wait would run out.
    if (fill) ASSERT_TRUE(world.RunUntil([] { return ZVSDK::IsRewardedReady(""); }, 15));
    // Brings both runs to the same 20 s on the real-time clock: if the waits ended at 6 s, this
    // runs 14 more. Without fill this is also the time in which the retries counted below pile up.
    world.RunFor(20 - Engine::Time::realtimeSinceStartupAsDouble());
    ASSERT_EQ(Tavrin::Bootstrap::GetCurrentGamestate(), EGamestate::Gameplay);

    std::vector<std::pair<std::string, double>> results;
    // One listener per outcome, so an unexpected fail or cancel is recorded too. The name is
    // copied into the lambda, which outlives the loop step.
    for (auto [event, name] : {std::pair{&ZVSDK::VideoSuccessEvent, "success"}, std::pair{&ZVSDK::VideoFailEvent, "fail"},
                               std::pair{&ZVSDK::VideoCancelEvent, "cancel"}})
        event->Add([&results, n = std::string(name)] {
            results.emplace_back(n, Engine::Time::realtimeSinceStartupAsDouble());
        });

    if (!fill) {
        EXPECT_FALSE(ZVSDK::IsRewardedReady(""));
        auto* provider = dynamic_cast<Quarlo::VarozIrivez::AppLovinProvider*>(ZVSDK::instance->adsProvider());
        ASSERT_NE(provider, nullptr);
        EXPECT_GE(provider->retryAttempt, 3); // the waits grow with every failure
        ZVSDK::ShowRewarded("scenario");
        // The failure is not raised inside ShowRewarded but by the following frame, so a caller
        // never gets the event in the middle of its own call.
        EXPECT_TRUE(results.empty());
        world.StepFrames(1);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].first, "fail");
        // Ten more seconds show that the single request is not answered twice.
        world.RunFor(10);
        EXPECT_EQ(results.size(), 1u);
        return;
    }

    const double shown = Engine::Time::realtimeSinceStartupAsDouble();
    ZVSDK::ShowRewarded("scenario");
    world.StepFrames(2);
    // Nine checks half a second apart cover the first 4 s or so of the advert and leave the clock
    // near 4.5 s, short of the close at 5.5 s. RunFor has to count unscaled time here, since the
    // game clock stands at 0.
    for (int n = 0; n < 9; ++n) {
        EXPECT_EQ(Engine::Time::timeScale(), 0.f);
        EXPECT_EQ(Tavrin::Bootstrap::GetCurrentGamestate(), EGamestate::Pause);
        world.RunFor(0.5);
    }
    ASSERT_TRUE(world.RunUntil([&] { return !results.empty(); }, 3));
    EXPECT_EQ(results[0].first, "success");
    // Measured from just before ShowRewarded to the moment the listener ran, so the frame on which
    // the wait above ended does not matter.
    EXPECT_NEAR(results[0].second - shown, 5.5, 0.1);
    EXPECT_EQ(Engine::Time::timeScale(), 1.f);
    EXPECT_EQ(Tavrin::Bootstrap::GetCurrentGamestate(), EGamestate::Gameplay);
    auto names = analytics.Names();
    for (const char* expected : {"game_first_launch", "no_tablet", "ad_fill", "ad", "ad_video", "ad_impression",
                                 "custom_ad_impression"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ZVSDK_ad_source"), "organic");
}

INSTANTIATE_TEST_SUITE_P(Fill, AdvertisingScenarioTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "FullFill" : "NoFill"; });

} // namespace
