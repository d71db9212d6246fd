/*
 * Holds the settings that PrivacyPolicyView reads for one showing. Two parallel sets describe the
 * same six strings, one as localisation keys and one as plain texts, and useLocalizationModule
 * chooses between them. The initial values also serve as the fallback, since the view makes a
 * default node when the configuration yields none.
 */
#pragma once

#include "sdk/core/config/ConfigNode.h"
#include "sdk/services/metadata/ApplicationMetadataConfigNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Velmora::Privacy {

// "core.default_pp_screen": the texts of the terms and privacy popup, given directly or as
// localisation keys. The page addresses come from the application metadata instead.
class PrivacyPolicyViewConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "core.default_pp_screen";
    static constexpr const char* DefaultFileName = "Privacy Policy View Config Node";

    std::string termsOfServiceUrl;
    std::string privacyPolicyUrl;
    std::vector<Metadata::Configuration::LocalizedPrivacyPolicyUrls> localizedUrls;
    int32_t companyIndex = 0;
    // Passed to the native popup just before it is shown.
    bool pauseEngineWhenDisplayingPopup = true;
    // When true but no localisation service is present, the view logs an error and uses the plain
    // texts.
    bool useLocalizationModule = true;
    std::string popupTitleKey = "pp_popup_title";
    std::string popupContentKey = "pp_popup_contents_both";
    std::string privacyPolicyButtonLabelKey = "pp_privacy_policy_button_label";
    std::string termsOfServiceButtonLabelKey = "pp_tos_button_label";
    std::string acknowledgeButtonLabelKey = "pp_ack_button_label";
    std::string cancelMessageKey = "pp_cancel_label";
    // The plain texts, which are shown as they stand without any lookup.
    std::string popupTitleText = "Important Notice";
    std::string popupContentText =
        "I confirm I have read and accept the Privacy Policy and Terms of Service.";
    std::string privacyPolicyButtonLabelText = "Privacy Policy";
    std::string termsOfServiceButtonLabelText = "Terms of Service";
    std::string acknowledgeButtonLabelText = "Accept & Continue";
    std::string cancelMessageText = "You need to accept the privacy policy first.";

    std::string Key() const override { return ConfigKey; }
};

} // namespace Velmora::Privacy
