#pragma once

#include "engine/events/Event.h"
#include "platform/native/NativeWorker.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>

namespace Platform::Vendors {

// What the mediation SDK reports about one advert.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string format; // "REWARDED", "INTER", "BANNER"
    std::string networkName;
    std::string placement;
    double revenue = 0;
};

struct AdError {
    int code = 0;
    std::string message;
};

// The callbacks of one advert format, raised from the SDK's callback thread.
struct AdFormatEvents {
    Engine::Event<std::string, AdInfo> OnAdLoadedEvent;
    Engine::Event<std::string, AdError> OnAdLoadFailedEvent;
    Engine::Event<std::string, AdError, AdInfo> OnAdDisplayFailedEvent;
    Engine::Event<std::string, AdInfo> OnAdDisplayedEvent;
    Engine::Event<std::string, AdInfo> OnAdClickedEvent;
    Engine::Event<std::string, AdInfo> OnAdHiddenEvent;
    Engine::Event<std::string, AdInfo> OnAdReceivedRewardEvent; // rewarded only
    Engine::Event<std::string, AdInfo> OnAdRevenuePaidEvent;
};

enum class BannerPosition { TopCenter, BottomCenter };

// The ad-mediation SDK as the adapter sees it. Calls come from the main thread; the callbacks arrive
// on a thread of the SDK's choice.
class IAdMediationSdk {
public:
    virtual ~IAdMediationSdk() = default;

    Engine::Event<> OnSdkInitializedEvent;
    AdFormatEvents Rewarded;
    AdFormatEvents Interstitial;
    AdFormatEvents Banner;
    AdFormatEvents RewardedInterstitial;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;

    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnit, const std::string& placement) = 0;

    virtual void LoadInterstitial(const std::string& adUnit) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
    virtual void ShowInterstitial(const std::string& adUnit, const std::string& placement) = 0;

    virtual void CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;

    virtual void ShowMediationDebugger() = 0;
};

// How the simulated SDK behaves. The program keeps the defaults (full fill); tests script the rest.
struct AdMediationScript {
    double initializeSeconds = 1;
    double loadSeconds = 2;
    bool fill = true;
    // Outcomes of the next loads, taken in order before `fill` applies.
    std::deque<bool> nextLoads;
    double rewardedSeconds = 5;
    double interstitialSeconds = 3;
    bool grantReward = true;
    // The next show of either format fails to display.
    bool failNextDisplay = false;
    double revenueMin = 0.002;
    double revenueMax = 0.02;
    uint64_t seed = 1;
    std::string networkName = "SimulatedNetwork";
    // Callbacks from the SDK's worker (as the phone's SDK does) or posted to the main thread.
    bool callbackOnMainThread = false;
};

// A mediation SDK that fills from nowhere: delays run on the plug-ins' clock (the world's unscaled
// clock in a headless run), so a seeded run shows, rewards and fails the same adverts at the same
// frames. Every call is journaled in the current native registry under ClassPath.
class SimulatedAdMediationSdk final : public IAdMediationSdk {
public:
    static constexpr const char* ClassPath = "vendor.mediation.Sdk";

    explicit SimulatedAdMediationSdk(AdMediationScript script = {});
    ~SimulatedAdMediationSdk() override;

    void SetScript(AdMediationScript script);
    AdMediationScript script() const;
    // Ends the worker; nothing is reported afterwards.
    void Stop();

    void SetSdkKey(const std::string& key) override;
    void SetUserId(const std::string& userId) override;
    void InitializeSdk() override;
    bool IsInitialized() const override;
    void SetHasUserConsent(bool consent) override;
    void SetDoNotSell(bool doNotSell) override;
    void LoadRewardedAd(const std::string& adUnit) override;
    bool IsRewardedAdReady(const std::string& adUnit) const override;
    void ShowRewardedAd(const std::string& adUnit, const std::string& placement) override;
    void LoadInterstitial(const std::string& adUnit) override;
    bool IsInterstitialReady(const std::string& adUnit) const override;
    void ShowInterstitial(const std::string& adUnit, const std::string& placement) override;
    void CreateBanner(const std::string& adUnit, BannerPosition position) override;
    void ShowBanner(const std::string& adUnit) override;
    void HideBanner(const std::string& adUnit) override;
    void ShowMediationDebugger() override;

    // What the SDK holds, for tests.
    bool HasUserConsent() const;
    bool BannerVisible() const;
    int BannersCreated() const;
    int LoadsRequested() const;

private:
    struct Shared;
    void Journal(const char* method, std::initializer_list<std::string> args = {}) const;
    bool IsReady(const std::string& adUnit) const;
    void Load(AdFormatEvents& events, const std::string& adUnit, const char* format);
    void Show(AdFormatEvents& events, const std::string& adUnit, const std::string& placement, const char* format,
              double seconds, bool rewarded);
    // Runs `report` after `seconds` on the SDK's clock, on the scripted callback thread.
    void Later(double seconds, std::function<void()> report);

    std::shared_ptr<Shared> shared_;
    Native::NativeWorker worker_;
};

} // namespace Platform::Vendors
