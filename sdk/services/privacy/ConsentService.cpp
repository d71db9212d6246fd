/*
 * Builds a sorted table of consent views from the configuration, shows those views to collect
 * answers, and writes the changed answers through the status controller. OnInitialize creates the
 * controller and the table and then starts the automatic ask, which goes through
 * AskForConsentAsync like any other. Asks and the management view share one queue, chained through
 * askQueueTail. Each run works on copies of the view data and a weak pointer to the service, and
 * hands its answers to ApplyConsentStatusChange at the end.
 */
#include "sdk/services/privacy/ConsentService.h"

#include "sdk/core/config/Config.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/logging/Log.h"
#include "sdk/core/locator/ReflectionUtility.h"

#include <algorithm>
#include <climits>
#include <exception>

namespace Velmora::Privacy {

using Configuration::ConsentConfigNode;
using Utility::ReflectionUtility;

namespace {

constexpr const char* kService = "ConsentService";
constexpr const char* kConfigNode = "ConsentConfigNode";
// Must match the name of the field in ConsentConfigNode, since it is looked up in the raw
// configuration tree; a mismatch would make a configured list look absent.
constexpr const char* kViewListKey = "consentTypeViewConfigurations";

// Keeps what follows the last dot, so "A.B.View" becomes "View"; a name without a dot is returned
// whole and a null type gives an empty string.
std::string ShortName(const Engine::ClassInfo* type) {
    if (!type) return {};
    const std::string& full = type->fullName();
    size_t dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

// An already finished task for requests refused before they join the queue.
Engine::Task<ConsentViewResult> Completed(const char* error) {
    return Engine::Task<ConsentViewResult>::FromResult(ConsentViewResult(error));
}

} // namespace

std::shared_ptr<IConsentView> ConsentService::ConsentViewInfo::CreateInstance() const {
    return ReflectionUtility::CreateInstance<IConsentView>(consentViewType);
}

ConsentService::ConsentService() : consentTypeValues(SingleConsentTypes.begin(), SingleConsentTypes.end()) {}

ConsentService::~ConsentService() {
    // The handler captures a plain this, so it must not stay registered on a controller that
    // outlives the service.
    if (consentStatusController) consentStatusController->ConsentStatusChanged.Remove(controllerToken);
}

// A mask ranks by its most urgent type: Analytics with AdvertisingIdentifier gives 1,
// AdvertisingIdentifier alone gives 4. A mask with no listed type gets INT_MAX and sorts last.
int ConsentService::GetPriorityIndex(ConsentType consentType) {
    for (size_t i = 0; i < ConsentPriority.size(); ++i)
        if (SharesAny(consentType, ConsentPriority[i])) return static_cast<int>(i);
    return INT_MAX;
}

void ConsentService::OnInitialize() {
    std::shared_ptr<Config::Config> config = Core::Config();
    if (!config || !config->ContainsKey(ConsentConfigNode::ConfigKey)) {
        // On a first start this leaves no controller, so statuses read as Unknown,
        // SetConsentStatus does nothing and every ask for a type is refused.
        Log::ErrorFormat("'{0}' is not set up. This is required for {1} to work.", kConfigNode, kService);
        return;
    }
    configNode = config->GetDeserializedPropertyTree<ConsentConfigNode>(ConsentConfigNode::ConfigKey);
    if (!configNode) configNode = std::make_shared<ConsentConfigNode>();
    std::shared_ptr<PropertyTree> tree = config->GetPropertyTree(ConsentConfigNode::ConfigKey);
    // Read from the tree because the deserialized vector is empty both for a missing list and for
    // an empty one.
    hasViewConfigurations = tree && tree->ContainsPropertyTreeKey(kViewListKey);

    // OnDeinitialize keeps the controller, so a second start finds the old one here and detaches
    // from it before replacing it.
    if (consentStatusController) consentStatusController->ConsentStatusChanged.Remove(controllerToken);
    consentStatusController =
        std::make_shared<Data::ConsentStatusController>(configNode->consentStatusDataTypeName);
    controllerToken =
        consentStatusController->ConsentStatusChanged.Add([this](ConsentType type, ConsentStatus status) {
            ConsentStatusControllerOnConsentStatusChanged(type, status);
        });
    // Has to come before the automatic ask, which relies on supportedConsentTypes and copies
    // consentViewsInfo.
    CreateViewsInfos();

    // No value means no list, so every type is a candidate; None means a list in which nothing is
    // automatic, so nothing is asked. With Analytics automatic and Profiling not, the mask is
    // Analytics alone.
    std::optional<ConsentType> automaticMask;
    if (hasViewConfigurations) {
        automaticMask = ConsentType::None;
        for (const auto& entry : configNode->consentTypeViewConfigurations)
            if (entry.askForConsentAutomatically && !entry.consentViewTypeName.empty())
                *automaticMask |= entry.consentType;
    }
    // Nobody awaits this task, so its continuation calls Result to bring out a stored exception
    // and log it. An error carried inside a ConsentViewResult is not an exception and does not
    // show up here.
    AskForConsentAutomatically(weak_from_this(), automaticMask).Then([](const Engine::Task<>& task) {
        try {
            task.Result();
        } catch (const std::exception& e) {
            Log::Error(std::string(
                           "ConsentService AskForConsentAutomatically failed with an unhandled exception: ") +
                       e.what());
        }
    });
}

// With supportedConsentTypes back at None, new asks for any type are refused, while asks already
// queued go on with their own copies. The controller stays, so statuses can still be read.
void ConsentService::OnDeinitialize() {
    consentViewsInfo.clear();
    consentConfigurationView.reset();
    supportedConsentTypes = ConsentType::None;
    if (consentStatusController) consentStatusController->ConsentStatusChanged.Remove(controllerToken);
    controllerToken = {};
}

void ConsentService::ConsentStatusControllerOnConsentStatusChanged(ConsentType consentType,
                                                                   ConsentStatus consentStatus) {
    consentStatusChanged.Raise(consentType, consentStatus);
}

// Takes exactly one type, because a mask could cover types with different statuses; a mask yields
// Unknown and a warning.
ConsentStatus ConsentService::GetConsentStatus(ConsentType consentType) {
    if (!IsSingleConsentType(consentType)) {
        Log::WarningFormat(
            "{0} {1} invalid '{2}'. {1} method does not support '{2}' parameter in form of bitmask.",
            kService, "GetConsentStatus", "consentType");
        return ConsentStatus::Unknown;
    }
    return consentStatusController ? consentStatusController->GetConsentStatus(consentType)
                                   : ConsentStatus::Unknown;
}

// Accepts a mask, unlike GetConsentStatus, and splits it: Analytics with Profiling becomes two
// calls to the controller.
void ConsentService::SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) {
    if (!consentStatusController) return;
    for (ConsentType single : consentTypeValues)
        if (SharesAny(consentType, single)) consentStatusController->SetConsentStatus(single, consentStatus);
}

ConsentService::Statuses ConsentService::GetConsentStatuses() {
    Statuses statuses;
    for (ConsentType single : consentTypeValues)
        statuses[single] = GetConsentStatus(single);
    return statuses;
}

std::vector<ConsentState> ConsentService::GetConsentStatuses(ConsentType mask) {
    std::vector<ConsentState> states;
    for (ConsentType single : consentTypeValues)
        if (SharesAny(mask, single)) states.emplace_back(single, GetConsentStatus(single));
    return states;
}

// Compares the answers with the statuses taken before the views were shown. If Analytics was
// Unknown and Profiling Granted, and both come back Granted, only Analytics is written and
// announced.
void ConsentService::ApplyConsentStatusChange(const Statuses& previousStatuses,
                                              const std::vector<ConsentState>& states) {
    bool applied = false;
    for (const ConsentState& state : states) {
        auto previous = previousStatuses.find(state.ConsentType());
        // A type absent from the snapshot counts as Unknown, so an Unknown answer for it changes
        // nothing.
        ConsentStatus previousStatus =
            previous == previousStatuses.end() ? ConsentStatus::Unknown : previous->second;
        if (state.ConsentStatus() == previousStatus) continue;
        Log::InfoFormat("{0} {1} consent type '{2}' status changed from '{3}' to '{4}'.", kService,
                        "ApplyConsentStatusChange", state.ConsentType(), previousStatus,
                        state.ConsentStatus());
        // Written before the event, so that handlers run after the controller has been given the
        // new status.
        if (consentStatusController)
            consentStatusController->SetConsentStatus(state.ConsentType(), state.ConsentStatus());
        consentStatusChanged.Raise(state.ConsentType(), state.ConsentStatus());
        applied = true;
    }
    // Nobody waits for the save or looks at its outcome: the store writes on its own schedule.
    if (applied && consentStatusController) (void)consentStatusController->SaveConsentStatuses();
}

// Merges entries that name the same view into one info holding the union of their types, so one
// ask shows that view once. The map finds the merged info by name, and the order vector remembers
// first appearance, which the map's sorting would lose.
void ConsentService::CreateViewsInfos() {
    std::map<std::string, ConsentViewInfo> table;
    std::vector<std::string> order;
    consentViewsInfo.clear();
    supportedConsentTypes = ConsentType::None;
    for (const auto& entry : configNode->consentTypeViewConfigurations) {
        ConsentViewInfo* info = GetOrCreateConsentViewInfo(entry.consentViewTypeName, table, order);
        // The types of a rejected entry are not added to supportedConsentTypes, so an ask for them
        // is refused up front unless another view covers them.
        if (!info) continue;
        info->consentType |= entry.consentType;
        supportedConsentTypes |= entry.consentType;
    }
    // Copied only after all entries are merged; an earlier copy would miss types added by later
    // entries.
    for (const std::string& name : order)
        consentViewsInfo.push_back(table.at(name));
    // Stable, so views of equal priority keep the order of the configuration.
    std::stable_sort(consentViewsInfo.begin(), consentViewsInfo.end(), [](const auto& a, const auto& b) {
        // A view for Profiling (2) thus comes before one for AdvertisingIdentifier (4), whatever
        // their order in the configuration.
        return GetPriorityIndex(a.consentType) < GetPriorityIndex(b.consentType);
    });

    // Resolved after the list was copied, so a view named only here does not become part of normal
    // asks. A name already in the table reuses its info; a new one has the mask None.
    consentConfigurationView.reset();
    if (!configNode->consentManagementViewTypeName.empty())
        if (ConsentViewInfo* info =
                GetOrCreateConsentViewInfo(configNode->consentManagementViewTypeName, table, order))
            consentConfigurationView = *info;
}

// The returned pointer leads into the map, whose elements do not move when others are inserted.
ConsentService::ConsentViewInfo* ConsentService::GetOrCreateConsentViewInfo(
    const std::string& name, std::map<std::string, ConsentViewInfo>& table, std::vector<std::string>& order) {
    if (name.empty()) return nullptr;
    if (auto it = table.find(name); it != table.end()) return &it->second;
    const Engine::ClassInfo* type = ReflectionUtility::GetTypeIncludingFormerNames(name);
    // A class that cannot be made into a view is as good as missing.
    if (!type || !type->canCreate() || !ReflectionUtility::Registry().IsAssignable<IConsentView>(*type)) {
        Log::ErrorFormat("{0} consent view type '{1}' not found. Check '{2}'.", kService, name, kConfigNode);
        // Nothing is recorded for a bad name, so each further entry with it is looked up and
        // logged again.
        return nullptr;
    }
    order.push_back(name);
    return &table.emplace(name, ConsentViewInfo{type, ConsentType::None}).first->second;
}

// Without a controller there is nothing to wait for, which counts as ready.
Engine::Task<> ConsentService::ControllerReady() {
    return consentStatusController ? consentStatusController->WaitForInitialization()
                                   : Engine::Task<>::CompletedTask();
}

// One unsupported type refuses the whole ask: with Analytics and Profiling supported, asking for
// Analytics and AdvertisingIdentifier leaves AdvertisingIdentifier over and no view is shown. The
// check runs before queueing, so a refusal does not wait for other asks.
Engine::Task<ConsentViewResult> ConsentService::AskForConsentAsync(ConsentType consentType) {
    ConsentType unsupported = consentType & ~supportedConsentTypes;
    if (unsupported != ConsentType::None) {
        Log::ErrorFormat(
            "{0} {1} unable to ask for consent of type '{2}'. Supported consent types are '{3}'. "
            "Configure consent views for missing types in '{4}'.",
            kService, "AskForConsentAsync", unsupported, supportedConsentTypes, kConfigNode);
        return Completed("Unable to ask for consent. Unsupported consent type.");
    }
    return InTurn([self = weak_from_this(), views = consentViewsInfo, consentType] {
        return Ask(self, views, consentType);
    });
}

Engine::Task<ConsentViewResult> ConsentService::OpenConsentManagementAsync() {
    if (!consentConfigurationView) return Completed("Configuration consent view is not configured.");
    // The view info is copied now, so a later reset of consentConfigurationView does not affect a
    // queued call.
    return InTurn([self = weak_from_this(), view = *consentConfigurationView] {
        return OpenConsentManagement(self, view);
    });
}

// Each call waits for the tail it finds and leaves its own turn as the new tail. For calls A, B
// and C, B waits for A's turn and C for B's.
Engine::Task<ConsentViewResult> ConsentService::InTurn(std::function<Engine::Task<ConsentViewResult>()> run) {
    Engine::Task<> previous = askQueueTail;
    Engine::TaskCompletionSource<> turn;
    // Replaced before the run can start, so an ask made from inside that run queues behind it.
    askQueueTail = turn.GetTask();
    return WaitForTurn(std::move(previous), turn, std::move(run));
}

Engine::Task<ConsentViewResult>
ConsentService::WaitForTurn(Engine::Task<> previous, Engine::TaskCompletionSource<> turn,
                            std::function<Engine::Task<ConsentViewResult>()> run) {
    // Whatever way this ask ends, the next one gets its turn.
    struct Release {
        Engine::TaskCompletionSource<> turn;
        // Runs on a normal return, on an exception and when the coroutine is destroyed. It sets a
        // plain result, so one ask's failure does not spread to the next through the queue.
        ~Release() { turn.TrySetResult(); }
    } release{turn};
    co_await previous;
    co_return co_await run();
}

// A pending ask holds the service weakly (a popup the platform never answers must not keep it alive),
// so the service is looked up again after every wait, and an ask outliving it ends with an error.
Engine::Task<ConsentViewResult> ConsentService::Ask(std::weak_ptr<ConsentService> service,
                                                    std::vector<ConsentViewInfo> views,
                                                    ConsentType consentType) {
    // Answers are held back until every view has finished, so an error in the second view also
    // discards those of the first.
    std::vector<ConsentState> collected;
    Engine::Task<> ready;
    if (auto self = service.lock())
        ready = self->ControllerReady();
    else
        co_return ConsentViewResult(GoneError);
    co_await ready;
    // Taken once the controller is ready, because earlier a stored status could still read as
    // Unknown and look like a change later.
    Statuses previousStatuses;
    if (auto self = service.lock())
        previousStatuses = self->GetConsentStatuses();
    else
        co_return ConsentViewResult(GoneError);

    for (const ConsentViewInfo& info : views) {
        // A view that shares one type with the ask is shown with all its configured types: asking
        // for Analytics also presents Profiling if both belong to one view.
        if (!SharesAny(info.consentType, consentType)) continue;
        const std::string viewName = ShortName(info.consentViewType);
        Log::InfoFormat("{0} {1} for type {2} using view {3}.", kService, "AskForConsentAsync",
                        info.consentType, viewName);
        std::shared_ptr<IConsentView> view = info.CreateInstance();
        const ConsentType supported = view ? view->SupportedConsentTypes() : ConsentType::None;
        // The view must support everything configured for it, not just the types asked for;
        // otherwise the ask ends and no collected answer is applied.
        if (!view || !ContainsAll(supported, info.consentType)) {
            Log::ErrorFormat(
                "{0} {1} '{2}' does not support consent types '{3}'. Asking for consent type '{4}' "
                "failed. Fix configuration in '{5}'.",
                kService, "AskForConsentAsync", viewName, consentType & ~supported, consentType, kConfigNode);
            co_return ConsentViewResult("Configuration error. Invalid consent type for view.");
        }

        // Read anew for each view, so a status that changed while an earlier view was open is
        // shown as it is now.
        std::vector<ConsentState> shown;
        if (auto self = service.lock())
            shown = self->GetConsentStatuses(info.consentType);
        else
            co_return ConsentViewResult(GoneError);
        // The local view pointer keeps the view alive during the wait, while the service is held
        // only weakly.
        ConsentViewResult result = co_await view->Show(shown);
        Log::Info([&] {
            std::string text = std::string(kService) + " AskForConsentAsync for type " +
                               ToString(info.consentType) + " using view " + viewName + ". Result is ";
            if (result.Error().empty()) {
                for (const ConsentState& state : result.ConsentsStates())
                    text += "\n" + ToString(state.ConsentType()) + " : " + ToString(state.ConsentStatus());
            } else {
                text += "an error: '" + result.Error() + "'.";
            }
            return text;
        });
        if (!result.Error().empty()) co_return ConsentViewResult(result.Error());
        collected.insert(collected.end(), result.ConsentsStates().begin(), result.ConsentsStates().end());
    }

    auto self = service.lock();
    if (!self) co_return ConsentViewResult(GoneError);
    // Must precede the return below, which moves the collected answers away.
    self->ApplyConsentStatusChange(previousStatuses, collected);
    co_return ConsentViewResult(std::move(collected));
}

Engine::Task<ConsentViewResult> ConsentService::OpenConsentManagement(std::weak_ptr<ConsentService> service,
                                                                      ConsentViewInfo info) {
    Statuses previousStatuses;
    std::vector<ConsentState> shown;
    if (auto self = service.lock()) {
        previousStatuses = self->GetConsentStatuses();
        // The management view is given every type, regardless of the types configured for it.
        shown = self->GetConsentStatuses(ConsentType::All);
    } else {
        co_return ConsentViewResult(GoneError);
    }
    std::shared_ptr<IConsentView> view = info.CreateInstance();
    if (!view) co_return ConsentViewResult("Configuration consent view is not configured.");
    ConsentViewResult result = co_await view->Show(shown);
    auto self = service.lock();
    if (!self) co_return ConsentViewResult(GoneError);
    // An error leaves the statuses untouched, but the result still goes back to the caller as the
    // view gave it.
    if (result.Error().empty()) self->ApplyConsentStatusChange(previousStatuses, result.ConsentsStates());
    co_return result;
}

Engine::Task<> ConsentService::AskForConsentAutomatically(std::weak_ptr<ConsentService> service,
                                                          std::optional<ConsentType> automaticMask) {
    Log::InfoFormat("{0} {1}", kService, "AskForConsentAutomatically");
    Engine::Task<> ready;
    if (auto self = service.lock())
        ready = self->ControllerReady();
    else
        co_return;
    co_await ready;
    Engine::Task<ConsentViewResult> ask;
    if (auto self = service.lock()) {
        // Only types still Unknown are asked for: with Analytics and Profiling automatic and
        // Analytics already Granted, the mask is Profiling.
        ConsentType mask = ConsentType::None;
        for (ConsentType single : self->consentTypeValues) {
            if (automaticMask && !SharesAny(*automaticMask, single)) continue;
            if (self->GetConsentStatus(single) == ConsentStatus::Unknown) mask |= single;
        }
        if (mask == ConsentType::None) co_return;
        // Started while the service is locked but awaited after the lock is released, so an open
        // view does not keep the service alive.
        ask = self->AskForConsentAsync(mask);
    } else {
        co_return;
    }
    (void)co_await ask;
}

} // namespace Velmora::Privacy
