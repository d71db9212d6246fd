#pragma once

#include "sdk/services/privacy/ConsentStatus.h"
#include "sdk/services/privacy/ConsentType.h"

namespace Velmora::Privacy {

// The status of one single consent type, as exchanged between the consent service and its views.
class ConsentState {
public:
    ConsentState(Privacy::ConsentType consentType, Privacy::ConsentStatus consentStatus)
        : consentType_(consentType), consentStatus_(consentStatus) {}

    Privacy::ConsentType ConsentType() const { return consentType_; }
    Privacy::ConsentStatus ConsentStatus() const { return consentStatus_; }

    bool operator==(const ConsentState&) const = default;

private:
    Privacy::ConsentType consentType_;
    Privacy::ConsentStatus consentStatus_;
};

} // namespace Velmora::Privacy
