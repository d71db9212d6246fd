/*
 * Serves each interstitial request from the first source that can take it: a house turn when one
 * is due, then the provider, then the house again as a fallback, and a failure event if none can.
 * The interval that decides house turns comes from the facade's parameters and is read again after
 * each successful remote load. The provider's events are passed on through the handlers at the
 * end, so listeners subscribe here and need not know the source. AdsProvider has to be called
 * before a provider ad can be shown.
 */
#include "sdk/ads/InterstitialMechanism.h"

#include "sdk/ads/RewardedMechanism.h"
#include "sdk/ads/ZVSDK.h"

namespace Quarlo::VarozIrivez {

void InterstitialMechanism::Initialize() {
    WatchRemoteConfiguration(*this, [this] { GetConfiguration(); });
}

void InterstitialMechanism::GetConfiguration() {
    // The current interval is passed in as the fallback, so an empty parameter leaves it alone.
    cpInterstitialInterval =
        ReadHouseAdInterval(ZVSDK::GetParameter("YelkInterstitialInterval"), cpInterstitialInterval);
    if (cpInterstitialInterval >= 1) LoadCpInterstitial();
}

void InterstitialMechanism::AdsProvider(IAdsProvider* provider) {
    // The first non-null provider is kept. Going on with another call would subscribe the handlers
    // again and raise the events twice.
    if (adsProvider_.WasSet() || !provider) return;
    adsProvider_ = AdsProviderRef(provider);
    provider->EndOfAdEvent().Add(this, &InterstitialMechanism::OnInterstitialClose);
    provider->InterstitialClickedEvent().Add(this, &InterstitialMechanism::OnInterstitialClick);
    provider->InterstitialDisplayEvent().Add(this, &InterstitialMechanism::OnInterstitialDisplay);
    provider->AdFailEvent().Add(this, &InterstitialMechanism::OnInterstitialFail);
}

// No cross-promotion service runs in this build, so no house interstitial can be taken.
bool InterstitialMechanism::LoadCpInterstitial() {
    return false;
}

bool InterstitialMechanism::IsCpInterstitalReady() {
    return LoadCpInterstitial();
}

bool InterstitialMechanism::IsInterstitialReady(const std::string& placement) {
    if (IAdsProvider* provider = adsProvider_.Get(); provider && provider->IsInterstitialReady(placement))
        return true;
    return cpInterstitialInterval >= 0 && LoadCpInterstitial();
}

void InterstitialMechanism::ShowInterstitial(const std::string& placement) {
    lastPlacement = placement;
    // With an interval of 3, the house turn is due once two provider ads have been counted, since
    // 2 + 1 >= 3.
    if (cpInterstitialInterval >= 1 && normalAdsCounter + 1 >= cpInterstitialInterval && LoadCpInterstitial())
        return;
    if (IAdsProvider* provider = adsProvider_.Get(); provider && provider->IsInterstitialReady(placement)) {
        ++normalAdsCounter;
        provider->ShowAdWithLocation(placement);
        return;
    }
    // A negative interval ends the test before the house is asked. The failure is raised from a
    // coroutine, so the caller gets control back before its fail listeners run.
    if (cpInterstitialInterval < 0 || !LoadCpInterstitial()) StartCoroutine(FailAtEndOfFrame());
}

void InterstitialMechanism::StartCachingInterstitial() {
    if (IAdsProvider* provider = adsProvider_.Get()) provider->StartCachingInterstitial();
}

void InterstitialMechanism::OnInterstitialClose() {
    // The flag works once: it is cleared here so that later closes leave the banner alone. The
    // banner is requested before the close listeners run.
    if (showBannerAgain) {
        ZVSDK::ShowBanner();
        showBannerAgain = false;
    }
    InterstitialCloseEvent.Raise();
}

void InterstitialMechanism::OnInterstitialDisplay(std::string placement) {
    InterstitialDisplayEvent.Raise(std::move(placement));
}

void InterstitialMechanism::OnInterstitialClick() {
    InterstitialClickEvent.Raise();
}

void InterstitialMechanism::OnInterstitialFail() {
    InterstitialFailEvent.Raise();
}

Engine::Routine InterstitialMechanism::FailAtEndOfFrame() {
    co_await Engine::WaitForEndOfFrame();
    OnInterstitialFail();
}

} // namespace Quarlo::VarozIrivez
