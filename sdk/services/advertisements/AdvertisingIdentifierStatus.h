#pragma once

#include "sdk/services/advertisements/IAdvertisingIdentifierStatus.h"

#include <string>

namespace Velmora::Advertisements {

class AdvertisingIdentifierStatus : public IAdvertisingIdentifierStatus {
public:
    std::string advertisingIdentifier;
    std::string errorMessage;
    bool isSupported = false;

    AdvertisingIdentifierStatus() = default;
    AdvertisingIdentifierStatus(std::string identifier, std::string error, bool supported)
        : advertisingIdentifier(std::move(identifier)), errorMessage(std::move(error)),
          isSupported(supported) {}

    bool IsSupported() const override { return isSupported; }
    const std::string& AdvertisingIdentifier() const override { return advertisingIdentifier; }
    const std::string& ErrorMessage() const override { return errorMessage; }

    // A new random identifier in the usual 36-character hyphenated form.
    static std::string NewRandomIdentifier();
};

} // namespace Velmora::Advertisements
