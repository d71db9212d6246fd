/*
 * Prepares a fresh advertising layer for a test and offers shortcuts to drive it. The constructor
 * resets the facade and installs three simulated vendor SDKs, SetUp writes the local configuration
 * to disk and then starts the service core, and Start launches the facade and steps one frame. A
 * test scripts the SDKs through the fixture's pointers and reads native calls back from the
 * journal. Subclasses change the configuration by overriding LocalConfiguration.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/io/FileSystem.h"
#include "engine/store/PlayerPrefs.h"
#include "platform/native/NativeRegistry.h"
#include "platform/plugins/DevicePlugins.h"
#include "platform/vendors/Vendors.h"
#include "sdk/ads/BannerMechanism.h"
#include "sdk/ads/ZVSDK.h"
#include "sdk/core/locator/Core.h"
#include "sdk/services/firebase/IFirebaseService.h"
#include "sdk/services/privacy/IConsentService.h"
#include "tests/testkit/ServiceCoreFixture.h"

#include <map>
#include <string>
#include <vector>

namespace AdsTests {

using Quarlo::VarozIrivez::ZVSDK;
using Velmora::Privacy::ConsentStatus;
using Velmora::Privacy::ConsentType;

// The service core with the advertising layer over scripted vendor SDKs, a local configuration of
// the test's own (LocalConfiguration) and the facade not yet started.
class AdsFixture : public Testkit::ServiceCoreFixture {
protected:
    using Config = std::map<std::string, std::string>;

    AdsFixture() {
        ZVSDK::ResetForTests();
        Platform::Vendors::Sdks::ResetForTests();
        mediation = &Platform::Vendors::Sdks::Emplace<Platform::Vendors::SimulatedAdMediationSdk>();
        attribution = &Platform::Vendors::Sdks::Emplace<Platform::Vendors::SimulatedAttributionSdk>();
        social = &Platform::Vendors::Sdks::Emplace<Platform::Vendors::SimulatedSocialSdk>();
    }
    ~AdsFixture() override {
        // The SDKs' threads end before the objects that listen to them.
        Platform::Vendors::Sdks::ResetForTests();
    }

    // LocalConfiguration is called here and not in the constructor, so that overrides are reached
    // and can use the test parameter and the subclass's own members. The file is written first, so
    // it is in place when the core starts.
    void SetUp() override {
        WriteLocalConfiguration(LocalConfiguration());
        ServiceCoreFixture::SetUp();
    }

    virtual Config LocalConfiguration() const {
        return {{"initialize_after_remote_config", "FALSE"},
                {"wait_for_deeplink", "FALSE"},
                {"AppsFlyer_appId", "com.test.app"},
                {"AppsFlyer_devKey", "dev-key"},
                {"AppLovin_id", "sdk-key"},
                {"applovin_video_id", "video-unit"},
                {"applovin_interstitial_id", "inter-unit"},
                {"applovin_banner_id", "banner-unit"},
                {"appId", "com.test.app"}};
    }

    // Keys and values go in verbatim, so they have to be free of XML markup characters. The return
    // type is void because ASSERT_TRUE needs it.
    void WriteLocalConfiguration(const Config& config) {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
        for (const auto& [k, v] : config)
            text += "<key>" + k + "</key><string>" + v + "</string>\n";
        text += "</dict>\n</plist>\n";
        Engine::FileSystem::EnsureDirectory(root / "content/resources/Android");
        ASSERT_TRUE(Engine::FileSystem::WriteFileAtomic(root / "content/resources/Android/AndroidConfiguration", text));
    }

    std::shared_ptr<Velmora::Privacy::IConsentService> Consent() {
        return Velmora::Core::GetService<Velmora::Privacy::IConsentService>();
    }
    void SetConsent(ConsentType type, ConsentStatus status) { Consent()->SetConsentStatus(type, status); }

    // Needs a facade that has not been destroyed: after destruction the instance stays null and
    // must not be dereferenced.
    ZVSDK& Start() {
        ZVSDK::StartZVSDK();
        world.StepFrames(1);
        return *ZVSDK::instance;
    }

    // Starts the facade and runs until its provider has an advert loaded.
    ZVSDK& StartWithProvider() {
        ZVSDK& sdk = Start();
        // EXPECT, because ASSERT cannot be used in a function that returns a value; the facade is
        // returned even when the 10 seconds run out.
        EXPECT_TRUE(world.RunUntil([] { return ZVSDK::IsRewardedReady(""); }, 10));
        return sdk;
    }

    std::vector<std::string> Journal(const char* classPath) { return natives.journal().Methods(classPath); }

    // These three pointers are borrowed from Sdks and must not be used after ResetForTests.
    Platform::Vendors::SimulatedAdMediationSdk* mediation = nullptr;
    Platform::Vendors::SimulatedAttributionSdk* attribution = nullptr;
    Platform::Vendors::SimulatedSocialSdk* social = nullptr;
};

} // namespace AdsTests
