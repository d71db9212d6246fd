/*
 * Runs the banner slot by keeping the wish for a banner, bannerShouldBeShowed, apart from what is
 * up now, bannerOnScreen. ShowBanner records the wish, reads the remote timings and gives the turn
 * to the provider or the house slot. FullscreenAdShowed takes the banner down but keeps the wish,
 * and the close, fail, cancel and success events bring it back through AfterFullscreenAd. Update
 * checks the refresh timer each frame.
 */
#include "sdk/ads/BannerMechanism.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/text/Parse.h"
#include "sdk/ads/ZVSDK.h"

#include <exception>

using Quarlo::VarozIrivez::ZVSDK;

BannerMechanism::~BannerMechanism() {
    // The comparison keeps an older object from clearing a newer one that has taken its place.
    if (instance == this) instance = nullptr;
}

void BannerMechanism::Awake() {
    instance = this;
    ZVSDK::InterstitialCloseEvent.Add(this, &BannerMechanism::AfterFullscreenAd);
    ZVSDK::InterstitialFailEvent.Add(this, &BannerMechanism::AfterFullscreenAd);
    ZVSDK::VideoCancelEvent.Add(this, &BannerMechanism::AfterFullscreenAd);
    ZVSDK::VideoFailEvent.Add(this, &BannerMechanism::AfterFullscreenAd);
    ZVSDK::VideoSuccessEvent.Add(this, &BannerMechanism::AfterFullscreenAd);
}

void BannerMechanism::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Moves the subscription from the old provider to the new one. Get answers null for a destroyed
// provider, so nothing is removed from a dead object; passing null just detaches.
void BannerMechanism::AdsProvider(Quarlo::VarozIrivez::IAdsProvider* provider) {
    if (auto* previous = adsProvider_.Get()) previous->BannerShowEvent().Remove(this, &BannerMechanism::CatchBanner);
    adsProvider_ = Quarlo::VarozIrivez::AdsProviderRef(provider);
    if (provider) provider->BannerShowEvent().Add(this, &BannerMechanism::CatchBanner);
}

void BannerMechanism::AfterFullscreenAd() {
    interstitialOnScreen = false;
    if (bannerShouldBeShowed && !bannerOnScreen) ShowBanner();
}

void BannerMechanism::ShowBanner() {
    if (!ZVSDK::InitializationComplete() || bannerOnScreen || interstitialOnScreen) return;
    // Resets the slot and its timer. It also clears the wish, so the wish must be set after this
    // call.
    HideBanner(true);
    bannerShouldBeShowed = true;

    std::string refresh = ZVSDK::GetRemoteParameter("BannerRefreshTime");
    if (refresh.empty()) {
        refreshTimer = 20;
    } else {
        try {
            // Text that is not a number keeps the previous time: 45 stays 45, while on the first
            // show the initial 0 remains and becomes 20 below.
            refreshTimer = Engine::Invariant::ParseFloat(refresh);
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("yelk banner time refresh parse error: ") + e.what());
        }
    }
    timerRunning = true;
    if (refreshTimer <= 0) refreshTimer = 20; // a refresh time of 0 or below would refresh every frame
    timer = Engine::Time::realtimeSinceStartup();

    std::string intervalText = ZVSDK::GetRemoteParameter("YelkBannerInterval");
    if (intervalText.empty()) {
        interval = 0;
    } else {
        try {
            interval = Engine::Invariant::ParseInt32(intervalText);
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("yelk banner interval is not a number: ") + e.what());
            interval = 0;
        }
    }

    auto* provider = adsProvider_.Get();
    // With an interval of 3 the house turns are counts 0, 3 and 6, and with 1 every turn is one.
    // The first test also keeps a zero interval out of the modulo.
    if (interval >= 1 && count % interval == 0) {
        // The house turn: no cross-promotion service runs in this build, so the slot stays empty
        // until the next refresh or show, with the provider's banner down.
        yelkOnScreen = true;
        if (provider) provider->HideBanner();
        bannerOnScreen = true;
        ++count;
        return;
    }
    if (provider) {
        provider->ShowBanner();
        bannerOnScreen = true;
        ++count;
    } else if (!bannerQueued) {
        // Lets only one waiting coroutine run, however often a show is requested.
        bannerQueued = true;
        StartCoroutine(BannerQueue());
    }
}

// True means the banner is no longer wanted; false is a temporary hide that keeps the wish for a
// later restore.
void BannerMechanism::HideBanner(bool isUserAction) {
    if (yelkOnScreen) yelkBannerTime += Engine::Time::realtimeSinceStartup() - timer;
    if (isUserAction) bannerShouldBeShowed = false;
    bannerOnScreen = false;
    yelkOnScreen = false;
    timerRunning = false;
    if (yelkBannerTime > refreshTimer) yelkBannerTime = 0; // the held house banner is used up
    if (auto* provider = adsProvider_.Get()) provider->HideBanner();
}

void BannerMechanism::FullscreenAdShowed() {
    interstitialOnScreen = true;
    if (bannerOnScreen) HideBanner(false);
}

void BannerMechanism::Update() {
    ReloadBanners();
}

void BannerMechanism::ReloadBanners() {
    // An interval of 0 switches this refresh off. The hide must come first, because ShowBanner
    // returns at once while bannerOnScreen is set.
    if (timerRunning && Engine::Time::realtimeSinceStartup() - timer > refreshTimer && interval != 0) {
        HideBanner(false);
        ShowBanner();
    }
}

// Takes the provider's banner down again if it announces one during a house turn.
void BannerMechanism::CatchBanner() {
    if (auto* provider = adsProvider_.Get(); yelkOnScreen && provider) provider->HideBanner();
}

Engine::Routine BannerMechanism::BannerQueue() {
    for (;;) {
        if (auto* provider = adsProvider_.Get()) {
            // A show queued before the provider existed must not put a banner over a full-screen
            // advert or after the player hid it.
            if (bannerShouldBeShowed && !interstitialOnScreen) provider->ShowBanner();
            bannerQueued = false;
            co_return;
        }
        // Looks for a provider once per real second, so a paused or slowed game time does not hold
        // it up.
        co_await Engine::WaitForSecondsRealtime(1);
    }
}
