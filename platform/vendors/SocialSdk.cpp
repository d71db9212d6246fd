/*
 * Simulates the start-up of a social SDK: Init journals the call and schedules a completion on the
 * worker, which marks the SDK initialised and then runs the caller's callback. The state that
 * callers and the worker share is guarded by mutex_.
 */
#include "platform/vendors/SocialSdk.h"

#include "platform/vendors/VendorJournal.h"

#include <cmath>

namespace Platform::Vendors {

SimulatedSocialSdk::SimulatedSocialSdk(double initializeSeconds) : initializeSeconds_(initializeSeconds) {}

// The scheduled task captures this, so the worker has to end before the members it uses are
// destroyed.
SimulatedSocialSdk::~SimulatedSocialSdk() {
    worker_.Stop();
}

bool SimulatedSocialSdk::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void SimulatedSocialSdk::Init(const SocialInitOptions& options, std::function<void()> onInitComplete) {
    JournalVendorCall(ClassPath, "init", {options.appId, options.locale});
    {
        std::lock_guard lock(mutex_);
        ++initCalls_;
    }
    // The default of 0.5 seconds gives 500 ms; a negative delay counts as zero.
    auto delay = std::chrono::milliseconds(static_cast<int64_t>(std::llround(std::max(0.0, initializeSeconds_) * 1000)));
    worker_.Schedule(delay, [this, done = std::move(onInitComplete)] {
        {
            std::lock_guard lock(mutex_);
            initialized_ = true;
        }
        // Runs after the flag is set and the lock released, so the callback can call
        // IsInitialized, which takes mutex_ itself, without deadlocking.
        if (done) done();
    });
}

void SimulatedSocialSdk::SetDataProcessingOptions(const std::vector<std::string>& options) {
    std::string text;
    for (const auto& o : options)
        text += (text.empty() ? "" : ",") + o;
    JournalVendorCall(ClassPath, "setDataProcessingOptions", {text});
}

void SimulatedSocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    JournalVendorCall(ClassPath, "setAdvertiserTrackingEnabled", {enabled ? "true" : "false"});
    std::lock_guard lock(mutex_);
    advertiserTracking_ = enabled;
}

std::optional<bool> SimulatedSocialSdk::AdvertiserTracking() const {
    std::lock_guard lock(mutex_);
    return advertiserTracking_;
}

int SimulatedSocialSdk::InitCalls() const {
    std::lock_guard lock(mutex_);
    return initCalls_;
}

} // namespace Platform::Vendors
