/*
 * Shows the native terms and privacy popup and turns its close into a consent result. Show claims
 * the shared proxy object, subscribes to its close event, gathers addresses and texts, and calls
 * the Java plug-in. It then returns the task of WaitForClose, which stays pending until the close
 * message arrives. That message runs OnPopupClosed, which frees the proxy and completes the source
 * that WaitForClose awaits. The completion source doubles as the busy flag of the object, so each
 * way out of a started showing has to reset it.
 */
#include "sdk/services/privacy/PrivacyPolicyView.h"

#include "platform/native/JClass.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/locator/Exceptions.h"
#include "sdk/core/logging/Log.h"
#include "sdk/core/host/NativeProxyUtility.h"
#include "sdk/services/localization/ILocalizationService.h"
#include "sdk/services/metadata/IApplicationMetadataService.h"
#include "sdk/services/privacy/PrivacyPolicyViewConfigNode.h"
#include "sdk/services/privacy/PrivacyPolicyViewController.h"

#include <exception>

namespace Velmora::Privacy {

using Native::NativeProxyUtility;

// The mask is 1 + 2 + 4 + 16 = 23; AdvertisingIdentifier (8) is left out because the platform
// decides it.
PrivacyPolicyView::PrivacyPolicyView()
    : supportedConsentTypes(ConsentType::PrivacyPolicy | ConsentType::Analytics | ConsentType::Profiling |
                            ConsentType::Over16YearsOld) {}

PrivacyPolicyView::~PrivacyPolicyView() = default;

Engine::Task<ConsentViewResult> PrivacyPolicyView::Show(const std::vector<ConsentState>& consentsStates) {
    // This check covers a second call on the same object; the next one covers other view objects,
    // which share the proxy name but not this field.
    if (taskCompletionSource)
        return Engine::Task<ConsentViewResult>::FromResult(ConsentViewResult(BusyError));
    // The popup's close reaches one named object: another view's open popup must keep it to itself.
    if (auto* open = NativeProxyUtility::GetNativeProxy<PrivacyPolicyViewController>(ProxyObjectName);
        open && !open->PopupClosed.Empty())
        return Engine::Task<ConsentViewResult>::FromResult(ConsentViewResult(BusyError));

    // Needs an object owned by a shared_ptr, otherwise shared_from_this throws. The reference is
    // handed to WaitForClose and keeps the view alive while the popup is open.
    std::shared_ptr<PrivacyPolicyView> self = shared_from_this();
    taskCompletionSource.emplace();
    auto& proxy = NativeProxyUtility::GetOrAddNativeProxy<PrivacyPolicyViewController>(ProxyObjectName);
    // Subscribed before the popup is shown, so that an early close is not missed. The weak capture
    // keeps the event from owning the view.
    popupClosedToken = proxy.PopupClosed.Add([weak = weak_from_this()] {
        if (auto view = weak.lock()) view->OnPopupClosed();
    });
    try {
        auto metadata = Core::GetService<Metadata::IApplicationMetadataService>();
        // Thrown inside the try block, so the caller receives a failed task and the clean-up below
        // still runs.
        if (!metadata)
            throw InvalidOperationException("PrivacyPolicyView needs the application metadata service.");
        const std::string privacyPolicyUrl = metadata->GetPrivacyPolicyUrl();
        const std::string termsOfServiceUrl = metadata->GetTermsOfServiceUrl();

        std::shared_ptr<PrivacyPolicyViewConfigNode> node;
        if (std::shared_ptr<Config::Config> config = Core::Config())
            node = config->GetDeserializedPropertyTree<PrivacyPolicyViewConfigNode>(
                PrivacyPolicyViewConfigNode::ConfigKey);
        // Without a configuration or a node the defaults apply: the engine is paused and the texts
        // are looked up by key.
        if (!node) node = std::make_shared<PrivacyPolicyViewConfigNode>();

        // The pause setting is sent first, so that it is in place when the popup opens.
        ConfigureTosAndPrivacyPolicyPopup(node->pauseEngineWhenDisplayingPopup);
        const Texts texts = ChooseTexts(*node);
        ShowTosAndPrivacyPolicyPopup(texts.title, texts.content, texts.termsOfServiceButtonLabel,
                                     texts.privacyPolicyButtonLabel, texts.acknowledgeButtonLabel,
                                     termsOfServiceUrl, privacyPolicyUrl, texts.cancelMessage);
    } catch (...) {
        // Leave nothing subscribed: the next showing must start from a clean proxy.
        ReleaseProxy();
        // Without this reset the next Show on this object would be refused as busy.
        taskCompletionSource.reset();
        return Engine::Task<ConsentViewResult>::FromException(std::current_exception());
    }
    // The states are copied into the coroutine, because the caller's vector may be gone before the
    // popup closes.
    return WaitForClose(std::move(self), taskCompletionSource->GetTask(), consentsStates);
}

PrivacyPolicyView::Texts PrivacyPolicyView::ChooseTexts(const PrivacyPolicyViewConfigNode& node) {
    auto localization = Core::GetService<Localization::ILocalizationService>();
    // Keys are used only when the service exists and the node asks for it; otherwise the node's
    // plain texts are returned.
    if (localization && node.useLocalizationModule) {
        // Looked up in this order; the native popup lays out the logical-order text.
        std::string title = localization->GetString(node.popupTitleKey);
        std::string content = localization->GetString(node.popupContentKey);
        std::string termsOfService = localization->GetString(node.termsOfServiceButtonLabelKey);
        std::string privacyPolicy = localization->GetString(node.privacyPolicyButtonLabelKey);
        std::string acknowledge = localization->GetString(node.acknowledgeButtonLabelKey);
        std::string cancel = localization->GetString(node.cancelMessageKey);
        // Texts is filled by position, and its members are all strings, so a swapped pair would
        // compile and show the wrong label. The terms label comes before the privacy label here,
        // unlike in the config node.
        return {std::move(title),         std::move(content),     std::move(termsOfService),
                std::move(privacyPolicy), std::move(acknowledge), std::move(cancel)};
    }
    // Logged only when localisation was asked for; a node that turns it off gets the plain texts
    // silently.
    if (!localization && node.useLocalizationModule)
        Log::Error(
            "There is no Localization module in the project. Check your Privacy Policy View Config Node.");
    return {node.popupTitleText,
            node.popupContentText,
            node.termsOfServiceButtonLabelText,
            node.privacyPolicyButtonLabelText,
            node.acknowledgeButtonLabelText,
            node.cancelMessageText};
}

// Static, with the view passed in as a shared pointer, so the coroutine frame itself owns what it
// uses after the wait.
Engine::Task<ConsentViewResult> PrivacyPolicyView::WaitForClose(std::shared_ptr<PrivacyPolicyView> self,
                                                                Engine::Task<> closed,
                                                                std::vector<ConsentState> states) {
    co_await closed;
    // From here on the same object can show a popup again.
    self->taskCompletionSource.reset();
    std::vector<ConsentState> granted;
    granted.reserve(states.size());
    // The incoming status is not looked at: PrivacyPolicy and Analytics shown together both come
    // back Granted, in the order given. An empty list gives an empty result.
    for (const ConsentState& state : states)
        granted.emplace_back(state.ConsentType(), ConsentStatus::Granted);
    co_return ConsentViewResult(std::move(granted));
}

void PrivacyPolicyView::OnPopupClosed() {
    // Released before the task completes, so code that continues from the result finds the proxy
    // name free for another popup.
    ReleaseProxy();
    if (taskCompletionSource) taskCompletionSource->TrySetResult();
}

void PrivacyPolicyView::ReleaseProxy() {
    // The proxy may already be gone, in which case there is nothing to unsubscribe from.
    if (auto* proxy = NativeProxyUtility::GetNativeProxy<PrivacyPolicyViewController>(ProxyObjectName))
        proxy->PopupClosed.Remove(popupClosedToken);
    popupClosedToken = {};
    NativeProxyUtility::RemoveNativeProxy<PrivacyPolicyViewController>(ProxyObjectName);
}

void PrivacyPolicyView::ConfigureTosAndPrivacyPolicyPopup(bool pauseEngine) {
    Platform::Native::JClass(PopupJavaClass).CallStatic("ConfigureTosAndPrivacyPolicyPopup", {pauseEngine});
}

void PrivacyPolicyView::ShowTosAndPrivacyPolicyPopup(const std::string& title, const std::string& description,
                                                     const std::string& termsOfServiceButtonLabel,
                                                     const std::string& privacyPolicyButtonLabel,
                                                     const std::string& acknowledgeButtonLabel,
                                                     const std::string& termsOfServiceUrl,
                                                     const std::string& privacyPolicyUrl,
                                                     const std::string& cancelMessage) {
    // The plug-in takes eight strings by position; the order here must match the Java method, as a
    // mix-up would not fail to compile.
    Platform::Native::JClass(PopupJavaClass)
        .CallStatic("ShowTosAndPrivacyPolicyPopup",
                    {title, description, termsOfServiceButtonLabel, privacyPolicyButtonLabel,
                     acknowledgeButtonLabel, termsOfServiceUrl, privacyPolicyUrl, cancelMessage});
}

} // namespace Velmora::Privacy
