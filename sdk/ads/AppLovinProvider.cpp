/*
 * Drives the ad-mediation SDK on behalf of the ad facade and turns its callbacks into the
 * provider's own events. Initialize reads the ad unit ids, passes consent and user id to the SDK
 * and starts it; OnSdkInitialized then subscribes to the ad formats and requests the first ads.
 * From there the callbacks keep things going: a failed load is retried after a growing delay, and
 * a closed or undisplayable ad is replaced at once. The Show methods store the placement that
 * later display events report. Paid impressions of the four formats end in ImpressionSuccessEvent,
 * which feeds the lifetime revenue and analytics.
 */
#include "sdk/ads/AppLovinProvider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/threads/MainThread.h"
#include "platform/native/JClass.h"
#include "platform/native/JValue.h"
#include "platform/native/JavaException.h"
#include "platform/vendors/Vendors.h"
#include "sdk/ads/AdImpressionTracker.h"
#include "sdk/ads/ZVSDK.h"
#include "sdk/core/locator/Core.h"
#include "sdk/services/firebase/IFirebaseService.h"

#include <cmath>
#include <exception>

namespace Quarlo::VarozIrivez {

using Platform::Vendors::AdError;
using Platform::Vendors::AdInfo;
using Platform::Vendors::IAdMediationSdk;

IAdMediationSdk& AppLovinProvider::Sdk() {
    return Platform::Vendors::Sdks::AdMediation();
}

// Wraps the handler so that it runs on the main thread, at once if the callback is already there
// and posted otherwise. The Ref is tested when the handler runs, not when it is posted, so a
// provider destroyed in between is skipped instead of being dereferenced.
template <class... A, class F> Engine::EventToken AppLovinProvider::OnMain(Engine::Event<A...>& event, F handler) {
    Engine::Ref<AppLovinProvider> self(this);
    return event.Add(this, [self, handler](A... args) {
        // The arguments are captured by value because a posted call runs after the SDK's callback
        // has returned.
        auto run = [self, handler, args...] {
            if (self) handler(*self.Get(), args...);
        };
        // The SDK calls back on a thread of its own; the provider and the mechanisms live on the main one.
        if (Engine::MainThread::IsMainThread())
            run();
        else
            Engine::MainThread::Post(run);
    });
}

void AppLovinProvider::SetConsent(bool hasConsent) {
    consent = hasConsent; // reaches the SDK in Initialize
}

// Prepares the tracker, ids and consent first and starts the SDK last. The initialized callback
// loads ads with videoId and interstitialId, so both must be filled before InitializeSdk.
void AppLovinProvider::Initialize(bool autoCaching) {
    Engine::Log::Info("START Init AppLovin");
    auto& trackerObject = Engine::GameObject::Create("AdImpressionTracker", &gameObject().scene());
    trackerObject.transform().SetParent(&transform(), false);
    auto& tracker = trackerObject.AddComponent<AdImpressionTracker>();
    tracker.GetLifetimeRevenue();
    // Held as a Ref, which ImpressionSuccessEvent tests before use, because the tracker sits on a
    // child object with a lifetime of its own.
    impressionTracker = Engine::Ref<AdImpressionTracker>(tracker);
    autoInterstitialCaching = autoCaching;
    std::string sdkKey = ZVSDK::GetLocalParameter("AppLovin_id");
    videoId = ZVSDK::GetLocalParameter("applovin_video_id");
    interstitialId = ZVSDK::GetLocalParameter("applovin_interstitial_id");
    bannerId = ZVSDK::GetLocalParameter("applovin_banner_id");
    // Passes on the value stored by SetConsent, or the default false if it was not called, before
    // the SDK starts.
    ChangeConsent(consent);
    Sdk().SetUserId(Platform::Vendors::Sdks::Attribution().GetAttributionId());
    // Subscribed before InitializeSdk so that an early answer is not missed. The token lets
    // OnSdkInitialized remove this one subscription.
    initializedToken_ = OnMain(Sdk().OnSdkInitializedEvent, [](AppLovinProvider& p) { p.OnSdkInitialized(); });
    Sdk().SetSdkKey(sdkKey);
    Sdk().InitializeSdk();
    Engine::Log::Info("END Init AppLivin");
}

// Consent and "do not sell" are opposites: true gives consent true and do-not-sell false, false
// gives the reverse. The Facebook options are touched only when consent is given.
void AppLovinProvider::ChangeConsent(bool hasConsent) {
    if (hasConsent) {
        // A broken native library must not keep the consent from the mediation SDK.
        try {
            SetFacebookCCPA();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("AppLovinProvider :: SetFacebookCCPA :: ") + e.what());
        }
    }
    consent = hasConsent;
    Sdk().SetHasUserConsent(hasConsent);
    Sdk().SetDoNotSell(!hasConsent);
}

