#pragma once

#include "platform/native/JProxy.h"
#include "sdk/services/advertisements/IAdvertisingIdentifierReplyReceiver.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Velmora::Advertisements {

// The process's one listener of the advertising-identifier plug-in. The plug-in keeps a single
// listener, so requests made close together by different requesters would otherwise overwrite each
// other's: every request registers its receiver here and hands the plug-in this same listener, and each
// reply goes to every receiver registered before it. Replies come on the plug-in's thread and are
// handed to the main thread before any receiver sees them.
class AdvertisingIdentifierNativeListener final : public Platform::Native::JProxy {
public:
    static constexpr const char* AdvertisementsJavaClass = "com.velmora.advertisements.NativeAdvertisements";
    static constexpr const char* ListenerInterface = "com.velmora.advertisements.EngineProxyListener";
    static constexpr const char* ReplyMethod = "onAdvertisingIdentifierStatusReceived";

    static const std::shared_ptr<AdvertisingIdentifierNativeListener>& Instance();

    // Registers the receiver for the next reply, then: "getInstance", "setEngineProxyListener" with this
    // listener, "determineAdvertisingInfo". When a platform call fails the receiver is dropped again and
    // the failure is thrown.
    static void Request(const std::shared_ptr<IAdvertisingIdentifierReplyReceiver>& receiver);

    Platform::Native::JValue Invoke(std::string_view method, const Platform::Native::JArgs& args) override;

    size_t PendingCount() const;

private:
    AdvertisingIdentifierNativeListener();
    void Forget(const std::shared_ptr<IAdvertisingIdentifierReplyReceiver>& receiver);

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<IAdvertisingIdentifierReplyReceiver>> pending_;
};

} // namespace Velmora::Advertisements
