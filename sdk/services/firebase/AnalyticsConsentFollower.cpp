#include "sdk/services/firebase/AnalyticsConsentFollower.h"

#include "sdk/core/locator/Core.h"
#include "sdk/core/logging/Log.h"
#include "sdk/services/privacy/IConsentService.h"

#include <exception>

namespace Velmora::Firebase::Android {

using Privacy::ConsentStatus;
using Privacy::ConsentType;

AnalyticsConsentFollower::~AnalyticsConsentFollower() {
    Stop();
}

void AnalyticsConsentFollower::Start(std::function<void(bool)> apply) {
    Stop();
    auto service = Core::GetService<Privacy::IConsentService>();
    if (!service) return;
    consent = service;

    ConsentStatus status = service->GetConsentStatus(ConsentType::Analytics);
    if (status == ConsentStatus::Granted) apply(true);
    if (status == ConsentStatus::Denied) apply(false);

    token = service->ConsentStatusChanged().Add([apply](ConsentType type, ConsentStatus changed) {
        if (type != ConsentType::Analytics) return;
        if (changed != ConsentStatus::Granted && changed != ConsentStatus::Denied) return;
        // A failing plug-in call must not end the consent service's raise: its other listeners and
        // the statuses still to be stored come after this one.
        try {
            apply(changed == ConsentStatus::Granted);
        } catch (const std::exception& e) {
            Log::Error(std::string("Passing the Analytics consent to the plug-in failed: ") + e.what());
        }
    });
}

void AnalyticsConsentFollower::Stop() {
    if (!token) return;
    if (auto service = consent.lock()) service->ConsentStatusChanged().Remove(token);
    token = {};
    consent.reset();
}

} // namespace Velmora::Firebase::Android