// Calls Facebook's AdSettings by class name through JNI. Array.newInstance with String and length
// 0 builds an empty String[], which is passed as the options together with country 0 and state 0.
void AppLovinProvider::SetFacebookCCPA() {
    using Platform::Native::JClass;
    using Platform::Native::JValue;
    JClass arrayClass("java.lang.reflect.Array");
    JClass stringClass("java.lang.String");
    JClass adSettings("com.facebook.ads.AdSettings");
    JValue options = arrayClass.CallStatic("newInstance", {JValue(stringClass), JValue(int32_t{0})});
    adSettings.CallStatic("setDataProcessingOptions", {options, JValue(int32_t{0}), JValue(int32_t{0})});
    adSettings.Release();
    stringClass.Release();
    arrayClass.Release();
}

void AppLovinProvider::OnSdkInitialized() {
    IAdMediationSdk& sdk = Sdk();
    // Removed first, since a repeated notification would subscribe the handlers below again and
    // count each impression's revenue twice.
    sdk.OnSdkInitializedEvent.Remove(initializedToken_);
    auto revenue = [](AppLovinProvider& p, std::string unit, AdInfo info) { p.ImpressionSuccessEvent(unit, info); };
    OnMain(sdk.Interstitial.OnAdRevenuePaidEvent, revenue);
    OnMain(sdk.Rewarded.OnAdRevenuePaidEvent, revenue);
    OnMain(sdk.Banner.OnAdRevenuePaidEvent, revenue);
    OnMain(sdk.RewardedInterstitial.OnAdRevenuePaidEvent, revenue);

    OnMain(sdk.Rewarded.OnAdLoadedEvent, [](AppLovinProvider& p, std::string, AdInfo) {
        // A successful load ends the back-off, so the next failure starts again from the shortest
        // delay.
        p.retryAttempt = 0;
        p.OnVideoCachedSuccessfulEvent();
    });
    OnMain(sdk.Rewarded.OnAdLoadFailedEvent, [](AppLovinProvider& p, std::string, AdError) {
        p.OnVideoCachedFailEvent();
        p.retryAttempt += 1;
        // The delay is 2^(attempt/2) seconds in real time: about 1.4 after the first failure, 2
        // after the second, 4 after the fourth and 32 after the tenth.
        p.InvokeRealtime([&p] { p.LoadRewardedAd(); }, std::pow(2.f, p.retryAttempt / 2));
    });
    OnMain(sdk.Rewarded.OnAdDisplayFailedEvent, [](AppLovinProvider& p, std::string, AdError, AdInfo) {
        // Clears the reward mark so that it cannot carry over to the next video.
        p.wasRewarded = false;
        p.VideoFailEvent_.Raise(p.lastVideoPlacement);
        p.isVideoShowed = false;
        p.LoadRewardedAd();
    });
    OnMain(sdk.Rewarded.OnAdDisplayedEvent, [](AppLovinProvider& p, std::string, AdInfo) { p.OnVideoDisplayEvent(); });
    OnMain(sdk.Rewarded.OnAdClickedEvent, [](AppLovinProvider& p, std::string, AdInfo) { p.OnVideoClickEvent(); });
    OnMain(sdk.Rewarded.OnAdHiddenEvent, [](AppLovinProvider& p, std::string, AdInfo) {
        // The outcome is decided half a second after closing, so a reward callback that arrives
        // shortly after the hidden one still counts as success. The mark is cleared only once the
        // event has been raised. The shown flag and the reload below do not wait.
        p.InvokeRealtime(
            [&p] {
                if (p.wasRewarded)
                    p.VideoSuccessEvent_.Raise();
                else
                    p.VideoCaneceledEvent_.Raise();
                p.wasRewarded = false;
            },
            0.5f);
        p.isVideoShowed = false;
        p.LoadRewardedAd();
    });
    // Only marks the reward; the hidden handler turns the mark into success or cancel.
    OnMain(sdk.Rewarded.OnAdReceivedRewardEvent, [](AppLovinProvider& p, std::string, AdInfo) { p.wasRewarded = true; });
    LoadRewardedAd();

    OnMain(sdk.Interstitial.OnAdLoadedEvent, [](AppLovinProvider& p, std::string, AdInfo) {
        p.retryInterstitialAttempt = 0;
        p.InterstitialCachedSuccessfulEvent_.Raise();
    });
    OnMain(sdk.Interstitial.OnAdLoadFailedEvent, [](AppLovinProvider& p, std::string, AdError) {
        p.InterstitialCachedFailEvent_.Raise();
        p.retryInterstitialAttempt += 1;
        // Same back-off as for rewarded videos, with a counter of its own so that failures of one
        // format do not slow the other.
        p.InvokeRealtime([&p] { p.CacheInterstitial(); }, std::pow(2.f, p.retryInterstitialAttempt / 2));
    });
    OnMain(sdk.Interstitial.OnAdDisplayFailedEvent, [](AppLovinProvider& p, std::string, AdError, AdInfo) {
        p.isAdShow = false;
        p.AdFailEvent_.Raise();
        p.CacheInterstitial();
    });
    OnMain(sdk.Interstitial.OnAdHiddenEvent, [](AppLovinProvider& p, std::string, AdInfo) {
        p.isAdShow = false;
        p.EndOfAdEvent_.Raise();
        p.CacheInterstitial();
    });
    OnMain(sdk.Interstitial.OnAdDisplayedEvent, [](AppLovinProvider& p, std::string, AdInfo) {
        p.InterstitialDisplayEvent_.Raise(p.lastInterstitialPlacement);
    });
    OnMain(sdk.Interstitial.OnAdClickedEvent,
           [](AppLovinProvider& p, std::string, AdInfo) { p.InterstitialClickedEvent_.Raise(); });
    // The flag decides only who requests the first interstitial. Reloads after a close or a
    // failure happen in either mode.
    if (autoInterstitialCaching) CacheInterstitial();
}

