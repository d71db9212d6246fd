/*
 * Answers questions about the store identifier and the legal pages from a configuration node
 * fetched at initialisation. Both page getters first look for an entry in the device's language
 * and otherwise use the node's general address.
 */
#include "sdk/services/metadata/ApplicationMetadataService.h"

#include "engine/io/Application.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/locator/Core.h"
#include "sdk/services/metadata/SystemLocaleProvider.h"

#include <algorithm>
#include <cctype>

namespace Velmora::Metadata {

using Configuration::ApplicationMetadataConfigNode;
using Configuration::LocalizedPrivacyPolicyUrls;

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

void ApplicationMetadataService::OnInitialize() {
    applicationIdentifier = Engine::Application::identifier();
    if (std::shared_ptr<Config::Config> config = Core::Config())
        configNode = config->GetDeserializedPropertyTree<ApplicationMetadataConfigNode>(
            ApplicationMetadataConfigNode::ConfigKey);
    // Without a configuration or a stored node, a default one stands in, so the getters return its
    // empty addresses.
    if (!configNode) configNode = std::make_shared<ApplicationMetadataConfigNode>();
}

// The result points into the node's own list, so it must not be kept across a change to that list.
const LocalizedPrivacyPolicyUrls* ApplicationMetadataService::GetLocalizedUrls() const {
    if (!configNode || configNode->localizedUrls.empty()) return nullptr;
    const std::string language = Lower(SystemLocaleProvider::CultureInfo().TwoLetterISOLanguageName());
    auto it = std::find_if(
        configNode->localizedUrls.begin(), configNode->localizedUrls.end(),
        [&](const LocalizedPrivacyPolicyUrls& entry) { return Lower(entry.isoLanguageCode) == language; });
    return it == configNode->localizedUrls.end() ? nullptr : &*it;
}

// Before initialisation there is no node, and the result is an empty string. Once an entry
// matches, its address is returned as it stands, and the general one is not consulted.
std::string ApplicationMetadataService::GetPrivacyPolicyUrl() const {
    if (const LocalizedPrivacyPolicyUrls* entry = GetLocalizedUrls()) return entry->privacyPolicyUrl;
    return configNode ? configNode->privacyPolicyUrl : std::string();
}

std::string ApplicationMetadataService::GetTermsOfServiceUrl() const {
    if (const LocalizedPrivacyPolicyUrls* entry = GetLocalizedUrls()) return entry->termsOfServiceUrl;
    return configNode ? configNode->termsOfServiceUrl : std::string();
}

} // namespace Velmora::Metadata
