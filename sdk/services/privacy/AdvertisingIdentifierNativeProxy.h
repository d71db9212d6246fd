#pragma once

#include "sdk/services/advertisements/IAdvertisingIdentifierReplyReceiver.h"

#include <memory>

namespace Velmora::Privacy {

class AndroidAdvertisingIdentifierStatusData;

// Carries one plug-in reply to the consent source that made the request, if it still exists.
class AdvertisingIdentifierNativeProxy : public Advertisements::IAdvertisingIdentifierReplyReceiver {
public:
    explicit AdvertisingIdentifierNativeProxy(
        std::weak_ptr<AndroidAdvertisingIdentifierStatusData> statusData)
        : instanceAdvertisingIdentifierStatusData(std::move(statusData)) {}

    void OnAdvertisingIdentifierStatusReceived(const std::string& advertisingIdentifier,
                                               const std::string& errorMessage, bool limitTracking) override;

private:
    std::weak_ptr<AndroidAdvertisingIdentifierStatusData> instanceAdvertisingIdentifierStatusData;
};

} // namespace Velmora::Privacy
