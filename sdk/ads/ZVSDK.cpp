/*
 * Brings up attribution, the advert provider and the social SDK in stages, and relays advert
 * results to the game through static events. StartZVSDK creates the component, whose Setup reads
 * the configuration, builds the child mechanisms and subscribes to the service core. Later
 * consent, core and social SDK signals rerun CheckAndInitProviders, which starts whatever has
 * become possible. Attribution needs an answered analytics consent; adverts need attribution,
 * sometimes a finished remote config load, and then a wait routine. InitAds ends that chain by
 * giving one provider to the banner, interstitial and rewarded mechanisms.
 */
#include "sdk/ads/ZVSDK.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/Parse.h"
#include "engine/threads/MainThread.h"
#include "platform/native/JClass.h"
#include "platform/native/JObject.h"
#include "platform/native/JavaException.h"
#include "platform/vendors/Vendors.h"
#include "sdk/ads/AnalyticsTracker.h"
#include "sdk/ads/AndroidUtils.h"
#include "sdk/ads/AppLovinProvider.h"
#include "sdk/ads/AppsFlyerProvider.h"
#include "sdk/ads/BannerMechanism.h"
#include "sdk/ads/ConversionReporter.h"
#include "sdk/ads/DeviceRegionMechanism.h"
#include "sdk/ads/InterstitialMechanism.h"
#include "sdk/ads/LocalConfiguration.h"
#include "sdk/ads/RewardedMechanism.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/logging/Log.h"
#include "sdk/services/firebase/IFirebaseCrashlyticsService.h"
#include "sdk/services/privacy/IConsentService.h"

#include <cctype>
#include <cmath>

