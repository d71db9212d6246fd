#pragma once

#include "sdk/services/privacy/ConsentType.h"

#include <string>

namespace Velmora::Privacy::Data {

class ConsentStatusDataUtility {
public:
    static constexpr const char* ConsentStatusPrefKeyPrefix = "consent_status_";

    // The stored-settings key of one single type: "consent_status_" and the type's name.
    static std::string GetConsentStatusPrefKey(ConsentType consentType);
};

} // namespace Velmora::Privacy::Data
