#pragma once

#include "sdk/services/advertisements/AdvertisingIdentifierStatusProvider.h"

#include <string>

namespace Velmora::Advertisements {

// Asks the publisher's advertising-identifier plug-in.
class AndroidAdvertisingIdentifierStatusProvider : public AdvertisingIdentifierStatusProvider {
public:
    // The plug-in's reply; every reply counts as supported, its error text is passed on as it is and
    // the limit-tracking flag is not part of the status.
    void AdvertisingIdentifierStatusReceived(const std::string& advertisingIdentifier,
                                             const std::string& errorMessage, bool limitTracking);

protected:
    void RequestAdvertisingIdentifierStatus() override;
};

} // namespace Velmora::Advertisements
