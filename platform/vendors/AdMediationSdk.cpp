/*
 * Simulates an advertising SDK whose calls change shared state and report back later through
 * events. An advert must be initialized for, loaded and then shown, and showing uses it up; calls
 * out of that order are journaled but otherwise ignored. Load and Show take their outcome from the
 * script under the lock, then hand the events to Later, which runs them on the worker or the main
 * thread. Events are raised with the lock released, so handlers can call back into the SDK.
 */
#include "platform/vendors/AdMediationSdk.h"

#include "engine/threads/MainThread.h"
#include "platform/vendors/VendorJournal.h"

#include <atomic>
#include <cmath>
#include <set>

namespace Platform::Vendors {

// Kept apart from the SDK object so that queued jobs can hold a weak pointer to it and find out
// whether the SDK still exists and runs. The mutex guards the plain fields; alive is atomic
// because it is read without the lock.
struct SimulatedAdMediationSdk::Shared {
    mutable std::mutex mutex;
    AdMediationScript script;
    std::mt19937_64 random;
    std::atomic<bool> alive{true};
    bool initialized = false;
    bool initializing = false;
    bool consent = false;
    bool bannerVisible = false;
    int bannersCreated = 0;
    int loads = 0;
    std::set<std::string> ready;   // ad units with a loaded advert
    std::set<std::string> loading; // ad units with a load in flight
};

SimulatedAdMediationSdk::SimulatedAdMediationSdk(AdMediationScript script) : shared_(std::make_shared<Shared>()) {
    SetScript(std::move(script));
}

SimulatedAdMediationSdk::~SimulatedAdMediationSdk() {
    Stop();
}

void SimulatedAdMediationSdk::Stop() {
    // Cleared before the worker is stopped, so a job that starts meanwhile drops its report.
    // Nothing sets it back: after Stop no further event is raised, and InitializeSdk can no longer
    // complete.
    shared_->alive = false;
    worker_.Stop();
}

void SimulatedAdMediationSdk::SetScript(AdMediationScript script) {
    std::lock_guard lock(shared_->mutex);
    // The seed must be read before the script is moved away. Reseeding restarts the revenue
    // sequence, so the same seed and the same order of shows repeat the same amounts.
    shared_->random.seed(script.seed);
    shared_->script = std::move(script);
}

// The copy shows the script as it stands now: loads already taken from nextLoads are gone and a
// used failNextDisplay is false.
AdMediationScript SimulatedAdMediationSdk::script() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->script;
}

void SimulatedAdMediationSdk::Journal(const char* method, std::initializer_list<std::string> args) const {
    JournalVendorCall(ClassPath, method, args);
}

// Must be called without the lock, which it takes itself. The reply thread is fixed at this point,
// so a script change affects later reports only.
void SimulatedAdMediationSdk::Later(double seconds, std::function<void()> report) {
    bool onMain;
    {
        std::lock_guard lock(shared_->mutex);
        onMain = shared_->script.callbackOnMainThread;
    }
    // Rounds to whole milliseconds and treats negative times as zero: 0.25 gives 250, 0.0004 gives
    // 0 and -1 gives 0.
    auto delay = std::chrono::milliseconds(static_cast<int64_t>(std::llround(std::max(0.0, seconds) * 1000)));
    std::weak_ptr<Shared> weak = shared_;
    worker_.Schedule(delay, [weak, onMain, report = std::move(report)] {
        auto shared = weak.lock();
        if (!shared || !shared->alive) return;
        if (!onMain) {
            report();
            return;
        }
        // Checked a second time because the SDK may be stopped between the post and the main
        // thread's drain.
        Engine::MainThread::Post([weak, report] {
            auto s = weak.lock();
            if (s && s->alive) report();
        });
    });
}

void SimulatedAdMediationSdk::SetSdkKey(const std::string&) {
    // The key is a secret: the journal keeps only that it was set.
    Journal("setSdkKey", {"<set>"});
}

void SimulatedAdMediationSdk::SetUserId(const std::string& userId) {
    Journal("setUserId", {userId});
}

