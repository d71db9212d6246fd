#pragma once

#include "platform/native/JProxy.h"

#include <string_view>

namespace Velmora::Firebase::Android {

// The analytics plug-in's listener. Its one report, AppInstanceIdReceived(id), may arrive on any
// thread; it is stored on the main thread, in the analytics service found through Core.
class AndroidFirebaseNativeProxy final : public Platform::Native::JProxy {
public:
    static constexpr const char* ListenerInterface = "com.quarlo.sdk.firebase.core.EngineProxyListener";

    AndroidFirebaseNativeProxy() : JProxy(ListenerInterface) {}

    Platform::Native::JValue Invoke(std::string_view method, const Platform::Native::JArgs& args) override;

    void AppInstanceIdReceived(std::string appInstanceId);
};

} // namespace Velmora::Firebase::Android
