#pragma once

#include "sdk/core/locator/CoreService.h"
#include "sdk/services/metadata/ApplicationMetadataConfigNode.h"
#include "sdk/services/metadata/IApplicationMetadataService.h"

#include <memory>
#include <string>

namespace Velmora::Metadata {

// Reads its node once at initialisation; the language of the page addresses follows the system
// locale provider on every call.
class ApplicationMetadataService : public CoreService, public virtual IApplicationMetadataService {
public:
    std::string StoreApplicationIdentifier() const override { return applicationIdentifier; }
    std::string GetPrivacyPolicyUrl() const override;
    std::string GetTermsOfServiceUrl() const override;

protected:
    void OnInitialize() override;
    void OnDeinitialize() override {}

private:
    // The entry for the device's language, or null.
    const Configuration::LocalizedPrivacyPolicyUrls* GetLocalizedUrls() const;

    std::shared_ptr<Configuration::ApplicationMetadataConfigNode> configNode;
    std::string applicationIdentifier;
};

} // namespace Velmora::Metadata