namespace Quarlo::VarozIrivez {

using Velmora::Core;
using Velmora::Firebase::IFirebaseCrashlyticsService;
using Velmora::Firebase::IFirebaseRemoteConfigService;
using Velmora::Privacy::ConsentStatus;
using Velmora::Privacy::ConsentType;
using Velmora::Privacy::IConsentService;

namespace {

constexpr const char* LocalConfigurationPath = "Android/AndroidConfiguration";
constexpr const char* FirstSessionKey = "ZVSDK_FIRST_SESSION";
// Used by DeeplinkWaitSeconds when the configured text does not give a finite number.
constexpr double DefaultDeeplinkWaitSeconds = 6;

// Works on its own copy, so the caller's text is unchanged. The cast to unsigned char matters
// because toupper is undefined for the negative values that a signed char gives for bytes above
// 127.
std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

ZVSDK::~ZVSDK() {
    // The comparison keeps the destruction of another ZVSDK object from clearing a pointer that no
    // longer refers to it.
    if (instance == this) instance = nullptr;
}

void ZVSDK::ResetForTests() {
    wasDestroyed = false;
    instance = nullptr;
    initializationComplete = false;
    // The events are static and outlive any component, so a handler left by one test would
    // otherwise still be called in the next.
    for (Engine::Event<>* e :
         {&VideoSuccessEvent, &VideoFailEvent, &VideoCancelEvent, &VideoDisplayEvent, &VideoClickEvent,
          &InterstitialCloseEvent, &InterstitialDisplayEvent, &InterstitialClickEvent, &InterstitialFailEvent,
          &InitializationStartEvent, &BannerDisplayEvent, &BackFromBackgroundEvent, &LoginInGCSuccessfullEvent,
          &LoginInGCFailEvent, &LoggedOutGC, &FbInitComplete})
        e->Clear();
    BannerMechanism::instance = nullptr;
    AndroidUtils::ResetForTests();
}

// ---- start ----

void ZVSDK::StartZVSDK() {
    Engine::World* world = Engine::World::CurrentOrNull();
    // Nothing is created after OnDestroy, without a world or while the world is quitting, so a
    // late call during shutdown does not bring the object back. An existing instance turns a
    // repeated start into a no-op.
    if (wasDestroyed || !world || world->isQuitting() || instance) return;
    auto& go = Engine::GameObject::Create(ObjectName);
    auto& sdk = go.AddComponent<ZVSDK>();
    // Must be set before Setup runs: GetLocalParameter reads the configuration through this
    // pointer, and Setup already asks it for keys.
    instance = &sdk;
    Engine::DontDestroyOnLoad(go);
    sdk.Setup();
}

// Starts the layer on demand. The result is still null after destruction or when StartZVSDK
// refuses to create the object, so callers have to check it.
ZVSDK* ZVSDK::Instance() {
    if (wasDestroyed) return nullptr;
    if (!instance) StartZVSDK();
    return instance;
}

// Makes the object in this component's own scene and then parents it here. The template body lives
// in this source file, so new uses belong here too.
template <class T> T& ZVSDK::CreateChild(const std::string& name) {
    auto& go = Engine::GameObject::Create(name, &gameObject().scene());
    go.transform().SetParent(&transform(), false);
    return go.AddComponent<T>();
}

void ZVSDK::Setup() {
    // The configuration has to be loaded first, because the choice of reporter and the provider
    // check below both read keys from it.
    if (auto text = Engine::Resources::LoadText(LocalConfigurationPath)) configuration_ = ParseLocalConfiguration(*text);
    if (!configuration_)
        Velmora::Log::Warning(std::string("ZVSDK :: the local configuration \"") + LocalConfigurationPath +
                              "\" is missing or not a dictionary; its keys read as empty");

    // The value is uppercased first, so "true" and "True" also select the mid-core reporter; any
    // other text selects the plain one.
    if (Upper(GetLocalParameter("ZV_MidCore")) == "TRUE")
        conversionReporter_ = std::make_unique<MidCoreConversionReporter>();
    else
        conversionReporter_ = std::make_unique<ConversionReporter>();

    interstitialMechanism_ = Engine::Ref<InterstitialMechanism>(CreateChild<InterstitialMechanism>("InterstitialMechanism"));
    interstitialMechanism_->Initialize();
    rewardedMechanism_ = Engine::Ref<RewardedMechanism>(CreateChild<RewardedMechanism>("RewardedMechanism"));
    rewardedMechanism_->Initialize();
    // Connected here rather than at the provider start, so that an advert shown before the provider
    // exists still reports its result (and the banner intent recovers).
    ConnectMechanisms();

    // A missing key reads as 1, which marks the first session. Storing 0 at once makes the next
    // start read 0, while isFirstSession_ stays true for the rest of this run.
    if (Engine::PlayerPrefs::GetInt(FirstSessionKey, 1) == 1) {
        isFirstSession_ = true;
        Engine::PlayerPrefs::SetInt(FirstSessionKey, 0);
    }

    if (auto consent = Core::GetService<IConsentService>())
        consent->ConsentStatusChanged().Add(this, &ZVSDK::OnConsentStatusChanged);

    deviceRegionMechanism_ = Engine::Ref<DeviceRegionMechanism>(CreateChild<DeviceRegionMechanism>("DeviceRegionMechanism"));
    // Has to exist before the provider check below, which reports to the tracker in the same call
    // and skips that report when there is none.
    analyticsTracker_ = Engine::Ref<AnalyticsTracker>(CreateChild<AnalyticsTracker>("AnalyticsTracker"));

    CheckAndInitProviders();

    // If the core is already up, the handler is called directly, so the work does not depend on an
    // event that may have been raised before this subscription.
    if (Core::IsInitialized()) OnCoreInitialization();
    Core::InitializationSucceeded().Add(this, &ZVSDK::OnCoreInitialization);
    Core::WillDeinitialize().Add(this, &ZVSDK::OnCoreWillDeinitialize);

    // The hook serves a single load: whichever outcome arrives first removes both subscriptions
    // through DisarmTesterHook.
    if (auto remote = Core::GetService<IFirebaseRemoteConfigService>()) {
        remote->RemoteConfigLoadingSucceeded().Add(this, &ZVSDK::OnTesterRemoteConfigLoaded);
        remote->RemoteConfigLoadingFailed().Add(this, &ZVSDK::OnTesterRemoteConfigFailed);
        testerHookArmed_ = true;
    }
}

// Forwards the mechanisms' events to the static ones the game listens to. Handlers look at
// analyticsTracker_ when they run, not when they are connected, because Setup calls this before
// the tracker exists.
void ZVSDK::ConnectMechanisms() {
    InterstitialMechanism& interstitial = *interstitialMechanism_;
    interstitial.InterstitialCloseEvent.Add(this, [] { InterstitialCloseEvent.Raise(); });
    interstitial.InterstitialClickEvent.Add(this, [] { InterstitialClickEvent.Raise(); });
    interstitial.InterstitialFailEvent.Add(this, [] { InterstitialFailEvent.Raise(); });
    // The placement goes to analytics only, since the static event has no arguments. Tracking runs
    // first, so the display is reported before game handlers react.
    interstitial.InterstitialDisplayEvent.Add(this, [this](std::string placement) {
        if (analyticsTracker_) analyticsTracker_->TrackDisplay(AdType::interstitial, placement);
        InterstitialDisplayEvent.Raise();
    });

    RewardedMechanism& rewarded = *rewardedMechanism_;
    rewarded.VideoCachedSuccessfulEvent.Add(this, [this] {
        if (analyticsTracker_) analyticsTracker_->TrackFill(AdType::rewarded);
    });
    rewarded.VideoCanceledEvent.Add(this, [this] {
        VideoCancelEvent.Raise();
        if (analyticsTracker_) analyticsTracker_->TrackFill(AdType::rewarded);
    });
    rewarded.VideoClickEvent.Add(this, [] { VideoClickEvent.Raise(); });
    rewarded.VideoSuccessEvent.Add(this, [] { VideoSuccessEvent.Raise(); });
    rewarded.VideoFailEvent.Add(this, [this](std::string placement) {
        if (analyticsTracker_) analyticsTracker_->TrackAdFail(AdType::rewarded, placement);
        VideoFailEvent.Raise();
    });
    rewarded.VideoDisplayEvent.Add(this, [this](std::string placement) {
        if (analyticsTracker_) analyticsTracker_->TrackDisplay(AdType::rewarded, placement);
        VideoDisplayEvent.Raise();
    });
}

// ---- service core and consent ----

ConsentStatus ZVSDK::ConsentStatusOf(ConsentType type) {
    // Without the service the answer is Unknown, which keeps StartAttribution from running and
    // leaves the social SDK's tracking setting alone.
    auto consent = Core::GetService<IConsentService>();
    if (!consent) {
        // A function-local static limits the warning to one per process, although provider checks
        // ask again and again.
        static bool logged = false;
        if (!logged) Velmora::Log::Warning("ZVSDK :: no consent service: every consent counts as unanswered");
        logged = true;
        return ConsentStatus::Unknown;
    }
    return consent->GetConsentStatus(type);
}

// The arguments are ignored because the check reads the current statuses from the service itself.
void ZVSDK::OnConsentStatusChanged(ConsentType, ConsentStatus) {
    CheckAndInitProviders();
}

void ZVSDK::OnCoreInitialization() {
    Velmora::Log::Info("ZVSDK :: OnCoreInitialization");
    if (auto remote = Core::GetService<IFirebaseRemoteConfigService>()) {
        // Remote config may be ready before or after the core. If it is ready, the fetch starts
        // now; otherwise FetchRemoteConfig waits for the initialization event.
        if (remote->IsRemoteConfigInitialized()) {
            Velmora::Log::Info("ZVSDK :: OnCoreInitialization :: IsRemoteConfigInitialized");
            FetchRemoteConfig();
        } else {
            remote->FirebaseRemoteConfigInitializedSuccessful().Add(this, &ZVSDK::FetchRemoteConfig);
        }
    }
    CheckAndInitProviders();
    if (auto consent = Core::GetService<IConsentService>())
        consent->ConsentStatusChanged().Add(this, &ZVSDK::OnConsentStatusChanged);
}

// Runs either as a direct call or as the event handler. It unsubscribes before fetching, so a
// later raise of the initialization event does not start another fetch through this subscription.
void ZVSDK::FetchRemoteConfig() {
    auto remote = Core::GetService<IFirebaseRemoteConfigService>();
    if (!remote) return;
    remote->FirebaseRemoteConfigInitializedSuccessful().Remove(this, &ZVSDK::FetchRemoteConfig);
    Velmora::Log::Info("ZVSDK :: OnFirebaseRemoteConfigInitializedSuccessfulEvent");
    Velmora::Log::Info("ZVSDK :: FetchRemoteConfig");
    remote->FetchRemoteConfig();
}

// The service is looked up again instead of being kept, so if it is already gone there is simply
// nothing to unsubscribe from.
void ZVSDK::OnCoreWillDeinitialize() {
    if (auto consent = Core::GetService<IConsentService>())
        consent->ConsentStatusChanged().Remove(this, &ZVSDK::OnConsentStatusChanged);
}

void ZVSDK::DisarmTesterHook() {
    if (auto remote = Core::GetService<IFirebaseRemoteConfigService>()) {
        remote->RemoteConfigLoadingSucceeded().Remove(this, &ZVSDK::OnTesterRemoteConfigLoaded);
        remote->RemoteConfigLoadingFailed().Remove(this, &ZVSDK::OnTesterRemoteConfigFailed);
    }
    // Cleared even when the service is gone, so the flag does not keep reporting a hook that can
    // no longer fire.
    testerHookArmed_ = false;
}

void ZVSDK::OnTesterRemoteConfigLoaded(const Velmora::Firebase::RemoteConfigDictionary&) {
    DisarmTesterHook();
    // "TESTER_GUI_ON" = "TRUE" opens the tester overlay, which this build does not have yet.
}

void ZVSDK::OnTesterRemoteConfigFailed() {
    DisarmTesterHook();
}

// ---- provider check ----

void ZVSDK::CheckAndInitProviders() {
    // This method reruns on many signals, so the start steps are guarded by flags or lookups and a
    // step that is not ready is left for a later pass. Any answered analytics consent starts
    // attribution, Denied included; only Unknown holds it back.
    ConsentStatus analytics = ConsentStatusOf(ConsentType::Analytics);
    if (analytics != ConsentStatus::Unknown && !appsFlyer_) StartAttribution();

    // The name searched for must match the name given to CreateChild, or each pass would add
    // another banner object.
    if (!Engine::GameObject::Find("BannerMechanism")) {
        auto& banner = CreateChild<BannerMechanism>("BannerMechanism");
        banner.BannerShown.Add(this, [] { BannerDisplayEvent.Raise(); });
    }

    // StartAttribution sets appsFlyer_ above, so a single pass can start attribution and go
    // straight on to the adverts.
    if (!adsInitialized_ && appsFlyer_) {
        auto remote = Core::GetService<IFirebaseRemoteConfigService>();
        bool loaded = remote && remote->IsRemoteConfigLoaded();
        // With this key at "TRUE" and no values loaded, adverts wait. If the remote config service
        // itself is missing, nothing is armed and a later pass tries again. The match is exact, so
        // "true" does not turn the wait on.
        if (GetLocalParameter("initialize_after_remote_config") == "TRUE" && !loaded) {
            // waitArmed_ stops repeated passes from adding the two handlers again while the load
            // is still running.
            if (remote && !waitArmed_) {
                waitArmed_ = true;
                remote->RemoteConfigLoadingSucceeded().Add(this, &ZVSDK::OnRemoteConfigForWaitLoaded);
                remote->RemoteConfigLoadingFailed().Add(this, &ZVSDK::OnRemoteConfigForWaitFailed);
            }
        } else {
            StartWaitRoutine();
        }
    }

    // Initialization can finish later than this call. The consent update then returns early, and
    // the completion callback reruns this whole check, which applies the consent at that point.
    InitSocialSdk();
    UpdateSocialSdkConsent();
    if (analyticsTracker_) analyticsTracker_->TrackNoTablet();
}

void ZVSDK::StartAttribution() {
    auto& provider = CreateChild<AppsFlyerProvider>("AppsFlyerProvider");
    // Stored before Initialize, so a provider check triggered from inside that call sees
    // attribution as started and does not create a second provider.
    appsFlyer_ = Engine::Ref<AppsFlyerProvider>(provider);
    provider.Initialize(GetLocalParameter("AppsFlyer_appId"), GetLocalParameter("AppsFlyer_devKey"));
}

void ZVSDK::InitSocialSdk() {
    auto& social = Platform::Vendors::Sdks::Social();
    if (isFbInitStarted_ || social.IsInitialized()) return;
    // Covers the time between the request and its completion, when IsInitialized may still be
    // false and another pass would repeat the request.
    isFbInitStarted_ = true;
    Platform::Vendors::SocialInitOptions options;
    options.appId = GetLocalParameter("Facebook_appId");
    options.locale = "en_US";
    // The callback holds a Ref instead of a plain pointer, because the component may be destroyed
    // before the SDK answers.
    Engine::Ref<ZVSDK> self(this);
    social.Init(options, [self] {
        // The SDK completes on its own thread.
        Engine::MainThread::Post([self] {
            // Tested on the main thread, right before use; if the component is gone, neither the
            // event nor the check runs.
            if (!self) return;
            FbInitComplete.Raise();
            self->CheckAndInitProviders();
        });
    });
}

void ZVSDK::UpdateSocialSdkConsent() {
    auto& social = Platform::Vendors::Sdks::Social();
    if (!social.IsInitialized()) return;
    // The empty option list is sent once per component, after the privacy policy has been granted.
    // Until then each pass asks again.
    if (!isFbCcpaSet_ && ConsentStatusOf(ConsentType::PrivacyPolicy) == ConsentStatus::Granted) {
        social.SetDataProcessingOptions({});
        isFbCcpaSet_ = true;
    }
    // This is sent again on every pass, so a changed answer reaches the SDK. Unknown matches
    // neither branch and leaves the SDK's setting as it is.
    ConsentStatus advertising = ConsentStatusOf(ConsentType::AdvertisingIdentifier);
    if (advertising == ConsentStatus::Granted)
        social.SetAdvertiserTrackingEnabled(true);
    else if (advertising == ConsentStatus::Denied)
        social.SetAdvertiserTrackingEnabled(false);
}

void ZVSDK::OnRemoteConfigForWaitLoaded(const Velmora::Firebase::RemoteConfigDictionary&) {
    OnRemoteConfigForWaitFailed();
}

// Shared by both outcomes, as the wait is for the end of the load and not for its success: a
// failed load delays the adverts but does not block them. Both handlers are removed before the
// routine starts.
void ZVSDK::OnRemoteConfigForWaitFailed() {
    if (auto remote = Core::GetService<IFirebaseRemoteConfigService>()) {
        remote->RemoteConfigLoadingSucceeded().Remove(this, &ZVSDK::OnRemoteConfigForWaitLoaded);
        remote->RemoteConfigLoadingFailed().Remove(this, &ZVSDK::OnRemoteConfigForWaitFailed);
    }
    waitArmed_ = false;
    StartWaitRoutine();
}

void ZVSDK::StartWaitRoutine() {
    if (adsInitialized_) return;
    // Set when the routine starts, not when a provider exists. This keeps later passes from
    // starting a second routine while the first one is waiting.
    adsInitialized_ = true;
    ++waitRoutinesStarted_;
    StartCoroutine(WaitBeforeProviders());
}

double ZVSDK::DeeplinkWaitSeconds() {
    // The first key wins whenever it is present, even if its value cannot be parsed; the second is
    // read only when the first is absent. For example, "2.5" gives 2.5 seconds, "-3" gives 0 and
    // "abc" gives the default of 6.
    std::string text = configuration_ && configuration_->count("deeplink_wait_time")
                           ? GetLocalParameter("deeplink_wait_time")
                           : GetLocalParameter("deepling_wait_time");
    double seconds = 0;
    // The finite check matters because an infinite value could parse and would then never let the
    // wait end.
    if (Engine::Invariant::TryParse(text, seconds) != Engine::Invariant::ParseResult::Ok || !std::isfinite(seconds))
        return DefaultDeeplinkWaitSeconds;
    return std::max(0.0, seconds);
}

Engine::Routine ZVSDK::WaitBeforeProviders() {
    // Moves provider creation out of the call that started the routine, so Setup or an event
    // handler can finish first.
    co_await Engine::WaitForEndOfFrame();
    const bool waitForDeeplink = GetLocalParameter("wait_for_deeplink") == "TRUE";
    // The timed wait applies to the first session only. With a wait of 6, the routine sleeps 6
    // seconds and then looks for conversion data.
    if (isFirstSession_ && waitForDeeplink)
        co_await Engine::WaitForSecondsRealtime(static_cast<float>(DeeplinkWaitSeconds()));
    // If the data is still missing, InitAds is left to the event and no time limit applies. Later
    // sessions skip the timed wait but still go through this test.
    if (waitForDeeplink && appsFlyer_ && !appsFlyer_->HasConversionData()) {
        appsFlyer_->ReceivedConversionData.Add(this, &ZVSDK::InitAds);
        co_return;
    }
    InitAds();
}

void ZVSDK::InitAds() {
    // InitAds can be reached directly or from this event; removing the handler first keeps further
    // conversion data from calling it again.
    if (appsFlyer_) appsFlyer_->ReceivedConversionData.Remove(this, &ZVSDK::InitAds);
    if (!Core::GetService<IConsentService>() || initializationComplete) return;
    // This static flag makes the rest of the method run once until ResetForTests clears it. It is
    // set before the event below, so a handler that leads back here returns at once.
    initializationComplete = true;
    // Raised before the provider is created, so a handler that reads adsProvider() still gets
    // null.
    InitializationStartEvent.Raise();
    const bool manualCaching = GetLocalParameter("manual_interstitial_caching") == "TRUE";

    // The second storefront's provider does not exist in this build: every storefront gets the
    // mediation adapter.
    auto& provider = CreateChild<AppLovinProvider>(mediationProvider);
    // The interface pointer is used for calls, and the Ref to the same component tells whether the
    // object still exists. Both have to be set together.
    adsProvider_ = &provider;
    adsProviderComponent_ = Engine::Ref<Engine::Component>(provider);
    // Consent and the banner handler are set before Initialize, so they are in place for whatever
    // it triggers. Unknown counts as not granted here.
    provider.SetConsent(ConsentStatusOf(ConsentType::PrivacyPolicy) == ConsentStatus::Granted);
    provider.BannerShowEvent().Add(this, [this] {
        if (analyticsTracker_) analyticsTracker_->TrackDisplay(AdType::banner, "");
        BannerDisplayEvent.Raise();
    });
    Platform::Vendors::Sdks::Attribution().SetAdditionalData({{"mediation", providerTag}});
    provider.Initialize(!manualCaching);
    // The mechanisms receive the provider only after Initialize has been called on it. Each one is
    // checked because it may have been destroyed during the waits.
    if (auto* banner = BannerMechanism::Instance()) banner->AdsProvider(&provider);
    if (interstitialMechanism_) interstitialMechanism_->AdsProvider(&provider);
    if (rewardedMechanism_) rewardedMechanism_->AdsProvider(&provider);
}

// ---- lifecycle ----

void ZVSDK::OnApplicationPause(bool paused) {
    // Raised only on the change from paused to running. A first call with false is silent because
    // isPaused_ starts as false; true followed by false raises the event once.
    if (isPaused_ && !paused) BackFromBackgroundEvent.Raise();
    isPaused_ = paused;
}

void ZVSDK::OnDestroy() {
    // Blocks any restart: Instance() returns null from here on, so operations called during
    // shutdown do nothing or return empty values.
    wasDestroyed = true;
    if (instance == this) instance = nullptr;
}

// ---- static operations ----

bool ZVSDK::IsRewardedReady(const std::string& placement) {
    // Even a plain query can create the whole layer, since Instance() starts it on first use.
    ZVSDK* sdk = Instance();
    return sdk && sdk->rewardedMechanism_ && sdk->rewardedMechanism_->IsRewardedReady(placement);
}

void ZVSDK::ShowRewarded(const std::string& placement) {
    ZVSDK* sdk = Instance();
    if (!sdk || !sdk->rewardedMechanism_) return;
    // The banner is told before the advert opens, and only if one is ready. ShowRewarded is called
    // in either case, so the mechanism also sees requests for placements that are not ready.
    if (sdk->rewardedMechanism_->IsRewardedReady(placement))
        if (auto* banner = BannerMechanism::Instance()) banner->FullscreenAdShowed();
    sdk->rewardedMechanism_->ShowRewarded(placement);
}

bool ZVSDK::IsRewardedShowed() {
    ZVSDK* sdk = Instance();
    return sdk && sdk->rewardedMechanism_ && sdk->rewardedMechanism_->IsRewardedShowed();
}

bool ZVSDK::IsInterstitialReady(const std::string& placement) {
    ZVSDK* sdk = Instance();
    return sdk && sdk->interstitialMechanism_ && sdk->interstitialMechanism_->IsInterstitialReady(placement);
}

void ZVSDK::ShowInterstitial(const std::string& placement) {
    ZVSDK* sdk = Instance();
    if (!sdk || !sdk->interstitialMechanism_) return;
    // Same order as in ShowRewarded: the banner hears first, and the mechanism is called whether
    // or not an advert is ready.
    if (sdk->interstitialMechanism_->IsInterstitialReady(placement))
        if (auto* banner = BannerMechanism::Instance()) banner->FullscreenAdShowed();
    sdk->interstitialMechanism_->ShowInterstitial(placement);
}

void ZVSDK::ShowBanner() {
    // Goes straight to the banner mechanism without calling Instance(), so this method does not
    // itself start the layer.
    if (wasDestroyed) return;
    if (auto* banner = BannerMechanism::Instance()) banner->ShowBanner();
}

void ZVSDK::HideBanner() {
    if (wasDestroyed) return;
    if (auto* banner = BannerMechanism::Instance()) banner->HideBanner(true);
}

void ZVSDK::StartCachingInterstitial() {
    ZVSDK* sdk = Instance();
    // The Ref is tested before the raw pointer is used, because adsProvider_ alone cannot show
    // that the provider has been destroyed.
    if (sdk && sdk->adsProviderComponent_) sdk->adsProvider_->StartCachingInterstitial();
}

std::string ZVSDK::GetParameter(const std::string& key) {
    std::string remote = GetRemoteParameter(key);
    // A non-empty remote value wins. With "5" remote and "3" local the result is "5"; an empty or
    // missing remote value gives "3".
    return remote.empty() ? GetLocalParameter(key) : remote;
}

std::string ZVSDK::GetRemoteParameter(const std::string& key) {
    auto remote = Core::GetService<IFirebaseRemoteConfigService>();
    // Values are read only after a completed load; before that, every key gives an empty text and
    // GetParameter falls back to the local value.
    if (!remote || !remote->IsRemoteConfigLoaded()) return {};
    const auto& values = remote->RemoteConfig();
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

std::string ZVSDK::GetLocalParameter(const std::string& key) {
    // Uses the instance pointer directly, so reading a key does not start the layer. A missing key
    // and a key with an empty value look the same to the caller.
    if (wasDestroyed || !instance || !instance->configuration_) return {};
    auto it = instance->configuration_->find(key);
    return it == instance->configuration_->end() ? std::string() : it->second;
}

std::string ZVSDK::GetAppId() {
    return GetLocalParameter("appId");
}

std::string ZVSDK::GetDeviceRegion() {
    ZVSDK* sdk = Instance();
    if (!sdk || !sdk->deviceRegionMechanism_) return {};
    return sdk->deviceRegionMechanism_->GetDeviceLocalization();
}

void ZVSDK::SetReviewMode(bool reviewMode) {
    ZVSDK* sdk = Instance();
    if (!sdk || !reviewMode || sdk->reviewPopupShowed_) return;
    // Any value other than "FALSE", in any letter case, lets the popup through. Returning here
    // leaves the flag unset, so a later call checks the parameter again.
    if (Upper(GetParameter("ZVSDK_SHOW_IDFA_POPUP")) == "FALSE") return;
    // Set before the coroutine starts, so repeated calls do not open a second popup while the
    // first is showing, nor after it has failed.
    sdk->reviewPopupShowed_ = true;
    sdk->StartCoroutine(sdk->AskForConsent(ConsentType::AdvertisingIdentifier, true));
}

void ZVSDK::ShowConsent() {
    ZVSDK* sdk = Instance();
    if (!sdk) return;
    // Asks for both consents in one request, and asks again even if they were denied earlier,
    // because unlessDenied is false.
    sdk->StartCoroutine(sdk->AskForConsent(ConsentType::PrivacyPolicy | ConsentType::Analytics, false));
}

Engine::Routine ZVSDK::AskForConsent(ConsentType type, bool unlessDenied) {
    auto consent = Core::GetService<IConsentService>();
    if (!consent) co_return;
    if (unlessDenied && consent->GetConsentStatus(type) == ConsentStatus::Denied) co_return;
    // An error text in the result and a thrown exception both end in this flag, so either gives
    // the same single log line. The user's answer is not read here; it reaches this layer through
    // ConsentStatusChanged.
    bool failed = false;
    try {
        auto result = co_await consent->AskForConsentAsync(type);
        failed = !result.Error().empty();
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed) Velmora::Log::Error("Error while showing popup");
}

void ZVSDK::TrackNoRewardedVideo(const std::string& placement) {
    ZVSDK* sdk = Instance();
    if (sdk && sdk->analyticsTracker_) sdk->analyticsTracker_->TrackAdFail(AdType::rewarded, placement);
}

namespace {
// Runs the call only while the service exists and the layer has not been destroyed; otherwise the
// report is dropped. It does not need a ZVSDK instance, so it works before the layer starts.
template <class F> void WithCrashlytics(F&& call) {
    if (ZVSDK::wasDestroyed) return;
    if (auto crashlytics = Core::GetService<IFirebaseCrashlyticsService>()) call(*crashlytics);
}
} // namespace

void ZVSDK::CrashlyticsSetCustomKey(const std::string& key, const std::string& value) {
    WithCrashlytics([&](IFirebaseCrashlyticsService& c) { c.SetCustomKey(key, value); });
}
void ZVSDK::CrashlyticsSetCustomKey(const std::string& key, int32_t value) {
    WithCrashlytics([&](IFirebaseCrashlyticsService& c) { c.SetCustomKey(key, value); });
}
void ZVSDK::CrashlyticsSetCustomKey(const std::string& key, float value) {
    WithCrashlytics([&](IFirebaseCrashlyticsService& c) { c.SetCustomKey(key, value); });
}
void ZVSDK::CrashlyticsSetCustomKey(const std::string& key, bool value) {
    WithCrashlytics([&](IFirebaseCrashlyticsService& c) { c.SetCustomKey(key, value); });
}
void ZVSDK::CrashlyticsLogMessage(const std::string& message) {
    WithCrashlytics([&](IFirebaseCrashlyticsService& c) { c.LogMessage(message); });
}
void ZVSDK::CrashlyticsSetUserId(const std::string& id) {
    WithCrashlytics([&](IFirebaseCrashlyticsService& c) { c.SetUserId(id); });
}
void ZVSDK::CrashlyticsLogException(const std::exception& exception) {
    WithCrashlytics([&](IFirebaseCrashlyticsService& c) { c.LogException(exception); });
}
void ZVSDK::SetCrashlyticsCollectionEnabled(bool enabled) {
    WithCrashlytics([&](IFirebaseCrashlyticsService& c) { c.SetCrashlyticsCollectionEnabled(enabled); });
}

void ZVSDK::ShowWifiSettings() {
    if (wasDestroyed) return;
    using namespace Platform::Native;
    try {
        JClass player("com.quarlo.platform.Player");
        JObject activity = player.GetStatic("currentActivity").AsObject();
        JObject intent = NewObject("android.content.Intent", {JValue("android.settings.WIFI_SETTINGS")});
        // Started from the current activity, which is why the intent needs no new-task flag, as it
        // would from another kind of context.
        activity.Call("startActivity", {JValue(intent)});
        intent.Release();
        activity.Release();
        player.Release();
    } catch (const JavaException& e) {
        // A Java failure, such as a device without this settings screen, is logged and does not
        // reach the game.
        Velmora::Log::Error(std::string("ZVSDK :: ShowWifiSettings :: ") + e.what());
    }
}

} // namespace Quarlo::VarozIrivez
