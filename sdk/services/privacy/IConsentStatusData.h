#pragma once

#include "engine/threads/Task.h"
#include "sdk/services/privacy/ConsentStatus.h"
#include "sdk/services/privacy/ConsentType.h"

namespace Velmora::Privacy::Data {

// Where the consent statuses of the player-answered types are kept.
class IConsentStatusData {
public:
    virtual ~IConsentStatusData() = default;
    virtual Engine::Task<> WaitForInitialization() = 0;
    virtual ConsentStatus GetConsentStatus(ConsentType consentType) = 0;
    virtual void SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) = 0;
    // True when saved.
    virtual Engine::Task<bool> SaveConsentStatuses() = 0;
};

} // namespace Velmora::Privacy::Data