void SimulatedAdMediationSdk::InitializeSdk() {
    Journal("initializeSdk");
    double seconds;
    {
        std::lock_guard lock(shared_->mutex);
        // A repeated call, during or after initialization, raises no second event.
        if (shared_->initialized || shared_->initializing) return;
        shared_->initializing = true;
        seconds = shared_->script.initializeSeconds;
    }
    Later(seconds, [this] {
        {
            // The state changes when the delay is over, before the event, so a handler sees
            // IsInitialized as true and can load at once.
            std::lock_guard lock(shared_->mutex);
            shared_->initialized = true;
        }
        OnSdkInitializedEvent.Raise();
    });
}

bool SimulatedAdMediationSdk::IsInitialized() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->initialized;
}

void SimulatedAdMediationSdk::SetHasUserConsent(bool consent) {
    Journal("setHasUserConsent", {consent ? "true" : "false"});
    std::lock_guard lock(shared_->mutex);
    shared_->consent = consent;
}

void SimulatedAdMediationSdk::SetDoNotSell(bool doNotSell) {
    Journal("setDoNotSell", {doNotSell ? "true" : "false"});
}

bool SimulatedAdMediationSdk::HasUserConsent() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->consent;
}

// The events object is captured by reference and must outlive the queued job; callers pass members
// of this SDK. Ready and loading are keyed by ad unit alone, so both formats share the state of a
// unit with the same name.
void SimulatedAdMediationSdk::Load(AdFormatEvents& events, const std::string& adUnit, const char* format) {
    double seconds;
    bool fill;
    std::string network;
    {
        std::lock_guard lock(shared_->mutex);
        // No event follows a load that is ignored here, and it neither counts in LoadsRequested
        // nor uses up a scripted outcome.
        if (!shared_->initialized || shared_->ready.count(adUnit) || shared_->loading.count(adUnit)) return;
        shared_->loading.insert(adUnit);
        ++shared_->loads;
        seconds = shared_->script.loadSeconds;
        // Queued outcomes come first, then the general fill flag. With nextLoads {false, true} and
        // fill false, three accepted loads give no fill, fill, no fill.
        if (!shared_->script.nextLoads.empty()) {
            fill = shared_->script.nextLoads.front();
            shared_->script.nextLoads.pop_front();
        } else {
            fill = shared_->script.fill;
        }
        network = shared_->script.networkName;
    }
    Later(seconds, [this, &events, adUnit, fill, network, format] {
        {
            // Updated before the event so that a handler may request a new load right after a
            // failure, or show the advert right after a success.
            std::lock_guard lock(shared_->mutex);
            shared_->loading.erase(adUnit);
            if (fill) shared_->ready.insert(adUnit);
        }
        if (fill)
            events.OnAdLoadedEvent.Raise(adUnit, AdInfo{adUnit, format, network, "", 0});
        else
            events.OnAdLoadFailedEvent.Raise(adUnit, AdError{204, "No Fill"});
    });
}

void SimulatedAdMediationSdk::Show(AdFormatEvents& events, const std::string& adUnit, const std::string& placement,
                                   const char* format, double seconds, bool rewarded) {
    AdInfo info{adUnit, format, "", placement, 0};
    bool fail, reward;
    {
        std::lock_guard lock(shared_->mutex);
        // Erasing both tests for and consumes the advert, so a failed display also needs a new
        // load.
        if (!shared_->ready.erase(adUnit)) return; // nothing loaded: the SDK ignores the call
        info.networkName = shared_->script.networkName;
        std::uniform_real_distribution<double> revenue(shared_->script.revenueMin, shared_->script.revenueMax);
        // Drawn before the failure is decided, so a failing show advances the random sequence too.
        info.revenue = revenue(shared_->random);
        // Fails one show only: the flag is cleared as it is read.
        fail = std::exchange(shared_->script.failNextDisplay, false);
        reward = shared_->script.grantReward;
    }
    if (fail) {
        Later(0, [&events, adUnit, info] { events.OnAdDisplayFailedEvent.Raise(adUnit, AdError{-1, "display failed"}, info); });
        return;
    }
    Later(0, [&events, adUnit, info] {
        events.OnAdDisplayedEvent.Raise(adUnit, info);
        events.OnAdRevenuePaidEvent.Raise(adUnit, info);
    });
    // Closing is a separate job after the show time. The reward comes before the hidden event, and
    // only for rewarded adverts when the script grants it.
    Later(seconds, [&events, adUnit, info, reward, rewarded] {
        if (rewarded && reward) events.OnAdReceivedRewardEvent.Raise(adUnit, info);
        events.OnAdHiddenEvent.Raise(adUnit, info);
    });
}

