#pragma once

#include "sdk/services/advertisements/IAdvertisingIdentifierReplyReceiver.h"

#include <memory>

namespace Velmora::Advertisements {

class AndroidAdvertisingIdentifierStatusProvider;

// Carries one plug-in reply to the provider that made the request, if it still exists.
class AndroidAdvertisementsNativeProxy : public IAdvertisingIdentifierReplyReceiver {
public:
    explicit AndroidAdvertisementsNativeProxy(
        std::weak_ptr<AndroidAdvertisingIdentifierStatusProvider> provider)
        : instanceAdvertisingIdentifierStatusProvider(std::move(provider)) {}

    void OnAdvertisingIdentifierStatusReceived(const std::string& advertisingIdentifier,
                                               const std::string& errorMessage, bool limitTracking) override;

private:
    std::weak_ptr<AndroidAdvertisingIdentifierStatusProvider> instanceAdvertisingIdentifierStatusProvider;
};

} // namespace Velmora::Advertisements
