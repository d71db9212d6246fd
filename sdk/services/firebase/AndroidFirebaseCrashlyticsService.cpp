#include "sdk/services/firebase/AndroidFirebaseCrashlyticsService.h"

#include "sdk/core/logging/Log.h"
#include "sdk/core/locator/ReflectionUtility.h"

#include <typeinfo>
#include <utility>

namespace Velmora::Firebase::Android {

using Platform::Native::JArgs;
using Platform::Native::JClass;

namespace {
constexpr const char* ServiceName = "AndroidFirebaseCrashlyticsService";
}

AndroidFirebaseCrashlyticsService::~AndroidFirebaseCrashlyticsService() {
    consentFollower.Stop();
}

void AndroidFirebaseCrashlyticsService::SetCustomKey(const std::string& key, const std::string& value) {
    Call("SetCustomKey", "setCustomKey", {key, value});
}

void AndroidFirebaseCrashlyticsService::SetCustomKey(const std::string& key, int32_t value) {
    Call("SetCustomKey", "setCustomKey", {key, value});
}

void AndroidFirebaseCrashlyticsService::SetCustomKey(const std::string& key, float value) {
    Call("SetCustomKey", "setCustomKey", {key, value});
}

void AndroidFirebaseCrashlyticsService::SetCustomKey(const std::string& key, bool value) {
    Call("SetCustomKey", "setCustomKey", {key, value});
}

void AndroidFirebaseCrashlyticsService::LogMessage(const std::string& message) {
    Call("LogMessage", "logMessage", {message});
}

void AndroidFirebaseCrashlyticsService::SetUserId(const std::string& identifier) {
    Call("SetUserId", "setUserId", {identifier});
}

void AndroidFirebaseCrashlyticsService::LogException(const std::exception& exception) {
    Call("LogException", "logException",
         {Utility::ReflectionUtility::FullName(typeid(exception)) + ": " + exception.what()});
}

void AndroidFirebaseCrashlyticsService::SetCrashlyticsCollectionEnabled(bool enabled) {
    Call("SetCrashlyticsCollectionEnabled", "setCrashlyticsCollectionEnabled", {enabled});
}

void AndroidFirebaseCrashlyticsService::OnInitialize() {
    {
        std::lock_guard lock(mutex);
        crashlyticsClass = std::make_shared<JClass>(CrashlyticsClassPath);
    }
    consentFollower.Start([this](bool hasConsent) { SetCrashlyticsCollectionEnabled(hasConsent); });
}

void AndroidFirebaseCrashlyticsService::OnDeinitialize() {
    consentFollower.Stop();
    std::shared_ptr<JClass> crashlytics;
    {
        std::lock_guard lock(mutex);
        crashlytics = std::move(crashlyticsClass);
    }
    if (crashlytics) crashlytics->Release();
}

void AndroidFirebaseCrashlyticsService::Call(const char* operation, const char* method, const JArgs& args) {
    std::shared_ptr<JClass> crashlytics;
    {
        std::lock_guard lock(mutex);
        crashlytics = crashlyticsClass;
    }
    if (!crashlytics) {
        Log::WarningFormat("{0} {1}: not initialized, the call is dropped.", ServiceName, operation);
        return;
    }
    crashlytics->CallStatic(method, args);
}

} // namespace Velmora::Firebase::Android
