#pragma once

#include "platform/native/JClass.h"
#include "platform/native/JObject.h"
#include "sdk/core/locator/CoreService.h"
#include "sdk/services/firebase/IFirebaseRemoteConfigService.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Velmora::Firebase::Android {

class AndroidFirebaseRemoteConfigNativeProxy;

// The remote-configuration bridge: initialises the publisher's native plug-in, fetches when asked and
// keeps the fetched pairs in one dictionary. Everything but IsRemoteConfigInitialized belongs to the
// main thread; the listener proxy brings the plug-in's reports there.
class AndroidFirebaseRemoteConfigService : public CoreService, public virtual IFirebaseRemoteConfigService {
public:
    static constexpr const char* RemoteConfigClassPath =
        "com.quarlo.sdk.firebaseremoteconfig.NativeFirebaseRemoteConfig";
    static constexpr int32_t MinimumFetchInterval = 3600; // seconds

    AndroidFirebaseRemoteConfigService() = default;
    ~AndroidFirebaseRemoteConfigService() override;

    Engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() override { return initializedSuccessful; }
    Engine::Event<const RemoteConfigDictionary&>& RemoteConfigLoadingSucceeded() override {
        return loadingSucceeded;
    }
    Engine::Event<>& RemoteConfigLoadingFailed() override { return loadingFailed; }

    bool IsRemoteConfigInitialized() const override { return isRemoteConfigInitialized.load(); }
    bool IsRemoteConfigLoaded() const override { return !remoteConfig.empty(); }
    const RemoteConfigDictionary& RemoteConfig() const override { return remoteConfig; }
    void FetchRemoteConfig() override;

    // The plug-in's reports, on the main thread. Ignored while the service is not initialised.
    void OnInitializeSucceeded();
    void OnFetchSucceeded();
    void OnFetchFailed();

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    // Reads every pair of the last fetch; the dictionary changes only once all were read.
    void GetRemoteConfigData();
    void DetachProxy();

    Engine::Event<> initializedSuccessful;
    Engine::Event<const RemoteConfigDictionary&> loadingSucceeded;
    Engine::Event<> loadingFailed;
    std::atomic<bool> isRemoteConfigInitialized{false};
    RemoteConfigDictionary remoteConfig;
    std::shared_ptr<Platform::Native::JClass> remoteConfigClass;
    Platform::Native::JObject remoteConfigInstance;
    std::shared_ptr<AndroidFirebaseRemoteConfigNativeProxy> proxy;
};

} // namespace Velmora::Firebase::Android
