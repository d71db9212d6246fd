#pragma once

#include "engine/events/Event.h"

#include <functional>
#include <memory>

namespace Velmora::Privacy {
class IConsentService;
}

namespace Velmora::Firebase::Android {

// Hands the user's Analytics consent to a plug-in: the answer known at start, then every later change
// to Granted or Denied, so that a withdrawal reaches the plug-in as well as a grant.
class AnalyticsConsentFollower {
public:
    AnalyticsConsentFollower() = default;
    ~AnalyticsConsentFollower();
    AnalyticsConsentFollower(const AnalyticsConsentFollower&) = delete;
    AnalyticsConsentFollower& operator=(const AnalyticsConsentFollower&) = delete;

    // Reads the consent service found through Core; without one nothing is sent or followed.
    // `apply` runs on the thread that raises the change.
    void Start(std::function<void(bool hasConsent)> apply);
    void Stop();

private:
    std::weak_ptr<Privacy::IConsentService> consent;
    Engine::EventToken token;
};

} // namespace Velmora::Firebase::Android
