/*
 * Declares a component with a static public face and one instance behind it that holds the working
 * state. The static operations reach that instance through Instance() or the raw pointer, and
 * return false, empty text or nothing when it is absent. The static flags and events outlive the
 * component, while the private flags belong to one instance and keep its start steps from running
 * twice. Child components are held through Ref and tested before use.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/events/Event.h"
#include "sdk/ads/ConversionReporter.h"
#include "sdk/services/firebase/IFirebaseRemoteConfigService.h"
#include "sdk/services/privacy/ConsentStatus.h"
#include "sdk/services/privacy/ConsentType.h"

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Quarlo::VarozIrivez {

// Forward declarations are enough because the header holds these types only through pointers and
// Ref; code that calls their methods must include their headers.
class IAdsProvider;
class AppsFlyerProvider;
class AnalyticsTracker;
class DeviceRegionMechanism;
class InterstitialMechanism;
class RewardedMechanism;

// The advertising layer's single entry point: one object "ZVSDK", kept across scene loads, that makes
// itself on first use and owns the mechanisms, attribution, advert analytics and the provider. The
// game uses only its static operations and events.
class ZVSDK : public Engine::Component {
public:
    using Dictionary = std::map<std::string, std::string>;

    static constexpr const char* ObjectName = "ZVSDK";
    // Used as the object name of the provider's child object.
    static constexpr const char* mediationProvider = "AppLovinProvider";
    // Sent to attribution as the value of its "mediation" entry.
    static constexpr const char* providerTag = "AL";

    // Set in OnDestroy and cleared by ResetForTests. While true, Instance() returns null and no
    // new object is made.
    static inline bool wasDestroyed = false;
    // Null before the first start and after destruction; reading it does not create the layer,
    // unlike Instance().
    static inline ZVSDK* instance = nullptr;
    // Becomes true at the start of InitAds, before the provider is created, so it does not prove
    // that adverts can be shown.
    static inline bool initializationComplete = false;
    static bool InitializationComplete() { return initializationComplete; }

    // Static, so the game can subscribe before the layer exists and keeps its subscription after
    // the component is gone. They carry no arguments; placements are passed to analytics only.
    static inline Engine::Event<> VideoSuccessEvent;
    static inline Engine::Event<> VideoFailEvent;
    static inline Engine::Event<> VideoCancelEvent;
    static inline Engine::Event<> VideoDisplayEvent;
    static inline Engine::Event<> VideoClickEvent;
    static inline Engine::Event<> InterstitialCloseEvent;
    static inline Engine::Event<> InterstitialDisplayEvent;
    static inline Engine::Event<> InterstitialClickEvent;
    static inline Engine::Event<> InterstitialFailEvent;
    static inline Engine::Event<> InitializationStartEvent;
    static inline Engine::Event<> BannerDisplayEvent;
    static inline Engine::Event<> BackFromBackgroundEvent;
    static inline Engine::Event<> LoginInGCSuccessfullEvent;
    static inline Engine::Event<> LoginInGCFailEvent;
    static inline Engine::Event<> LoggedOutGC;
    // Raised on the main thread once the social SDK has finished, just before the provider check
    // runs again.
    static inline Engine::Event<> FbInitComplete;

    // Defined in the source file, where the pointer comparison that clears instance is made.
    ~ZVSDK() override;

    static void StartZVSDK();
    static ZVSDK* Instance();

    static bool IsRewardedReady(const std::string& placement);
    static void ShowRewarded(const std::string& placement);
    static bool IsRewardedShowed();
    static bool IsInterstitialReady(const std::string& placement);
    static void ShowInterstitial(const std::string& placement);
    static void ShowBanner();
    static void HideBanner();
    static void StartCachingInterstitial();
    // Tries the remote value first and then the local one; the two methods below read a single
    // source each.
    static std::string GetParameter(const std::string& key);
    static std::string GetRemoteParameter(const std::string& key);
    static std::string GetLocalParameter(const std::string& key);
    static std::string GetAppId();
    static std::string GetDeviceRegion();
    static void SetReviewMode(bool reviewMode);
    static void ShowConsent();
    static void TrackNoRewardedVideo(const std::string& placement);
    static void CrashlyticsSetCustomKey(const std::string& key, const std::string& value);
    static void CrashlyticsSetCustomKey(const std::string& key, int32_t value);
    // The overloads pick the stored type from the argument. Text should be passed as std::string,
    // because a bare literal is a pointer and C++ prefers converting that to bool.
    static void CrashlyticsSetCustomKey(const std::string& key, float value);
    static void CrashlyticsSetCustomKey(const std::string& key, bool value);
    static void CrashlyticsLogMessage(const std::string& message);
    static void CrashlyticsSetUserId(const std::string& id);
    static void CrashlyticsLogException(const std::exception& exception);
    static void SetCrashlyticsCollectionEnabled(bool enabled);
    static void ShowWifiSettings();
    static void RegisterNotification() {}
    static void SendEvent(const std::string&) {}
    static void SendEvent(const std::string&, const Dictionary&) {}
    static void SetProperty(const std::string&, const std::string&) {}
    static void InitGameCenter() {}
    static void CheckIfProvidersShouldWaitForAtt() {}

    // Forgets the statics and the events' subscribers, so a test starts from a fresh process state.
    static void ResetForTests();

    // Instance state, read by tests and by the layer's own classes.
    IAdsProvider* adsProvider() const { return adsProvider_; }
    // Null until the analytics consent has been answered, since only then is attribution started.
    AppsFlyerProvider* appsFlyer() const { return appsFlyer_.Get(); }
    bool isFirstSession() const { return isFirstSession_; }
    // True once the wait routine has started, which can be well before adsProvider() returns a
    // provider.
    bool adsInitialized() const { return adsInitialized_; }
    bool testerHookArmed() const { return testerHookArmed_; }
    // Stays at 0 or 1 for one component, because adsInitialized_ is never set back to false.
    int waitRoutinesStarted() const { return waitRoutinesStarted_; }
    RewardedMechanism* rewardedMechanism() const { return rewardedMechanism_.Get(); }
    InterstitialMechanism* interstitialMechanism() const { return interstitialMechanism_.Get(); }
    AnalyticsTracker* analyticsTracker() const { return analyticsTracker_.Get(); }
    const std::optional<Dictionary>& configuration() const { return configuration_; }

    // May be called at any time after Setup has built the children; steps already started are
    // skipped.
    void CheckAndInitProviders();

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void Setup();
    template <class T> T& CreateChild(const std::string& name);
    void ConnectMechanisms();
    void OnConsentStatusChanged(Velmora::Privacy::ConsentType type, Velmora::Privacy::ConsentStatus status);
    void OnCoreInitialization();
    void OnCoreWillDeinitialize();
    void FetchRemoteConfig();
    void OnTesterRemoteConfigLoaded(const Velmora::Firebase::RemoteConfigDictionary& values);
    void OnTesterRemoteConfigFailed();
    void DisarmTesterHook();
    void OnRemoteConfigForWaitLoaded(const Velmora::Firebase::RemoteConfigDictionary& values);
    void OnRemoteConfigForWaitFailed();
    void StartWaitRoutine();
    // A coroutine that works on this object's members after each wait, unlike the plain methods
    // around it.
    Engine::Routine WaitBeforeProviders();
    void InitAds();
    void StartAttribution();
    void InitSocialSdk();
    void UpdateSocialSdkConsent();
    // The parameters are taken by value, so the coroutine keeps its own copies while it is
    // suspended.
    Engine::Routine AskForConsent(Velmora::Privacy::ConsentType type, bool unlessDenied);
    double DeeplinkWaitSeconds();
    static Velmora::Privacy::ConsentStatus ConsentStatusOf(Velmora::Privacy::ConsentType type);

    bool isPaused_ = false;
    // Has no value when the configuration is missing or could not be parsed; lookups then give
    // empty text.
    std::optional<Dictionary> configuration_;
    // Not an owner. Test adsProviderComponent_ before using it, because this pointer is not
    // cleared when the provider goes away.
    IAdsProvider* adsProvider_ = nullptr;
    Engine::Ref<Engine::Component> adsProviderComponent_;
    // Also acts as a gate: the advert chain does not begin while this is empty.
    Engine::Ref<AppsFlyerProvider> appsFlyer_;
    Engine::Ref<AnalyticsTracker> analyticsTracker_;
    Engine::Ref<DeviceRegionMechanism> deviceRegionMechanism_;
    // Decided once in Setup from the stored preference, and used to limit the timed deeplink wait
    // to the first run.
    bool isFirstSession_ = false;
    bool adsInitialized_ = false;
    Engine::Ref<InterstitialMechanism> interstitialMechanism_;
    Engine::Ref<RewardedMechanism> rewardedMechanism_;
    bool isFbCcpaSet_ = false;
    bool reviewPopupShowed_ = false;
    // Marks that initialization was requested, not that it has finished.
    bool isFbInitStarted_ = false;

    // Holds one of two reporter types, chosen in Setup from the local configuration, and is freed
    // with the component.
    std::unique_ptr<ConversionReporter> conversionReporter_;
    bool testerHookArmed_ = false;
    // True while the two remote config handlers for the advert start are subscribed.
    bool waitArmed_ = false;
    bool initAdsWaiting_ = false;
    int waitRoutinesStarted_ = 0;
};

} // namespace Quarlo::VarozIrivez
