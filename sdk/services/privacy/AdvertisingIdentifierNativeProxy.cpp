/*
 * Passes the platform's advertising identifier status on to the status object that waits for it.
 */
#include "sdk/services/privacy/AdvertisingIdentifierNativeProxy.h"

#include "sdk/services/privacy/AndroidAdvertisingIdentifierStatusData.h"

namespace Velmora::Privacy {

void AdvertisingIdentifierNativeProxy::OnAdvertisingIdentifierStatusReceived(const std::string&,
                                                                             const std::string&,
                                                                             bool limitTracking) {
    // Only the tracking flag is used; the two strings are ignored. The proxy does not keep its
    // target alive, so an answer that arrives after the target is gone is dropped.
    if (auto statusData = instanceAdvertisingIdentifierStatusData.lock())
        statusData->AdvertisingIdentifierStatusReceived(limitTracking);
}

} // namespace Velmora::Privacy
