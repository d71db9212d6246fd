#pragma once

#include "platform/plugins/FakePlugin.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform::Plugins {

// The publisher's terms-of-service and privacy popup. Headless, the player acknowledges at once: the
// popup sends NativePopupClosed to the scene object "core_default_pp_tos_view" through the native
// messages on the next frame (after the scripted delay when one is set). Failing (script) leaves the
// popup open.
class PrivacyPopupPlugin final : public FakePlugin {
public:
    static constexpr const char* ClassPath = "com.quarlo.privacy.PrivacyPopup";
    static constexpr const char* ProxyObjectName = "core_default_pp_tos_view";
    static constexpr const char* ClosedMessage = "NativePopupClosed";
    static constexpr const char* ClosedText = "acknowledged";

    // The eight texts of one showing, in the order of the call.
    struct Showing {
        std::string title;
        std::string description;
        std::string termsOfServiceButton;
        std::string privacyPolicyButton;
        std::string acknowledgeButton;
        std::string termsOfServiceUrl;
        std::string privacyPolicyUrl;
        std::string cancelMessage;
    };

    PrivacyPopupPlugin();
    ~PrivacyPopupPlugin() override { Stop(); }

    JValue CallStatic(std::string_view method, const JArgs& args) override;

    std::vector<Showing> Showings() const;
    // The pause flag of the last configure call.
    std::optional<bool> PauseFlag() const;

private:
    mutable std::mutex mutex_;
    std::vector<Showing> showings_;
    std::optional<bool> pause_;
};

} // namespace Platform::Plugins
