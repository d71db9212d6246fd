#include "sdk/services/advertisements/AndroidAdvertisementsNativeProxy.h"

#include "sdk/services/advertisements/AndroidAdvertisingIdentifierStatusProvider.h"

namespace Velmora::Advertisements {

void AndroidAdvertisementsNativeProxy::OnAdvertisingIdentifierStatusReceived(
    const std::string& advertisingIdentifier, const std::string& errorMessage, bool limitTracking) {
    if (auto provider = instanceAdvertisingIdentifierStatusProvider.lock())
        provider->AdvertisingIdentifierStatusReceived(advertisingIdentifier, errorMessage, limitTracking);
}

} // namespace Velmora::Advertisements
