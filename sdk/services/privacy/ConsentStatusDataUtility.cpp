/*
 * Names the setting that holds a consent type's status: Analytics gives
 * "consent_status_Analytics".
 */
#include "sdk/services/privacy/ConsentStatusDataUtility.h"

namespace Velmora::Privacy::Data {

std::string ConsentStatusDataUtility::GetConsentStatusPrefKey(ConsentType consentType) {
    return ConsentStatusPrefKeyPrefix + ToString(consentType);
}

} // namespace Velmora::Privacy::Data
