#pragma once

#include "sdk/core/config/ConfigNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Velmora::Metadata::Configuration {

// The page addresses for one language.
struct LocalizedPrivacyPolicyUrls {
    // Two-letter ISO 639-1 code, such as "de".
    std::string isoLanguageCode;
    std::string privacyPolicyUrl;
    std::string termsOfServiceUrl;
};

// "core_applicationMetadata": the application's store identifier and its legal pages.
class ApplicationMetadataConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "core_applicationMetadata";
    static constexpr const char* DefaultFileName = "Application Metadata Config Node";
    static constexpr const char* DefaultAdvertisingAttributionReportEndpoint =
        "https://example.com/attribution/v2/report";
    static constexpr const char* FormerDefaultAdvertisingAttributionReportEndpoint =
        "https://example.com/attribution/v1/report";

    int32_t companyIndex = 0;
    std::string termsOfServiceUrl;
    std::string privacyPolicyUrl;
    std::vector<LocalizedPrivacyPolicyUrls> localizedUrls;
    std::string advertisingAttributionReportEndpoint = DefaultAdvertisingAttributionReportEndpoint;
    std::string appStoreId;

    std::string Key() const override { return ConfigKey; }
    // Moves a node still holding the former default endpoint to the current one; true when it did.
    bool UpgradeVersion();
};

} // namespace Velmora::Metadata::Configuration
