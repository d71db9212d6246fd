#pragma once

#include "sdk/core/locator/ICoreService.h"

#include <string>

namespace Velmora::Metadata {

// Facts about the running application: its store identifier and its legal pages in the device's
// language.
class IApplicationMetadataService : public virtual ICoreService {
public:
    // On Android the package name.
    virtual std::string StoreApplicationIdentifier() const = 0;
    virtual std::string GetPrivacyPolicyUrl() const = 0;
    virtual std::string GetTermsOfServiceUrl() const = 0;
};

} // namespace Velmora::Metadata
