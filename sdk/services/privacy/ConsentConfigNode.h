#pragma once

#include "sdk/core/config/ConfigNode.h"
#include "sdk/services/privacy/ConsentStatus.h"
#include "sdk/services/privacy/ConsentType.h"

#include <string>
#include <vector>

namespace Velmora::Privacy::Configuration {

// Which view asks for which consent types. Several entries may name the same view.
struct ConsentTypeViewConfiguration {
    ConsentType consentType = ConsentType::None;
    std::string consentViewTypeName;
    bool askForConsentAutomatically = false;
};

// "consent": the consent views, the management view and the status store, by type name.
class ConsentConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "consent";
    static constexpr const char* DefaultFileName = "Consent Config Node";

    // Whether the file has a list at all is read from the configuration tree (no list differs from an
    // empty one for the automatic ask).
    std::vector<ConsentTypeViewConfiguration> consentTypeViewConfigurations;
    std::string consentManagementViewTypeName;
    std::string consentStatusDataTypeName;
    bool maskAdvertisingIdentifierValueWhenNotRequired = true;
    ConsentStatus editorAdvertisingIdentifierConsentStatus = ConsentStatus::Granted;

    std::string Key() const override { return ConfigKey; }
};

} // namespace Velmora::Privacy::Configuration
