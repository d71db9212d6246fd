#include "sdk/services/advertisements/AdvertisingIdentifierNativeListener.h"

#include "platform/native/JClass.h"
#include "platform/native/JavaException.h"
#include "sdk/core/logging/Log.h"
#include "sdk/core/host/ThreadUtility.h"

#include <algorithm>
#include <exception>

namespace Velmora::Advertisements {

using Platform::Native::JArgs;
using Platform::Native::JType;
using Platform::Native::JValue;

AdvertisingIdentifierNativeListener::AdvertisingIdentifierNativeListener() : JProxy(ListenerInterface) {}

const std::shared_ptr<AdvertisingIdentifierNativeListener>& AdvertisingIdentifierNativeListener::Instance() {
    static const std::shared_ptr<AdvertisingIdentifierNativeListener> instance(
        new AdvertisingIdentifierNativeListener());
    return instance;
}

void AdvertisingIdentifierNativeListener::Request(
    const std::shared_ptr<IAdvertisingIdentifierReplyReceiver>& receiver) {
    const auto& listener = Instance();
    bool added = false;
    {
        // A receiver that asks again before the reply is kept once: until a reply comes, the list would
        // otherwise grow with every request.
        std::lock_guard lock(listener->mutex_);
        if (std::find(listener->pending_.begin(), listener->pending_.end(), receiver) ==
            listener->pending_.end()) {
            listener->pending_.push_back(receiver);
            added = true;
        }
    }
    try {
        Platform::Native::JObject plugin =
            Platform::Native::JClass(AdvertisementsJavaClass).CallStatic("getInstance").AsObject();
        plugin.Call("setEngineProxyListener", {listener});
        plugin.Call("determineAdvertisingInfo");
    } catch (...) {
        // No reply will come for this request; one made earlier still waits for its own.
        if (added) listener->Forget(receiver);
        throw;
    }
}

void AdvertisingIdentifierNativeListener::Forget(
    const std::shared_ptr<IAdvertisingIdentifierReplyReceiver>& receiver) {
    std::lock_guard lock(mutex_);
    pending_.erase(std::remove(pending_.begin(), pending_.end(), receiver), pending_.end());
}

size_t AdvertisingIdentifierNativeListener::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

JValue AdvertisingIdentifierNativeListener::Invoke(std::string_view method, const JArgs& args) {
    if (method != ReplyMethod ||
        !Platform::Native::ArgsMatch(args, {JType::String, JType::String, JType::Bool}))
        Platform::Native::JavaException::NoSuchMethod(interfaceName(), method, args);
    std::string identifier = args[0].AsString();
    std::string errorMessage = args[1].AsString();
    const bool limitTracking = args[2].AsBool();
    std::vector<std::shared_ptr<IAdvertisingIdentifierReplyReceiver>> receivers;
    {
        std::lock_guard lock(mutex_);
        receivers.swap(pending_);
    }
    if (receivers.empty()) return {};
    Utility::ThreadUtility::ExecuteOnMainThread([receivers = std::move(receivers),
                                                 identifier = std::move(identifier),
                                                 errorMessage = std::move(errorMessage), limitTracking] {
        for (const auto& receiver : receivers) {
            // One failing receiver must not keep the reply from the others.
            try {
                receiver->OnAdvertisingIdentifierStatusReceived(identifier, errorMessage, limitTracking);
            } catch (const std::exception& e) {
                Log::Error(std::string("Advertising identifier reply handler failed: ") + e.what());
            }
        }
    });
    return {};
}

} // namespace Velmora::Advertisements
