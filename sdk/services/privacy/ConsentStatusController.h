#pragma once

#include "engine/events/Event.h"
#include "sdk/services/privacy/IAdvertisingIdentifierStatusData.h"
#include "sdk/services/privacy/IConsentStatusData.h"

#include <memory>
#include <string>

namespace Velmora::Privacy::Data {

// Routes each consent type to where its status lives: AdvertisingIdentifier to the platform's source,
// the player-answered types to the configured store. Owns both.
class ConsentStatusController : public IConsentStatusData {
public:
    // The store is the class named in the configuration; the source is the first implementation the
    // type registry knows. Either may be missing, with a log line.
    explicit ConsentStatusController(const std::string& consentStatusDataTypeName);
    ~ConsentStatusController() override;
    ConsentStatusController(const ConsentStatusController&) = delete;
    ConsentStatusController& operator=(const ConsentStatusController&) = delete;

    // Changes reported by the AdvertisingIdentifier source, as (AdvertisingIdentifier, status).
    Engine::Event<ConsentType, ConsentStatus> ConsentStatusChanged;

    // The source's wait, then the store's.
    Engine::Task<> WaitForInitialization() override;
    ConsentStatus GetConsentStatus(ConsentType consentType) override;
    void SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) override;
    Engine::Task<bool> SaveConsentStatuses() override;

    const std::shared_ptr<IConsentStatusData>& ConsentStatusData() const { return consentStatusData; }
    const std::shared_ptr<IAdvertisingIdentifierStatusData>& AdvertisingIdentifierStatusData() const {
        return advertisingIdentifierStatusData;
    }

private:
    void AdvertisingIdentifierStatusDataOnConsentStatusChanged(ConsentStatus consentStatus);

    std::shared_ptr<IConsentStatusData> consentStatusData;
    std::shared_ptr<IAdvertisingIdentifierStatusData> advertisingIdentifierStatusData;
    Engine::EventToken sourceToken;
};

} // namespace Velmora::Privacy::Data
