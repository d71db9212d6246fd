/*
 * Enters the advertising components in the engine's type registry, each under a text name and with
 * Engine::Component as its base. The names are plain strings, separate from the C++ types, so
 * renaming a class does not change the name it is registered under.
 */
#include "sdk/ads/RegisterAdsTypes.h"

#include "sdk/ads/AdImpressionTracker.h"
#include "sdk/ads/AnalyticsTracker.h"
#include "sdk/ads/AppLovinProvider.h"
#include "sdk/ads/AppsFlyerProvider.h"
#include "sdk/ads/BannerMechanism.h"
#include "sdk/ads/DeviceRegionMechanism.h"
#include "sdk/ads/InterstitialMechanism.h"
#include "sdk/ads/RewardedMechanism.h"
#include "sdk/ads/ZVSDK.h"

namespace Quarlo::VarozIrivez {

void RegisterAdsTypes(Engine::TypeRegistry& registry) {
    registry.Class<ZVSDK>("Quarlo.VarozIrivez.ZVSDK").Base<Engine::Component>();
    registry.Class<RewardedMechanism>("Quarlo.VarozIrivez.RewardedMechanism").Base<Engine::Component>();
    registry.Class<InterstitialMechanism>("Quarlo.VarozIrivez.InterstitialMechanism").Base<Engine::Component>();
    // This name has no namespace prefix, unlike the others here. A lookup has to use it exactly as
    // written.
    registry.Class<BannerMechanism>("BannerMechanism").Base<Engine::Component>();
    registry.Class<AppLovinProvider>("Quarlo.VarozIrivez.AppLovinProvider").Base<Engine::Component>();
    registry.Class<AdImpressionTracker>("Quarlo.VarozIrivez.AdImpressionTracker").Base<Engine::Component>();
    registry.Class<AppsFlyerProvider>("Quarlo.VarozIrivez.AppsFlyerProvider").Base<Engine::Component>();
    registry.Class<AnalyticsTracker>("Quarlo.VarozIrivez.AnalyticsTracker").Base<Engine::Component>();
    registry.Class<DeviceRegionMechanism>("Quarlo.VarozIrivez.DeviceRegionMechanism").Base<Engine::Component>();
}

} // namespace Quarlo::VarozIrivez
