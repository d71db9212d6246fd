#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/events/Event.h"
#include "sdk/ads/IAdsProvider.h"

#include <cstdint>

// The game's one banner slot: the show intent, the provider's or a house banner on every N-th show, the
// real-time refresh, the hide and restore around full-screen adverts, and a show queued until the
// provider exists.
class BannerMechanism : public Engine::Component {
public:
    static inline BannerMechanism* instance = nullptr;
    static BannerMechanism* Instance() { return instance; }
    // False while no banner mechanism exists.
    static bool BannerOnScreen() { return instance && instance->bannerOnScreen; }

    Engine::Event<> BannerShown;
    Engine::Event<>& BannerShowedEvent() { return BannerShown; }

    bool bannerOnScreen = false;
    bool bannerShouldBeShowed = false;
    int32_t count = 0;
    int32_t interval = 0;
    float timer = 0;
    float refreshTimer = 0;
    bool timerRunning = false;
    float yelkBannerTime = 0;
    bool yelkOnScreen = false;
    bool interstitialOnScreen = false;
    bool bannerQueued = false;

    ~BannerMechanism() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    Quarlo::VarozIrivez::IAdsProvider* AdsProvider() const { return adsProvider_.Get(); }
    void AdsProvider(Quarlo::VarozIrivez::IAdsProvider* provider);
    void ShowBanner();
    void HideBanner(bool isUserAction);
    void FullscreenAdShowed();

private:
    void AfterFullscreenAd();
    void ReloadBanners();
    void CatchBanner();
    Engine::Routine BannerQueue();

    Quarlo::VarozIrivez::AdsProviderRef adsProvider_;
};