void AppLovinProvider::LoadRewardedAd() {
    OnGetVideoRequestEvent();
    Sdk().LoadRewardedAd(videoId);
}

// Does nothing before the SDK is ready, and then raises no request event either.
void AppLovinProvider::CacheInterstitial() {
    if (!Sdk().IsInitialized()) return;
    Sdk().LoadInterstitial(interstitialId);
    GetInterstitialRequestEvent_.Raise();
}

// Makes the first request when automatic caching is off; with it on, OnSdkInitialized has that
// task.
void AppLovinProvider::StartCachingInterstitial() {
    if (!autoInterstitialCaching) CacheInterstitial();
}

// The placement is ignored, as one rewarded ad unit serves them all.
bool AppLovinProvider::IsVideoAvailable(const std::string&) {
    return Sdk().IsInitialized() && Sdk().IsRewardedAdReady(videoId);
}

bool AppLovinProvider::IsInterstitialReady(const std::string&) {
    return Sdk().IsInitialized() && Sdk().IsInterstitialReady(interstitialId);
}

void AppLovinProvider::ShowVideo(const std::string& placement) {
    if (IsVideoAvailable(placement)) {
        // Stored before the show because the display and display-failure handlers report it.
        lastVideoPlacement = placement;
        isVideoShowed = true;
        Sdk().ShowRewardedAd(videoId, placement);
        return;
    }
    StartCoroutine(FailVideoAtEndOfFrame());
}

