/*
 * Holds the public face of install attribution: one call to start it, the callbacks for the SDK's
 * answers, and an event paired with a flag for code that waits for the result.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"

#include <map>
#include <string>

namespace Quarlo::VarozIrivez {

// Starts install attribution, records the install's source as user properties and a stored setting,
// and tells the facade when the answer is in.
class AppsFlyerProvider : public Engine::Component {
public:
    static constexpr const char* AdSourceKey = "ZVSDK_ad_source";
    static constexpr float ConversionTimeoutSeconds = 10;

    // Can be raised more than once, as an answer may follow the timeout. Code that subscribes late
    // should ask HasConversionData first, because the event is not repeated for it.
    Engine::Event<> ReceivedConversionData;
    bool HasConversionData() const { return hasConversionData_; }

    void Initialize(const std::string& appId, const std::string& devKey);

    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);
    void onInviteLinkGenerated(const std::string& link);
    void onInviteLinkGeneratedFailure(const std::string& error);
    void onOpenStoreLinkGenerated(const std::string& link);

    void AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                               const std::map<std::string, std::string>& parameters);
    void SetUninstallToken(const std::string& token);
    void SetConsent(bool consent) { consent_ = consent; }
    void ChangeConsent(bool consent) { consent_ = consent; }
    void SetupUninstall() {}

private:
    void Answered();

    // Means that the wait is over, not that data arrived: a failure or the timeout sets it too.
    bool hasConversionData_ = false;
    bool consent_ = false;
};

} // namespace Quarlo::VarozIrivez
