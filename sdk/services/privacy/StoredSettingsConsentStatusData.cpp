/*
 * Reads and writes consent statuses in the player's stored settings, one integer per key.
 */
#include "sdk/services/privacy/StoredSettingsConsentStatusData.h"

#include "engine/store/PlayerPrefs.h"
#include "sdk/services/privacy/ConsentStatusDataUtility.h"

namespace Velmora::Privacy::Data {

ConsentStatus StoredSettingsConsentStatusData::GetConsentStatus(ConsentType consentType) {
    return static_cast<ConsentStatus>(
        Engine::PlayerPrefs::GetInt(ConsentStatusDataUtility::GetConsentStatusPrefKey(consentType), 0));
}

void StoredSettingsConsentStatusData::SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) {
    // Takes one single type: a mask would get a combined key of its own and leave the statuses of
    // its members unchanged.
    Engine::PlayerPrefs::SetInt(ConsentStatusDataUtility::GetConsentStatusPrefKey(consentType),
                                static_cast<int>(consentStatus));
}

} // namespace Velmora::Privacy::Data
