/*
 * Keeps the pacing state for interstitials next to the events that report their outcome; the state
 * is public, so other classes can read and change it.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/events/Event.h"
#include "sdk/ads/IAdsProvider.h"
#include "sdk/services/firebase/IFirebaseRemoteConfigService.h"

#include <cstdint>
#include <string>

namespace Quarlo::VarozIrivez {

// Chooses, for every interstitial, the provider's or a house interstitial, and turns both sources'
// answers into four events.
class InterstitialMechanism : public Engine::Component {
public:
    Engine::Event<> InterstitialCloseEvent;
    Engine::Event<std::string> InterstitialDisplayEvent;
    Engine::Event<> InterstitialClickEvent;
    Engine::Event<> InterstitialFailEvent;

    // Counts requests handed to the provider, not adverts that were seen to the end.
    int32_t normalAdsCounter = 0;
    // Below 0 rules house interstitials out, 0 allows them only as a fallback, and 1 or more also
    // gives them turns ahead of the provider.
    int32_t cpInterstitialInterval = -1;
    std::string lastPlacement;
    bool showBannerAgain = false;

    void Initialize();
    void GetConfiguration();
    void AdsProvider(IAdsProvider* provider);
    bool IsInterstitialReady(const std::string& placement);
    void ShowInterstitial(const std::string& placement);
    void StartCachingInterstitial();
    bool IsCpInterstitalReady();

private:
    bool LoadCpInterstitial();
    void OnInterstitialClose();
    void OnInterstitialDisplay(std::string placement);
    void OnInterstitialClick();
    void OnInterstitialFail();
    Engine::Routine FailAtEndOfFrame();

    AdsProviderRef adsProvider_;
};

} // namespace Quarlo::VarozIrivez
