#pragma once

#include "sdk/services/privacy/IConsentView.h"

namespace Velmora::Privacy {

// The AdvertisingIdentifier consent is the platform's decision: the view reports the statuses it was
// given, which the consent service read after waiting for the platform's answer.
class AdvertisingIdentifierConsentView : public IConsentView {
public:
    ConsentType SupportedConsentTypes() const override { return ConsentType::AdvertisingIdentifier; }
    Engine::Task<ConsentViewResult> Show(const std::vector<ConsentState>& consentsStates) override {
        return Engine::Task<ConsentViewResult>::FromResult(ConsentViewResult(consentsStates));
    }
};

} // namespace Velmora::Privacy
