#pragma once

#include "engine/events/Event.h"
#include "engine/threads/Task.h"
#include "sdk/core/locator/ICoreService.h"
#include "sdk/services/privacy/ConsentStatus.h"
#include "sdk/services/privacy/ConsentType.h"
#include "sdk/services/privacy/ConsentViewResult.h"

namespace Velmora::Privacy {

// The player's consent answers, the views that ask for them, and the announcement of every change.
class IConsentService : public virtual ICoreService {
public:
    // Raised with each single type whose status an ask or the platform changed.
    virtual Engine::Event<ConsentType, ConsentStatus>& ConsentStatusChanged() = 0;
    // One single type; a mask is refused with a warning and answers Unknown.
    virtual ConsentStatus GetConsentStatus(ConsentType consentType) = 0;
    // Every single type of the mask; raises no event and requests no save.
    virtual void SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) = 0;
    // Shows the views configured for the types of the mask, whatever their stored status.
    virtual Engine::Task<ConsentViewResult> AskForConsentAsync(ConsentType consentType) = 0;
    virtual Engine::Task<ConsentViewResult> OpenConsentManagementAsync() = 0;
};

} // namespace Velmora::Privacy
