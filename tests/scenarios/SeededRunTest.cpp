#include "engine/store/PlayerPrefs.h"
#include "sdk/services/privacy/ConsentType.h"
#include "tests/testkit/ServiceCoreFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Velmora::Privacy::ConsentType;

// What the first second of a headless run stores, frame by frame: the privacy popup's answer and the
// platform's advertising-identifier flag, which come from the plug-ins after their delays.
std::vector<std::string> ConsentStoredByFrame() {
    Testkit::ServiceCore run;
    run.grantConsent = false;
    run.settleSeconds = 0;
    EXPECT_TRUE(run.Start());
    std::vector<std::string> stored;
    std::vector<std::string> seen(5);
    const ConsentType types[] = {ConsentType::PrivacyPolicy, ConsentType::Analytics, ConsentType::Profiling,
                                 ConsentType::Over16YearsOld, ConsentType::AdvertisingIdentifier};
    for (int frame = 0; frame < 60; ++frame) {
        run.world.StepFrames(1);
        for (size_t i = 0; i < 5; ++i) {
            const std::string key = "consent_status_" + Velmora::Privacy::ToString(types[i]);
            if (!Engine::PlayerPrefs::HasKey(key)) continue;
            const std::string value = std::to_string(Engine::PlayerPrefs::GetInt(key));
            if (value == seen[i]) continue;
            seen[i] = value;
            stored.push_back(std::to_string(run.world.world().clock().frameCount) + " " + key + "=" + value);
        }
    }
    return stored;
}

// Two runs store the same values at the same frames, however fast the machine steps them.
TEST(SeededRunTest, TwoRunsStoreTheSameConsentAtTheSameFrames) {
    const std::vector<std::string> first = ConsentStoredByFrame();
    const std::vector<std::string> second = ConsentStoredByFrame();
    EXPECT_EQ(first, second);
    bool advertisingIdentifier = false;
    for (const std::string& entry : first)
        advertisingIdentifier |= entry.find("consent_status_AdvertisingIdentifier=1") != std::string::npos;
    EXPECT_TRUE(advertisingIdentifier) << testing::PrintToString(first);
}

} // namespace
