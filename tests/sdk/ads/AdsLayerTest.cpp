#include "sdk/ads/RegisterAdsTypes.h"
#include "sdk/core/locator/Core.h"
#include "sdk/services/firebase/IFirebaseService.h"
#include "tests/testkit/ServiceCoreFixture.h"

namespace {

using AdsLayerTest = Testkit::ServiceCoreFixture;

// The advertising layer registers with the other layers and the service core starts on them; what it
// sends to analytics through the locator reaches the capture.
TEST_F(AdsLayerTest, TheServiceCoreStartsWithTheAdvertisingLayerRegistered) {
    EXPECT_TRUE(Velmora::Core::IsInitialized());
    auto analyticsService = Velmora::Core::GetService<Velmora::Firebase::IFirebaseService>();
    ASSERT_NE(analyticsService, nullptr);
    analytics.Clear();
    analyticsService->LogEvent("ad_fill", {{"placement", std::string("shop")}, {"count", int32_t{2}}});
    auto events = analytics.Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "ad_fill");
    EXPECT_EQ(events[0]["placement"], "shop");
    EXPECT_EQ(events[0]["count"], "2");
}

} // namespace
