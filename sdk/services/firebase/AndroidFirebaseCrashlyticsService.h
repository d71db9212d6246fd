#pragma once

#include "platform/native/JClass.h"
#include "platform/native/JValue.h"
#include "sdk/core/locator/CoreService.h"
#include "sdk/services/firebase/AnalyticsConsentFollower.h"
#include "sdk/services/firebase/IFirebaseCrashlyticsService.h"

#include <memory>
#include <mutex>

namespace Velmora::Firebase::Android {

// The crash-report bridge: each operation is one call of the publisher's native crash-reporting
// plug-in, on the caller's thread; collection follows the user's Analytics consent.
class AndroidFirebaseCrashlyticsService : public CoreService, public virtual IFirebaseCrashlyticsService {
public:
    static constexpr const char* CrashlyticsClassPath = "com.quarlo.sdk.firebase.FCrashlytics";

    AndroidFirebaseCrashlyticsService() = default;
    ~AndroidFirebaseCrashlyticsService() override;

    using IFirebaseCrashlyticsService::SetCustomKey;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void SetCustomKey(const std::string& key, int32_t value) override;
    void SetCustomKey(const std::string& key, float value) override;
    void SetCustomKey(const std::string& key, bool value) override;
    void LogMessage(const std::string& message) override;
    void SetUserId(const std::string& identifier) override;
    // The plug-in receives the exception as one text: its type, ": " and its message.
    void LogException(const std::exception& exception) override;
    void SetCrashlyticsCollectionEnabled(bool enabled) override;

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    // Outside initialisation the call is dropped with a warning.
    void Call(const char* operation, const char* method, const Platform::Native::JArgs& args);

    mutable std::mutex mutex;
    std::shared_ptr<Platform::Native::JClass> crashlyticsClass;
    AnalyticsConsentFollower consentFollower;
};

} // namespace Velmora::Firebase::Android
