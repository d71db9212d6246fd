#pragma once

#include "engine/events/Event.h"

#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace Quarlo::VarozIrivez {

// What serves mediated adverts, as the facade and the three mechanisms see it.
class IAdsProvider {
public:
    virtual ~IAdsProvider() = default;

    virtual Engine::Event<>& AdFailEvent() = 0;
    virtual Engine::Event<>& EndOfAdEvent() = 0;
    virtual Engine::Event<>& InterstitialCachedSuccessfulEvent() = 0;
    virtual Engine::Event<>& InterstitialCachedFailEvent() = 0;
    virtual Engine::Event<std::string>& InterstitialDisplayEvent() = 0;
    virtual Engine::Event<>& InterstitialClickedEvent() = 0;
    virtual Engine::Event<>& GetInterstitialRequestEvent() = 0;
    virtual Engine::Event<>& VideoCachedSuccessfulEvent() = 0;
    virtual Engine::Event<>& VideoCachedFailEvent() = 0;
    virtual Engine::Event<std::string>& VideoDisplayEvent() = 0;
    virtual Engine::Event<>& VideoSuccessEvent() = 0;
    virtual Engine::Event<std::string>& VideoFailEvent() = 0;
    virtual Engine::Event<>& VideoCaneceledEvent() = 0;
    virtual Engine::Event<>& VideoClickEvent() = 0;
    virtual Engine::Event<>& GetVideoRequestEvent() = 0;
    virtual Engine::Event<>& BannerShowEvent() = 0;
    virtual Engine::Event<>& BannerHideEvent() = 0;
    virtual Engine::Event<>& BannerIsNotShownEvent() = 0;
    virtual Engine::Event<std::string>& ClickOnBannerEvent() = 0;

    virtual void Initialize(bool autoInterstitialCaching) = 0;
    virtual void SetConsent(bool hasConsent) = 0;
    virtual void StartCachingInterstitial() = 0;
    virtual bool IsInterstitialReady(const std::string& placement) = 0;
    virtual void ShowAdWithLocation(const std::string& placement) = 0;
    virtual bool IsVideoAvailable(const std::string& placement) = 0;
    virtual bool IsVideoShowed() = 0;
    virtual void ShowVideo(const std::string& placement) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

// A provider held by the mechanisms: answers null once a provider that lives in the scene was
// destroyed (a provider that is no scene object lives as long as its owner).
class AdsProviderRef {
public:
    AdsProviderRef() = default;
    explicit AdsProviderRef(IAdsProvider* provider) : provider_(provider) {
        if (auto* object = dynamic_cast<Engine::Object*>(provider)) {
            life_ = object->LifeToken();
            scene_ = true;
        }
    }
    IAdsProvider* Get() const {
        if (!provider_) return nullptr;
        if (!scene_) return provider_;
        auto life = life_.lock();
        return life && life->alive.load(std::memory_order_acquire) ? provider_ : nullptr;
    }
    IAdsProvider* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Set once, even if the provider has gone since.
    bool WasSet() const { return provider_ != nullptr; }

private:
    IAdsProvider* provider_ = nullptr;
    std::weak_ptr<Engine::ObjectLife> life_;
    bool scene_ = false;
};

} // namespace Quarlo::VarozIrivez