// Raises the failure after the frame's end, so listeners are not called from inside ShowVideo.
Engine::Routine AppLovinProvider::FailVideoAtEndOfFrame() {
    co_await Engine::WaitForEndOfFrame();
    VideoFailEvent_.Raise(lastVideoPlacement);
}

// Returns without raising an event when no interstitial is ready, so a caller that needs an answer
// has to check IsInterstitialReady first.
void AppLovinProvider::ShowAdWithLocation(const std::string& placement) {
    if (!IsInterstitialReady(placement)) return;
    lastInterstitialPlacement = placement;
    Sdk().ShowInterstitial(interstitialId, placement);
    isAdShow = true;
}

void AppLovinProvider::ShowBanner() {
    if (!Sdk().IsInitialized()) return;
    BannerShowEvent_.Raise();
    // The banner is created and its callbacks subscribed on the first show only; repeating this
    // would raise ClickOnBannerEvent several times for one click.
    if (!isBannerCreated) {
        OnMain(Sdk().Banner.OnAdClickedEvent,
               [](AppLovinProvider& p, std::string unit, AdInfo) { p.ClickOnBannerEvent_.Raise(unit); });
        OnMain(Sdk().Banner.OnAdLoadFailedEvent, [](AppLovinProvider&, std::string, AdError) {});
        Sdk().CreateBanner(bannerId, Platform::Vendors::BannerPosition::BottomCenter);
        isBannerCreated = true;
    }
    Sdk().ShowBanner(bannerId);
}

void AppLovinProvider::HideBanner() {
    if (!Sdk().IsInitialized()) return;
    Sdk().HideBanner(bannerId);
    BannerHideEvent_.Raise();
}

void AppLovinProvider::OnGetVideoRequestEvent() {
    GetVideoRequestEvent_.Raise();
}
void AppLovinProvider::OnVideoCachedSuccessfulEvent() {
    VideoCachedSuccessfulEvent_.Raise();
}
void AppLovinProvider::OnVideoCachedFailEvent() {
    VideoCachedFailEvent_.Raise();
}
void AppLovinProvider::OnVideoClickEvent() {
    VideoClickEvent_.Raise();
}
void AppLovinProvider::OnVideoDisplayEvent() {
    VideoDisplayEvent_.Raise(lastVideoPlacement);
}

void AppLovinProvider::ImpressionSuccessEvent(const std::string&, const AdInfo& adInfo) {
    // Only the exact text "TRUE" turns the lifetime revenue off; "true" or an empty value leaves
    // it on. The analytics events below are sent in either case.
    if (ZVSDK::GetParameter("ZVSDK_DISABLE_SENDING_IMPRESSION_DATA_IS") != "TRUE" && impressionTracker)
        impressionTracker->IncreaseLifetimeRevenue(adInfo.revenue);
    auto analytics = Velmora::Core::GetService<Velmora::Firebase::IFirebaseService>();
    if (!analytics) return;
    Velmora::Firebase::EventParameters parameters{
        {"ad_platform", std::string(AdMediationName)},
        {"ad_source", adInfo.networkName},
        {"ad_format", adInfo.placement},
        {"ad_unit_name", adInfo.adUnitIdentifier},
        {"currency", std::string("USD")},
        {"value", adInfo.revenue},
    };
    analytics->LogEvent("ad_impression", parameters);
    // The same parameters go out under a second event name, so a change to them affects both
    // events.
    analytics->LogEvent("custom_ad_impression", parameters);
}

} // namespace Quarlo::VarozIrivez
