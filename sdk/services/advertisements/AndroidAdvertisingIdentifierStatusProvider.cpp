#include "sdk/services/advertisements/AndroidAdvertisingIdentifierStatusProvider.h"

#include "sdk/services/advertisements/AdvertisingIdentifierNativeListener.h"
#include "sdk/services/advertisements/AdvertisingIdentifierStatus.h"
#include "sdk/services/advertisements/AndroidAdvertisementsNativeProxy.h"

#include <memory>

namespace Velmora::Advertisements {

void AndroidAdvertisingIdentifierStatusProvider::AdvertisingIdentifierStatusReceived(
    const std::string& advertisingIdentifier, const std::string& errorMessage, bool) {
    OnAdvertisingIdentifierStatusReceived(
        std::make_shared<AdvertisingIdentifierStatus>(advertisingIdentifier, errorMessage, true));
}

void AndroidAdvertisingIdentifierStatusProvider::RequestAdvertisingIdentifierStatus() {
    auto self = std::static_pointer_cast<AndroidAdvertisingIdentifierStatusProvider>(shared_from_this());
    AdvertisingIdentifierNativeListener::Request(std::make_shared<AndroidAdvertisementsNativeProxy>(self));
}

} // namespace Velmora::Advertisements
