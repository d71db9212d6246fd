#pragma once

#include "sdk/services/privacy/IConsentStatusData.h"

namespace Velmora::Privacy::Data {

// Keeps each status as an integer in the stored settings, written at once; the store itself decides
// when it reaches the disk, so saving asks nothing more of it.
class StoredSettingsConsentStatusData : public IConsentStatusData {
public:
    Engine::Task<> WaitForInitialization() override { return Engine::Task<>::CompletedTask(); }
    // The stored number as it is (0 when absent), without a range check.
    ConsentStatus GetConsentStatus(ConsentType consentType) override;
    void SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) override;
    Engine::Task<bool> SaveConsentStatuses() override { return Engine::Task<bool>::FromResult(true); }
};

} // namespace Velmora::Privacy::Data
