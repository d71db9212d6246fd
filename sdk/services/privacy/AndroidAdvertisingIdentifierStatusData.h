#pragma once

#include "engine/threads/TaskCompletionSource.h"
#include "sdk/services/advertisements/IAdvertisingIdentifierReplyReceiver.h"
#include "sdk/services/privacy/IAdvertisingIdentifierStatusData.h"

#include <memory>
#include <optional>
#include <string>

namespace Velmora::Privacy {

// The AdvertisingIdentifier consent from the platform's limit-tracking flag: Denied when tracking is
// limited, Granted when not. Each reply is kept in the stored settings (so later runs know the status
// before any reply) and announced when it changed. Main thread only; replies are handed to it.
class AndroidAdvertisingIdentifierStatusData
    : public Data::IAdvertisingIdentifierStatusData,
      public std::enable_shared_from_this<AndroidAdvertisingIdentifierStatusData> {
public:
    AndroidAdvertisingIdentifierStatusData() = default;
    ~AndroidAdvertisingIdentifierStatusData() override;

    Engine::Event<ConsentStatus>& ConsentStatusChanged() override { return consentStatusChanged; }
    // Asks the platform, unless a wait is pending already; completes with the next reply, or when this
    // object goes first. Fails when the request cannot be made, and the next call asks again.
    Engine::Task<> WaitForInitialization() override;
    // The stored status; before the first reply Unknown, and the platform is asked.
    ConsentStatus GetConsentStatus() override;
    // The platform decides: only a warning.
    void SetConsentStatus(ConsentStatus consentStatus) override;

    void AdvertisingIdentifierStatusReceived(bool limitTracking);
    // Throws when the platform request cannot be made.
    void RequestAdvertisingIdentifier();

    static std::string ConsentStatusPrefKey();
    static ConsentStatus CachedConsentStatus();
    static bool IsConsentStatusCached();

private:
    std::optional<Engine::TaskCompletionSource<>> initTaskCompletionSource;
    bool isInitializing = false;
    std::shared_ptr<Advertisements::IAdvertisingIdentifierReplyReceiver> replyReceiver;
    Engine::Event<ConsentStatus> consentStatusChanged;
};

} // namespace Velmora::Privacy
