#pragma once

#include "engine/events/Event.h"
#include "engine/threads/Task.h"
#include "sdk/services/privacy/ConsentStatus.h"

namespace Velmora::Privacy::Data {

// The source of the AdvertisingIdentifier consent, which the platform decides rather than the player.
class IAdvertisingIdentifierStatusData {
public:
    virtual ~IAdvertisingIdentifierStatusData() = default;
    virtual Engine::Event<ConsentStatus>& ConsentStatusChanged() = 0;
    virtual Engine::Task<> WaitForInitialization() = 0;
    virtual ConsentStatus GetConsentStatus() = 0;
    virtual void SetConsentStatus(ConsentStatus consentStatus) = 0;
};

} // namespace Velmora::Privacy::Data
