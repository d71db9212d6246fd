#include "sdk/services/firebase/AndroidFirebaseRemoteConfigNativeProxy.h"

#include "engine/threads/MainThread.h"
#include "platform/native/JavaException.h"
#include "sdk/services/firebase/AndroidFirebaseRemoteConfigService.h"

namespace Velmora::Firebase::Android {

using Platform::Native::JArgs;
using Platform::Native::JValue;

JValue AndroidFirebaseRemoteConfigNativeProxy::Invoke(std::string_view method, const JArgs& args) {
    if (args.empty()) {
        if (method == "OnInitializeSucceeded") {
            OnInitializeSucceeded();
            return {};
        }
        if (method == "OnFetchSucceeded") {
            OnFetchSucceeded();
            return {};
        }
        if (method == "OnFetchFailed") {
            OnFetchFailed();
            return {};
        }
    }
    Platform::Native::JavaException::NoSuchMethod(interfaceName(), method, args);
}

void AndroidFirebaseRemoteConfigNativeProxy::OnInitializeSucceeded() {
    ReportOnMainThread(&AndroidFirebaseRemoteConfigService::OnInitializeSucceeded);
}

void AndroidFirebaseRemoteConfigNativeProxy::OnFetchSucceeded() {
    ReportOnMainThread(&AndroidFirebaseRemoteConfigService::OnFetchSucceeded);
}

void AndroidFirebaseRemoteConfigNativeProxy::OnFetchFailed() {
    ReportOnMainThread(&AndroidFirebaseRemoteConfigService::OnFetchFailed);
}

void AndroidFirebaseRemoteConfigNativeProxy::ReportOnMainThread(
    void (AndroidFirebaseRemoteConfigService::*report)()) {
    // The dictionary and the events belong to the main thread: their readers and handlers run there.
    // The posted call keeps the proxy, never the service, and looks the service up when it runs.
    auto run = [self = shared_from_this(), report] {
        if (self->Service) (self->Service->*report)();
    };
    if (Engine::MainThread::IsMainThread())
        run();
    else
        Engine::MainThread::Post(std::move(run));
}

} // namespace Velmora::Firebase::Android
