#pragma once

#include "engine/events/Event.h"
#include "engine/threads/TaskCompletionSource.h"
#include "sdk/services/privacy/IConsentView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::Privacy {

class PrivacyPolicyViewConfigNode;

// Shows the native terms and privacy popup and grants every type it was shown once the player has
// acknowledged it. The popup reports its close to one named scene object, so only one popup is shown
// at a time: a showing while another view's popup is open is refused like a second showing of the
// same view. Main thread only; objects are made shared (the consent service makes them by type name).
class PrivacyPolicyView : public IConsentView, public std::enable_shared_from_this<PrivacyPolicyView> {
public:
    static constexpr const char* ProxyObjectName = "core_default_pp_tos_view";
    static constexpr const char* PopupJavaClass = "com.quarlo.privacy.PrivacyPopup";
    static constexpr const char* BusyError = "Can't show multiple consent screens at once";

    PrivacyPolicyView();
    ~PrivacyPolicyView() override;

    ConsentType SupportedConsentTypes() const override { return supportedConsentTypes; }
    // Fails (the task, not the call) when the metadata service is missing or a plug-in call fails; the
    // proxy object is gone again by then.
    Engine::Task<ConsentViewResult> Show(const std::vector<ConsentState>& consentsStates) override;

    static void ConfigureTosAndPrivacyPolicyPopup(bool pauseEngine);
    static void ShowTosAndPrivacyPolicyPopup(const std::string& title, const std::string& description,
                                             const std::string& termsOfServiceButtonLabel,
                                             const std::string& privacyPolicyButtonLabel,
                                             const std::string& acknowledgeButtonLabel,
                                             const std::string& termsOfServiceUrl,
                                             const std::string& privacyPolicyUrl,
                                             const std::string& cancelMessage);

private:
    struct Texts {
        std::string title;
        std::string content;
        std::string termsOfServiceButtonLabel;
        std::string privacyPolicyButtonLabel;
        std::string acknowledgeButtonLabel;
        std::string cancelMessage;
    };
    static Texts ChooseTexts(const PrivacyPolicyViewConfigNode& node);
    static Engine::Task<ConsentViewResult> WaitForClose(std::shared_ptr<PrivacyPolicyView> self,
                                                        Engine::Task<> closed,
                                                        std::vector<ConsentState> states);
    void OnPopupClosed();
    // Unsubscribes from the proxy and removes it.
    void ReleaseProxy();

    ConsentType supportedConsentTypes;
    // Present while this object shows a popup.
    std::optional<Engine::TaskCompletionSource<>> taskCompletionSource;
    Engine::EventToken popupClosedToken;
};

} // namespace Velmora::Privacy
