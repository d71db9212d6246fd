#pragma once

#include "engine/events/Event.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/threads/Task.h"
#include "engine/threads/TaskCompletionSource.h"
#include "sdk/core/locator/CoreService.h"
#include "sdk/services/privacy/ConsentConfigNode.h"
#include "sdk/services/privacy/ConsentStatusController.h"
#include "sdk/services/privacy/IConsentService.h"
#include "sdk/services/privacy/IConsentView.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::Privacy {

// Keeps the consent statuses through the status controller, asks through the configured views in
// priority order, and announces every change. Asks are served one at a time, each with the view table
// as it was when it was made, so a deinitialisation meanwhile does not pull the table from under it.
class ConsentService : public CoreService,
                       public virtual IConsentService,
                       public std::enable_shared_from_this<ConsentService> {
public:
    // The order in which views are shown: Over16YearsOld before AdvertisingIdentifier.
    // The answer of an ask whose service went away while it waited.
    static constexpr const char* GoneError = "The consent service was stopped before the answer came.";

    static constexpr std::array<ConsentType, 5> ConsentPriority = {
        ConsentType::PrivacyPolicy, ConsentType::Analytics, ConsentType::Profiling,
        ConsentType::Over16YearsOld, ConsentType::AdvertisingIdentifier};

    // One configured view and the union of the types configured for it.
    struct ConsentViewInfo {
        const Engine::ClassInfo* consentViewType = nullptr;
        ConsentType consentType = ConsentType::None;

        // A new view object each time.
        std::shared_ptr<IConsentView> CreateInstance() const;
    };

    ConsentService();
    ~ConsentService() override;

    Engine::Event<ConsentType, ConsentStatus>& ConsentStatusChanged() override {
        return consentStatusChanged;
    }
    ConsentStatus GetConsentStatus(ConsentType consentType) override;
    void SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) override;
    Engine::Task<ConsentViewResult> AskForConsentAsync(ConsentType consentType) override;
    Engine::Task<ConsentViewResult> OpenConsentManagementAsync() override;

    // Index in ConsentPriority of the first entry in the mask; the largest int when none is.
    static int GetPriorityIndex(ConsentType consentType);

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    using Statuses = std::map<ConsentType, ConsentStatus>;

    Statuses GetConsentStatuses();
    std::vector<ConsentState> GetConsentStatuses(ConsentType mask);
    void ApplyConsentStatusChange(const Statuses& previousStatuses, const std::vector<ConsentState>& states);
    void CreateViewsInfos();
    // The info under the name, made when the name is new and names a view class; null otherwise.
    ConsentViewInfo* GetOrCreateConsentViewInfo(const std::string& name,
                                                std::map<std::string, ConsentViewInfo>& table,
                                                std::vector<std::string>& order);
    void ConsentStatusControllerOnConsentStatusChanged(ConsentType consentType, ConsentStatus consentStatus);

    // Completes when the status controller is ready; the task holds neither the controller nor this.
    Engine::Task<> ControllerReady();
    // Runs `run` once every ask made before it has finished.
    Engine::Task<ConsentViewResult> InTurn(std::function<Engine::Task<ConsentViewResult>()> run);
    static Engine::Task<ConsentViewResult> WaitForTurn(Engine::Task<> previous,
                                                       Engine::TaskCompletionSource<> turn,
                                                       std::function<Engine::Task<ConsentViewResult>()> run);
    static Engine::Task<ConsentViewResult> Ask(std::weak_ptr<ConsentService> service,
                                               std::vector<ConsentViewInfo> views, ConsentType consentType);
    static Engine::Task<ConsentViewResult> OpenConsentManagement(std::weak_ptr<ConsentService> service,
                                                                 ConsentViewInfo view);
    static Engine::Task<> AskForConsentAutomatically(std::weak_ptr<ConsentService> service,
                                                     std::optional<ConsentType> automaticMask);

    std::shared_ptr<Configuration::ConsentConfigNode> configNode;
    std::shared_ptr<Data::ConsentStatusController> consentStatusController;
    std::vector<ConsentType> consentTypeValues;
    std::vector<ConsentViewInfo> consentViewsInfo;
    ConsentType supportedConsentTypes = ConsentType::None;
    std::optional<ConsentViewInfo> consentConfigurationView;
    // Whether the node has a view list (a missing one asks for every type automatically).
    bool hasViewConfigurations = false;
    Engine::Event<ConsentType, ConsentStatus> consentStatusChanged;
    Engine::EventToken controllerToken;
    // Completes when the last ask made so far has finished.
    Engine::Task<> askQueueTail = Engine::Task<>::CompletedTask();
};

} // namespace Velmora::Privacy
