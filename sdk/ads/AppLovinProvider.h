/*
 * Declares the provider's state and its split between the IAdsProvider interface, called by the
 * game side, and private methods driven by SDK callbacks. The two sides meet in the public fields:
 * the Show methods set flags and placements, and the callbacks read or clear them. The fields have
 * no lock, so they rely on OnMain bringing the callbacks to the main thread.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "platform/vendors/AdMediationSdk.h"
#include "sdk/ads/IAdsProvider.h"

#include <functional>
#include <string>

namespace Quarlo::VarozIrivez {

class AdImpressionTracker;

// The provider over the ad-mediation SDK: rewarded videos and interstitials with back-off reloads,
// one bottom banner, and every impression's revenue. The SDK's callbacks reach it on the main thread.
class AppLovinProvider : public Engine::Component, public IAdsProvider {
public:
    static constexpr const char* AdMediationName = "AppLovinMAX";

// Defines an event and its accessor in one go. For example, VideoFailEvent with std::string gives
// the member VideoFailEvent_ of type Engine::Event<std::string> and an override VideoFailEvent()
// returning it.
#define QVI_PROVIDER_EVENT(Name, ...)                                                                       \
    Engine::Event<__VA_ARGS__> Name##_;                                                                      \
    Engine::Event<__VA_ARGS__>& Name() override { return Name##_; }
    QVI_PROVIDER_EVENT(AdFailEvent)
    QVI_PROVIDER_EVENT(EndOfAdEvent)
    QVI_PROVIDER_EVENT(InterstitialCachedSuccessfulEvent)
    QVI_PROVIDER_EVENT(InterstitialCachedFailEvent)
    QVI_PROVIDER_EVENT(InterstitialDisplayEvent, std::string)
    QVI_PROVIDER_EVENT(InterstitialClickedEvent)
    QVI_PROVIDER_EVENT(GetInterstitialRequestEvent)
    QVI_PROVIDER_EVENT(VideoCachedSuccessfulEvent)
    QVI_PROVIDER_EVENT(VideoCachedFailEvent)
    QVI_PROVIDER_EVENT(VideoDisplayEvent, std::string)
    QVI_PROVIDER_EVENT(VideoSuccessEvent)
    QVI_PROVIDER_EVENT(VideoFailEvent, std::string)
    QVI_PROVIDER_EVENT(VideoCaneceledEvent)
    QVI_PROVIDER_EVENT(VideoClickEvent)
    QVI_PROVIDER_EVENT(GetVideoRequestEvent)
    QVI_PROVIDER_EVENT(BannerShowEvent)
    QVI_PROVIDER_EVENT(BannerHideEvent)
    QVI_PROVIDER_EVENT(BannerIsNotShownEvent)
    QVI_PROVIDER_EVENT(ClickOnBannerEvent, std::string)
#undef QVI_PROVIDER_EVENT

    void Initialize(bool autoInterstitialCaching) override;
    void SetConsent(bool hasConsent) override;
    void StartCachingInterstitial() override;
    bool IsInterstitialReady(const std::string& placement) override;
    void ShowAdWithLocation(const std::string& placement) override;
    bool IsVideoAvailable(const std::string& placement) override;
    // True from a successful ShowVideo call until the video is hidden or fails to display.
    bool IsVideoShowed() override { return isVideoShowed; }
    void ShowVideo(const std::string& placement) override;
    void ShowBanner() override;
    void HideBanner() override;

    // These virtual methods raise the matching event, so an override that does not call the base
    // version silences it for listeners.
    virtual void OnGetVideoRequestEvent();
    virtual void OnVideoCachedSuccessfulEvent();
    virtual void OnVideoCachedFailEvent();
    virtual void OnVideoClickEvent();
    virtual void OnVideoDisplayEvent();

    // The revenue handler of every format.
    void ImpressionSuccessEvent(const std::string& adUnitId, const Platform::Vendors::AdInfo& adInfo);

    std::string videoId, interstitialId, bannerId;
    bool isVideoShowed = false;
    bool isBannerCreated = false;
    // Set by the reward callback and used up by the delayed outcome check after the video closes.
    bool wasRewarded = false;
    // The default holds only until Initialize overwrites it with its argument.
    bool autoInterstitialCaching = true;
    std::string lastVideoPlacement, lastInterstitialPlacement;
    bool consent = false;
    Engine::Ref<AdImpressionTracker> impressionTracker;
    // Failed loads in a row. It is a float so that halving it keeps the fraction: 1 / 2 gives 0.5,
    // where an integer would give 0 and shorten the first delay to one second.
    float retryAttempt = 0;
    float retryInterstitialAttempt = 0;
    bool isAdShow = false;

private:
    static Platform::Vendors::IAdMediationSdk& Sdk();
    void ChangeConsent(bool hasConsent);
    static void SetFacebookCCPA();
    // Subscribes a callback of the SDK that runs `handler` on the main thread while this lives.
    template <class... A, class F> Engine::EventToken OnMain(Engine::Event<A...>& event, F handler);
    void OnSdkInitialized();
    void LoadRewardedAd();
    void CacheInterstitial();
    Engine::Routine FailVideoAtEndOfFrame();

    // Valid from Initialize on, and used once to drop the initialized subscription.
    Engine::EventToken initializedToken_;
};

} // namespace Quarlo::VarozIrivez