void SimulatedAdMediationSdk::LoadRewardedAd(const std::string& adUnit) {
    Journal("loadRewardedAd", {adUnit});
    Load(Rewarded, adUnit, "REWARDED");
}

bool SimulatedAdMediationSdk::IsReady(const std::string& adUnit) const {
    std::lock_guard lock(shared_->mutex);
    return shared_->initialized && shared_->ready.count(adUnit) > 0;
}

bool SimulatedAdMediationSdk::IsRewardedAdReady(const std::string& adUnit) const {
    return IsReady(adUnit);
}

void SimulatedAdMediationSdk::ShowRewardedAd(const std::string& adUnit, const std::string& placement) {
    Journal("showRewardedAd", {adUnit, placement});
    // script() returns a copy and releases the lock before Show takes it again.
    Show(Rewarded, adUnit, placement, "REWARDED", script().rewardedSeconds, true);
}

void SimulatedAdMediationSdk::LoadInterstitial(const std::string& adUnit) {
    Journal("loadInterstitial", {adUnit});
    Load(Interstitial, adUnit, "INTER");
}

bool SimulatedAdMediationSdk::IsInterstitialReady(const std::string& adUnit) const {
    return IsReady(adUnit);
}

void SimulatedAdMediationSdk::ShowInterstitial(const std::string& adUnit, const std::string& placement) {
    Journal("showInterstitial", {adUnit, placement});
    Show(Interstitial, adUnit, placement, "INTER", script().interstitialSeconds, false);
}

void SimulatedAdMediationSdk::CreateBanner(const std::string& adUnit, BannerPosition position) {
    Journal("createBanner", {adUnit, position == BannerPosition::BottomCenter ? "BottomCenter" : "TopCenter"});
    std::lock_guard lock(shared_->mutex);
    ++shared_->bannersCreated;
}

void SimulatedAdMediationSdk::ShowBanner(const std::string& adUnit) {
    Journal("showBanner", {adUnit});
    AdInfo info{adUnit, "BANNER", "", "", 0};
    {
        std::lock_guard lock(shared_->mutex);
        // Only a count of banners is kept, so one created banner lets any ad unit be shown.
        if (shared_->bannersCreated == 0) return;
        shared_->bannerVisible = true;
        info.networkName = shared_->script.networkName;
        std::uniform_real_distribution<double> revenue(shared_->script.revenueMin, shared_->script.revenueMax);
        // Each accepted call draws a new amount and reports it as paid, even when the banner is
        // already visible.
        info.revenue = revenue(shared_->random);
    }
    Later(0, [this, adUnit, info] { Banner.OnAdRevenuePaidEvent.Raise(adUnit, info); });
}

void SimulatedAdMediationSdk::HideBanner(const std::string& adUnit) {
    Journal("hideBanner", {adUnit});
    std::lock_guard lock(shared_->mutex);
    shared_->bannerVisible = false;
}

void SimulatedAdMediationSdk::ShowMediationDebugger() {
    Journal("showMediationDebugger");
}

bool SimulatedAdMediationSdk::BannerVisible() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->bannerVisible;
}

int SimulatedAdMediationSdk::BannersCreated() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->bannersCreated;
}

int SimulatedAdMediationSdk::LoadsRequested() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->loads;
}

} // namespace Platform::Vendors
