#include "sdk/services/firebase/AndroidFirebaseNativeProxy.h"

#include "engine/threads/MainThread.h"
#include "platform/native/JavaException.h"
#include "sdk/core/locator/Core.h"
#include "sdk/services/firebase/IFirebaseService.h"

#include <utility>

namespace Velmora::Firebase::Android {

using Platform::Native::JArgs;
using Platform::Native::JType;
using Platform::Native::JValue;

JValue AndroidFirebaseNativeProxy::Invoke(std::string_view method, const JArgs& args) {
    if (method == "AppInstanceIdReceived" && Platform::Native::ArgsMatch(args, {JType::String})) {
        AppInstanceIdReceived(args[0].AsString());
        return {};
    }
    Platform::Native::JavaException::NoSuchMethod(interfaceName(), method, args);
}

void AndroidFirebaseNativeProxy::AppInstanceIdReceived(std::string appInstanceId) {
    auto store = [id = std::move(appInstanceId)] {
        if (auto service = Core::GetService<IFirebaseService>()) service->SetAppInstanceId(id);
    };
    // The locator is a main-thread object; the plug-in answers on its own thread.
    if (Engine::MainThread::IsMainThread())
        store();
    else
        Engine::MainThread::Post(std::move(store));
}

} // namespace Velmora::Firebase::Android
