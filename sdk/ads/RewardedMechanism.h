#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/events/Event.h"
#include "sdk/ads/IAdsProvider.h"
#include "sdk/services/firebase/IFirebaseRemoteConfigService.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Quarlo::VarozIrivez {

// Chooses, for every rewarded request, the provider's video or a house advert, and turns both sources'
// answers into one set of six events.
class RewardedMechanism : public Engine::Component {
public:
    Engine::Event<> VideoCachedSuccessfulEvent;
    Engine::Event<std::string> VideoDisplayEvent;
    Engine::Event<> VideoSuccessEvent;
    Engine::Event<std::string> VideoFailEvent;
    Engine::Event<> VideoCanceledEvent;
    Engine::Event<> VideoClickEvent;

    int32_t normalAdsCounter = 0;
    int32_t cpRewardedInterval = -1;
    std::string lastPlacement;

    virtual void OnVideoCachedSuccessfulEvent();
    virtual void OnVideoDisplayEvent(std::string placement);
    virtual void OnVideoSuccessEvent();
    virtual void OnVideoFailEvent(std::string placement);
    virtual void OnVideoCanceledEvent();
    virtual void OnVideoClickEvent();

    void Initialize();
    void GetConfiguration();
    // Taken once; a second provider is ignored.
    void AdsProvider(IAdsProvider* provider);
    IAdsProvider* adsProvider() const { return adsProvider_.Get(); }
    bool IsRewardedReady(const std::string& placement);
    void ShowRewarded(const std::string& placement);
    bool IsRewardedShowed();
    bool IsCpRewardedReady();

private:
    bool LoadCpRewarded();
    Engine::Routine FailAtEndOfFrame();

    AdsProviderRef adsProvider_;
};

// Runs `read` now when the remote configuration is loaded, and after every later successful load while
// `owner` lives. False without the remote-configuration service (nothing is subscribed then).
bool WatchRemoteConfiguration(const Engine::Component& owner, std::function<void()> read);

// Reads a house-advert interval from a configuration text: empty keeps `current`, anything but a
// 32-bit integer gives -1.
int32_t ReadHouseAdInterval(const std::string& text, int32_t current);

} // namespace Quarlo::VarozIrivez
