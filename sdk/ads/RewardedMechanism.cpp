/*
 * Serves rewarded requests from a due house turn, the provider or the house fallback, in that
 * order, and reports a failure at the end of the frame when none takes the request. The provider's
 * events pass through the virtual On... handlers, which raise the public events. The two free
 * functions are shared helpers: one runs a reader whenever remote values load, the other turns a
 * parameter's text into a house interval.
 */
#include "sdk/ads/RewardedMechanism.h"

#include "engine/text/Parse.h"
#include "sdk/ads/ZVSDK.h"
#include "sdk/core/locator/Core.h"

namespace Quarlo::VarozIrivez {

using Velmora::Core;
using Velmora::Firebase::IFirebaseRemoteConfigService;

// With a current value of 3, an empty text gives 3, "5" gives 5 and "abc" gives -1, which rules
// house adverts out.
int32_t ReadHouseAdInterval(const std::string& text, int32_t current) {
    if (text.empty()) return current;
    int32_t value = 0;
    if (Engine::Invariant::TryParse(text, value) != Engine::Invariant::ParseResult::Ok) return -1;
    return value;
}

// This handler and the ones below are what AdsProvider subscribes. They are virtual, so a subclass
// can act on an answer before or instead of raising the event.
void RewardedMechanism::OnVideoCachedSuccessfulEvent() {
    VideoCachedSuccessfulEvent.Raise();
}
void RewardedMechanism::OnVideoDisplayEvent(std::string placement) {
    VideoDisplayEvent.Raise(std::move(placement));
}
void RewardedMechanism::OnVideoSuccessEvent() {
    VideoSuccessEvent.Raise();
}
void RewardedMechanism::OnVideoFailEvent(std::string placement) {
    VideoFailEvent.Raise(std::move(placement));
}
void RewardedMechanism::OnVideoCanceledEvent() {
    VideoCanceledEvent.Raise();
}
void RewardedMechanism::OnVideoClickEvent() {
    VideoClickEvent.Raise();
}

bool WatchRemoteConfiguration(const Engine::Component& owner, std::function<void()> read) {
    auto remote = Core::GetService<IFirebaseRemoteConfigService>();
    if (!remote) return false;
    // A load that has already finished may raise no further event, so its values are read at once;
    // the subscription below covers later loads.
    if (remote->IsRemoteConfigLoaded()) read();
    // The dictionary is not used: the values are read through the facade.
    remote->RemoteConfigLoadingSucceeded().Add(&owner, [read](const Velmora::Firebase::RemoteConfigDictionary&) { read(); });
    return true;
}

void RewardedMechanism::Initialize() {
    // Without the service the interval stays -1 for the run.
    WatchRemoteConfiguration(*this, [this] { GetConfiguration(); });
}

void RewardedMechanism::GetConfiguration() {
    cpRewardedInterval = ReadHouseAdInterval(ZVSDK::GetParameter("YelkRewardedInterval"), cpRewardedInterval);
    if (cpRewardedInterval >= 1) LoadCpRewarded();
}

void RewardedMechanism::AdsProvider(IAdsProvider* provider) {
    // Returning early on a repeated call keeps the handlers from being subscribed twice.
    if (adsProvider_.WasSet() || !provider) return;
    adsProvider_ = AdsProviderRef(provider);
    provider->VideoCachedSuccessfulEvent().Add(this, &RewardedMechanism::OnVideoCachedSuccessfulEvent);
    provider->VideoDisplayEvent().Add(this, &RewardedMechanism::OnVideoDisplayEvent);
    provider->VideoSuccessEvent().Add(this, &RewardedMechanism::OnVideoSuccessEvent);
    provider->VideoFailEvent().Add(this, &RewardedMechanism::OnVideoFailEvent);
    provider->VideoCaneceledEvent().Add(this, &RewardedMechanism::OnVideoCanceledEvent);
    provider->VideoClickEvent().Add(this, &RewardedMechanism::OnVideoClickEvent);
}

// House adverts come from the cross-promotion service, which this build does not run: no advert can
// be taken, so every house turn falls through to the provider or to the failure.
bool RewardedMechanism::LoadCpRewarded() {
    return false;
}

bool RewardedMechanism::IsCpRewardedReady() {
    return LoadCpRewarded();
}

bool RewardedMechanism::IsRewardedReady(const std::string& placement) {
    // Once there is a provider its answer is final: the house is asked only without one, whereas
    // InterstitialMechanism also falls back to it when the provider is not ready.
    if (IAdsProvider* provider = adsProvider_.Get()) return provider->IsVideoAvailable(placement);
    return cpRewardedInterval >= 0 && LoadCpRewarded();
}

void RewardedMechanism::ShowRewarded(const std::string& placement) {
    lastPlacement = placement;
    // An interval of 1 makes a house turn due at every request; an interval of 4 makes it due
    // after three counted provider videos.
    if (cpRewardedInterval >= 1 && normalAdsCounter + 1 >= cpRewardedInterval && LoadCpRewarded()) return;
    if (IAdsProvider* provider = adsProvider_.Get(); provider && provider->IsVideoAvailable(placement)) {
        ++normalAdsCounter;
        provider->ShowVideo(placement);
        return;
    }
    if (cpRewardedInterval >= 0 && LoadCpRewarded()) return;
    StartCoroutine(FailAtEndOfFrame());
}

Engine::Routine RewardedMechanism::FailAtEndOfFrame() {
    co_await Engine::WaitForEndOfFrame();
    // Goes through the virtual handler, so a failure raised here takes the same path as one
    // reported by the provider.
    OnVideoFailEvent(lastPlacement);
}

bool RewardedMechanism::IsRewardedShowed() {
    IAdsProvider* provider = adsProvider_.Get();
    return provider && provider->IsVideoShowed();
}

} // namespace Quarlo::VarozIrivez
