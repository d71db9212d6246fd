#include "sdk/services/firebase/AndroidFirebaseService.h"

#include "engine/store/PlayerPrefs.h"
#include "platform/native/Bundle.h"
#include "platform/native/JValue.h"
#include "sdk/core/logging/Log.h"
#include "sdk/services/firebase/AndroidFirebaseNativeProxy.h"

#include <cstdint>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace Velmora::Firebase::Android {

using Platform::Native::JClass;
using Platform::Native::JObject;
using Platform::Native::JValue;

namespace {

constexpr const char* ServiceName = "AndroidFirebaseService";

// The bundle put for a parameter value and the value as it crosses the bridge; no put for a value of
// another type or an empty one.
std::optional<std::pair<const char*, JValue>> TypedPut(const std::any& value) {
    std::optional<JValue> typed = JValue::FromAny(value);
    if (!typed) return std::nullopt;
    return std::pair{Platform::Native::BundlePutMethod(typed->type()), std::move(*typed)};
}

} // namespace

AndroidFirebaseService::~AndroidFirebaseService() {
    consentFollower.Stop();
}

std::string AndroidFirebaseService::TrackedEventKey(const std::string& eventName) {
    return "event_" + eventName + "_tracked";
}

void AndroidFirebaseService::LogEvent(const std::string& eventName) {
    if (auto analytics = Analytics("LogEvent")) analytics->CallStatic("logEvent", {eventName});
}

void AndroidFirebaseService::LogEvent(const std::string& eventName, const EventParameters& parameters) {
    auto analytics = Analytics("LogEvent");
    if (!analytics) return;
    JObject bundle = MakeBundle(parameters);
    analytics->CallStatic("logEvent", {eventName, bundle});
}

void AndroidFirebaseService::LogEventOnce(const std::string& eventName) {
    // Checked first, so that a call that is dropped does not mark the event as sent.
    auto analytics = Analytics("LogEventOnce");
    if (!analytics) return;
    const std::string key = TrackedEventKey(eventName);
    if (Engine::PlayerPrefs::GetInt(key, 0) != 0) return;
    Engine::PlayerPrefs::SetInt(key, 1);
    analytics->CallStatic("logEvent", {eventName});
}

void AndroidFirebaseService::SetConsent(bool hasConsent) {
    if (auto analytics = Analytics("SetConsent")) analytics->CallStatic("setConsent", {hasConsent});
}

void AndroidFirebaseService::SetUserId(const std::string& userId) {
    if (auto analytics = Analytics("SetUserId")) analytics->CallStatic("setUserId", {userId});
}

void AndroidFirebaseService::SetUserPropertyString(const std::string& name, const std::string& value) {
    if (auto analytics = Analytics("SetUserPropertyString"))
        analytics->CallStatic("setUserProperty", {name, value});
}

std::optional<std::string> AndroidFirebaseService::AppInstanceId() const {
    std::lock_guard lock(mutex);
    return appInstanceId;
}

void AndroidFirebaseService::SetAppInstanceId(std::string id) {
    std::lock_guard lock(mutex);
    appInstanceId = std::move(id);
}

void AndroidFirebaseService::OnInitialize() {
    auto analytics = std::make_shared<JClass>(AnalyticsClassPath);
    JObject instance = analytics->CallStatic("getInstance").AsObject();
    instance.Call("setEngineProxyListener", {std::make_shared<AndroidFirebaseNativeProxy>()});
    instance.Call("getAppInstanceId");
    {
        std::lock_guard lock(mutex);
        analyticsClass = std::move(analytics);
    }
    consentFollower.Start([this](bool hasConsent) { SetConsent(hasConsent); });
}

void AndroidFirebaseService::OnDeinitialize() {
    consentFollower.Stop();
    std::shared_ptr<JClass> analytics;
    {
        std::lock_guard lock(mutex);
        analytics = std::move(analyticsClass);
    }
    if (analytics) analytics->Release();
}

std::shared_ptr<JClass> AndroidFirebaseService::Analytics(const char* operation) const {
    std::shared_ptr<JClass> analytics;
    {
        std::lock_guard lock(mutex);
        analytics = analyticsClass;
    }
    if (!analytics)
        Log::WarningFormat("{0} {1}: not initialized, the call is dropped.", ServiceName, operation);
    return analytics;
}

JObject AndroidFirebaseService::MakeBundle(const EventParameters& parameters) {
    JObject bundle = Platform::Native::NewObject("android.os.Bundle");
    for (const auto& [name, value] : parameters)
        if (auto put = TypedPut(value)) bundle.Call(put->first, {name, std::move(put->second)});
    return bundle;
}

} // namespace Velmora::Firebase::Android
