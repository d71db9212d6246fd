#include "sdk/services/firebase/AndroidFirebaseRemoteConfigService.h"

#include "sdk/core/logging/Log.h"
#include "sdk/services/firebase/AndroidFirebaseRemoteConfigNativeProxy.h"

#include <exception>
#include <string>
#include <utility>

namespace Velmora::Firebase::Android {

using Platform::Native::JClass;
using Platform::Native::JObject;

namespace {

constexpr const char* ServiceName = "AndroidFirebaseRemoteConfigService";

void LogStep(const char* step) {
    Log::InfoFormat("{0} {1}.", ServiceName, step);
}

// Releases the list object however the reading ends.
struct ReleaseOnExit {
    JObject& object;
    ~ReleaseOnExit() {
        try {
            object.Release();
        } catch (const std::exception& e) {
            Log::Error(std::string(ServiceName) + " releasing the fetched list failed: " + e.what());
        }
    }
};

} // namespace

AndroidFirebaseRemoteConfigService::~AndroidFirebaseRemoteConfigService() {
    DetachProxy();
}

void AndroidFirebaseRemoteConfigService::FetchRemoteConfig() {
    LogStep("FetchRemoteConfig");
    if (!remoteConfigInstance) {
        Log::WarningFormat("{0} {1}: not initialized, nothing is fetched.", ServiceName, "FetchRemoteConfig");
        return;
    }
    remoteConfigInstance.Call("fetch");
}

void AndroidFirebaseRemoteConfigService::OnInitializeSucceeded() {
    if (!remoteConfigInstance) return;
    isRemoteConfigInitialized = true;
    LogStep("OnFirebaseRemoteConfigInitializedSuccessful");
    initializedSuccessful.Raise();
}

void AndroidFirebaseRemoteConfigService::OnFetchSucceeded() {
    if (!remoteConfigInstance) return;
    LogStep("OnFetchSucceeded");
    GetRemoteConfigData();
}

void AndroidFirebaseRemoteConfigService::OnFetchFailed() {
    if (!remoteConfigInstance) return;
    LogStep("OnFirebaseRemoteConfigFetchFailed");
    loadingFailed.Raise();
}

void AndroidFirebaseRemoteConfigService::GetRemoteConfigData() {
    LogStep("GetRemoteConfigData");
    JObject list = remoteConfigInstance.Call("getRemoteConfigs").AsObject();
    {
        ReleaseOnExit release{list};
        const int32_t count = list.Call("size").AsInt();
        // A fetch that fails half way must not leave the kept dictionary half refilled.
        RemoteConfigDictionary fetched;
        for (int32_t index = 0; index < count; ++index) {
            JObject entry = list.Call("get", {index}).AsObject();
            std::string key = entry.Get("key").AsString();
            std::string value = entry.Get("value").AsString();
            if (!fetched.insert_or_assign(key, std::move(value)).second)
                Log::WarningFormat("{0} {1}: key '{2}' was reported more than once; its last value is kept.",
                                   ServiceName, "GetRemoteConfigData", key);
        }
        // Swapping keeps the one dictionary object that holders were given.
        remoteConfig.swap(fetched);
    }
    LogStep("OnFirebaseRemoteConfigFetchedSuccessful");
    loadingSucceeded.Raise(remoteConfig);
}

void AndroidFirebaseRemoteConfigService::OnInitialize() {
    auto remoteConfigNative = std::make_shared<JClass>(RemoteConfigClassPath);
    JObject instance = remoteConfigNative->CallStatic("getInstance").AsObject();
    auto listener = std::make_shared<AndroidFirebaseRemoteConfigNativeProxy>();
    listener->Service = this;
    try {
        instance.Call("setEngineProxyListener", {listener});
        instance.Call("initialize", {MinimumFetchInterval});
    } catch (...) {
        // The plug-in may keep the listener; it must not reach a service that failed to start.
        listener->Service = nullptr;
        throw;
    }
    remoteConfigClass = std::move(remoteConfigNative);
    remoteConfigInstance = std::move(instance);
    proxy = std::move(listener);
}

void AndroidFirebaseRemoteConfigService::OnDeinitialize() {
    isRemoteConfigInitialized = false;
    DetachProxy();
    remoteConfigInstance.Release();
    remoteConfigClass.reset();
}

void AndroidFirebaseRemoteConfigService::DetachProxy() {
    // Reports still on their way to the main thread find no service and are dropped.
    if (proxy) proxy->Service = nullptr;
    proxy.reset();
}

} // namespace Velmora::Firebase::Android
