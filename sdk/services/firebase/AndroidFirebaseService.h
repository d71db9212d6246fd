#pragma once

#include "platform/native/JClass.h"
#include "platform/native/JObject.h"
#include "sdk/core/locator/CoreService.h"
#include "sdk/services/firebase/AnalyticsConsentFollower.h"
#include "sdk/services/firebase/IFirebaseService.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Velmora::Firebase::Android {

// The analytics bridge: forwards every call to the publisher's native analytics plug-in. Calls are
// made on the caller's thread; the app instance id arrives later through the listener proxy.
class AndroidFirebaseService : public CoreService, public virtual IFirebaseService {
public:
    static constexpr const char* AnalyticsClassPath = "com.quarlo.sdk.firebase.core.Analytics";

    AndroidFirebaseService() = default;
    ~AndroidFirebaseService() override;

    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, const EventParameters& parameters) override;
    void LogEventOnce(const std::string& eventName) override;
    void SetConsent(bool hasConsent) override;
    void SetUserId(const std::string& userId) override;
    void SetUserPropertyString(const std::string& name, const std::string& value) override;
    std::optional<std::string> AppInstanceId() const override;
    void SetAppInstanceId(std::string appInstanceId) override;

    // The stored setting that remembers a once-only event.
    static std::string TrackedEventKey(const std::string& eventName);

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    // The class handle, or null outside initialisation (the call is then dropped with a warning).
    std::shared_ptr<Platform::Native::JClass> Analytics(const char* operation) const;
    // A new "android.os.Bundle" with one typed put per supported parameter.
    static Platform::Native::JObject MakeBundle(const EventParameters& parameters);

    mutable std::mutex mutex;
    std::shared_ptr<Platform::Native::JClass> analyticsClass;
    std::optional<std::string> appInstanceId;
    AnalyticsConsentFollower consentFollower;
};

} // namespace Velmora::Firebase::Android
