/*
 * Declares a social SDK interface, its start options and a simulated implementation that becomes
 * initialised after a delay. Completion is asynchronous, so callers pass a callback to Init or
 * poll IsInitialized instead of relying on Init having returned.
 */
#pragma once

#include "platform/native/NativeWorker.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Vendors {

struct SocialInitOptions {
    std::string appId;
    bool cookie = true;
    bool logging = true;
    bool status = true;
    bool xfbml = false;
    bool frictionlessRequests = true;
    std::string locale = "en_US";
};

// The social SDK. Its completion callback comes from its own thread.
class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(const SocialInitOptions& options, std::function<void()> onInitComplete) = 0;
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options) = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
};

// Initialises after a delay on the plug-ins' clock; calls are journaled under ClassPath.
class SimulatedSocialSdk final : public ISocialSdk {
public:
    static constexpr const char* ClassPath = "vendor.social.Sdk";

    explicit SimulatedSocialSdk(double initializeSeconds = 0.5);
    ~SimulatedSocialSdk() override;

    bool IsInitialized() const override;
    void Init(const SocialInitOptions& options, std::function<void()> onInitComplete) override;
    void SetDataProcessingOptions(const std::vector<std::string>& options) override;
    void SetAdvertiserTrackingEnabled(bool enabled) override;

    std::optional<bool> AdvertiserTracking() const;
    int InitCalls() const;

private:
    // Guards the initialised flag, the call count and the tracking choice; mutable so that the
    // const getters can lock it.
    mutable std::mutex mutex_;
    double initializeSeconds_;
    bool initialized_ = false;
    int initCalls_ = 0;
    // Empty until SetAdvertiserTrackingEnabled is called, which tells "no choice yet" apart from
    // an explicit false.
    std::optional<bool> advertiserTracking_;
    // Declared last so that it is destroyed first, ahead of the mutex and fields its tasks use.
    Native::NativeWorker worker_;
};

} // namespace Platform::Vendors
