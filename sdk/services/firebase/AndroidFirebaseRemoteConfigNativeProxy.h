#pragma once

#include "platform/native/JProxy.h"

#include <memory>
#include <string_view>

namespace Velmora::Firebase::Android {

class AndroidFirebaseRemoteConfigService;

// The remote-configuration plug-in's listener. Reports arrive on the plug-in's thread and are handed
// to the main thread, where they reach the service held at that moment; none once it was let go.
// Make it with std::make_shared.
class AndroidFirebaseRemoteConfigNativeProxy final
    : public Platform::Native::JProxy,
      public std::enable_shared_from_this<AndroidFirebaseRemoteConfigNativeProxy> {
public:
    static constexpr const char* ListenerInterface =
        "com.quarlo.sdk.firebaseremoteconfig.EngineProxyListener";

    AndroidFirebaseRemoteConfigNativeProxy() : JProxy(ListenerInterface) {}

    Platform::Native::JValue Invoke(std::string_view method, const Platform::Native::JArgs& args) override;

    void OnInitializeSucceeded();
    void OnFetchSucceeded();
    void OnFetchFailed();

    // The service reported to; read and written on the main thread only.
    AndroidFirebaseRemoteConfigService* Service = nullptr;

private:
    void ReportOnMainThread(void (AndroidFirebaseRemoteConfigService::*report)());
};

} // namespace Velmora::Firebase::Android
