/*
 * Takes a locator class through its life: loads its configuration, builds an initializer per
 * service, sorts them by dependency, creates the objects and starts them one after another. A
 * service's result, delivered through a callback, moves the chain to the next index, so
 * synchronous and asynchronous services share one path. Stopping walks the same list backwards,
 * then drops the configuration and the list so that a new start builds them afresh. Three state
 * flags guard the entry points. The continuations hold weak pointers, so the object must be owned
 * by a `shared_ptr`.
 */
#include "sdk/core/locator/CoreInitializer.h"

#include "engine/threads/MainThread.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/config/ConfigTools.h"
#include "sdk/core/logging/CoreLog.h"
#include "sdk/core/locator/Exceptions.h"
#include "sdk/core/utility/ExtensionMethods.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "sdk/core/locator/ServiceAttributes.h"
#include "sdk/core/config/ServicesFacadeConfigNode.h"
#include "sdk/core/locator/TypeConfigurableCoreServiceInitializer.h"
#include "sdk/core/locator/TypeCoreServiceInitializer.h"

#include <algorithm>

namespace Velmora::Initialization {

using Utility::ReflectionUtility;
using InitializerPtr = std::shared_ptr<CoreServiceInitializer>;

namespace {

std::string NameOf(const Engine::ClassInfo* type) {
    return type ? type->fullName() : std::string();
}

// A dependency on an obsolete type is also met through inheritance in either direction.
bool Matches(const CoreServiceInitializer& c, const Engine::ClassInfo* t) {
    // A name that resolved to no class matches nothing, so a required service of that name ends up
    // in the missing list of `Dependencies`.
    if (!t) return false;
    if (c.ServiceType() == t || c.ServiceIdentifyingType() == t) return true;
    const Engine::ClassInfo* identifying = c.ServiceIdentifyingType();
    if (!identifying || !t->attributes().Has<ObsoleteAttribute>()) return false;
    const Engine::TypeRegistry& registry = ReflectionUtility::Registry();
    // For an obsolete type `Old` and an identifying type `New`, the match holds if `New` derives
    // from `Old` or `Old` derives from `New`.
    return registry.IsAssignable(*identifying, t->type()) || registry.IsAssignable(*t, identifying->type());
}

bool MatchesAny(const CoreServiceInitializer& c, const std::vector<ServiceDependency>& types) {
    return std::any_of(types.begin(), types.end(),
                       [&](const ServiceDependency& t) { return Matches(c, t.type); });
}

void OnMainThread(std::function<void()> continuation) {
    if (Engine::MainThread::IsMainThread())
        continuation();
    else
        Engine::MainThread::Post(std::move(continuation));
}

} // namespace

CoreInitializer::CoreInitializer(CoreClass description) : coreClass(std::move(description)) {
    // The check reads the member because the parameter has already been moved from.
    if (coreClass.fullName.empty()) throw ArgumentNullException("coreClassType");
}

CoreInitializer::~CoreInitializer() = default;

void CoreInitializer::EnsureConfigLoaded() {
    if (config) return;
    // Without a slot the load throws. `Initialize` turns that into a failed start, while a direct
    // caller gets the exception itself.
    if (!coreClass.setConfig)
        throw ArgumentException(
            "Type '" + coreClass.fullName +
            "' does not contain public static Config property and as such is not fit to be "
            "treated as 'Core' class.");
    config = Config::ConfigTools::LoadConfig();
    coreClass.setConfig(config);
}

// The node is kept until deinitialization resets it, so changes to the configuration in between do
// not reach a node already read.
std::shared_ptr<Config::ServicesFacadeConfigNode> CoreInitializer::ServicesFacadeConfigNode() {
    if (!servicesFacadeConfigNode) {
        EnsureConfigLoaded();
        servicesFacadeConfigNode = config->GetDeserializedPropertyTree<Config::ServicesFacadeConfigNode>(
            Config::ServicesFacadeConfigNode::ConfigKey);
    }
    return servicesFacadeConfigNode;
}

// Runs in two stages: configuration and remote handler first, then building and starting the
// services. A call refused by either flag returns without invoking its callback; an accepted one
// keeps it for `AbortStart` or `FinishInitialization`.
void CoreInitializer::Initialize(std::function<void(bool)> callback) {
    if (isInitialized) {
        Internal::LogWarning(
            "Core is already initialized. Cannot initialize it again until it's deinitialized.");
        return;
    }
    if (isInitializing) {
        Internal::LogWarning("Core is in process of initialization. Cannot Initialize it again until current "
                             "initialization process fails or until it's deinitialized.");
        return;
    }
    isInitializing = true;
    initializationCallback = std::move(callback);

    // The second stage may run much later, from the remote handler's callback. The weak pointer
    // keeps that callback from prolonging the initializer's life, and the flag check drops a
    // continuation whose start has already ended.
    auto buildAndStart = [weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self || !self->isInitializing) return;
        bool startable = false;
        try {
            startable = self->BuildServices();
        } catch (const std::exception& e) {
            // Whatever stops the building ends this start as a failure, never as one left hanging.
            Internal::LogError(std::string("Core initialization failed. ") + e.what());
            self->AbortStart();
            return;
        }
        // On false `BuildServices` has already ended the start and used up the callback, so
        // nothing is left to report here.
        if (startable) self->InitializeServiceAt(0);
    };

    try {
        EnsureConfigLoaded();
        if (coreClass.setRemoteConfigHandler) {
            auto node = ServicesFacadeConfigNode();
            remoteConfigHandler =
                ReflectionUtility::CreateInstance<IRemoteConfigHandler>(node->remoteConfigHandlerTypeName);
            if (remoteConfigHandler) {
                coreClass.setRemoteConfigHandler(remoteConfigHandler);
                if (node->waitForRemoteConfig) {
                    // Building waits for the handler's answer and then resumes on the main thread.
                    // Until that happens `isInitializing` stays true and further calls to
                    // `Initialize` are refused.
                    remoteConfigHandler->Initialize([buildAndStart] { OnMainThread(buildAndStart); });
                    return;
                }
                // Without waiting, the handler gets no callback and the services are built
                // straight away, possibly before it has finished.
                remoteConfigHandler->Initialize(nullptr);
            }
        }
    } catch (const std::exception& e) {
        Internal::LogError(std::string("Core initialization failed. ") + e.what());
        AbortStart();
        return;
    }
    buildAndStart();
}

// Needs a loaded `config`. Collects the candidates, binds them to the locator's slots, sorts them,
// and creates objects only once the order and the requirements hold, so a start rejected by those
// checks instantiates no service.
bool CoreInitializer::BuildServices() {
    Exceptions::Initialize(config->GetPropertyTree("diagnostics"));
    Engine::TypeRegistry& registry = ReflectionUtility::Registry();
    std::vector<const Engine::ClassInfo*> types =
        ReflectionUtility::GetInheritingTypes(std::type_index(typeid(ICoreService)), true, true);

    std::vector<InitializerPtr> keyed;
    for (const Engine::ClassInfo* type : types) {
        // Types with a key attribute are contracts whose implementation is picked through the
        // configuration; they are handled before the plain classes, because the next loop has to
        // know which contracts are taken.
        if (!type->attributes().Has<ServiceTypeKeyAttribute>()) continue;
        auto initializer = std::make_shared<TypeConfigurableCoreServiceInitializer>(type, config);
        initializer->Initialize();
        keyed.push_back(std::move(initializer));
    }

    std::vector<InitializerPtr> services;
    for (const Engine::ClassInfo* type : types) {
        if (type->isInterface() || type->isAbstract()) continue;
        // A class that implements a keyed contract is left out here and can enter only as that
        // contract's configured choice. With keyed contract `K`, a class `P` implementing `K` and
        // an unrelated class `Q`, this loop adds only `Q`.
        bool configured = std::any_of(keyed.begin(), keyed.end(), [&](const InitializerPtr& k) {
            return registry.IsAssignable(*type, k->ServiceIdentifyingType()->type());
        });
        if (!configured) services.push_back(std::make_shared<TypeCoreServiceInitializer>(*type));
    }
    // A keyed contract with no implementation chosen yields no service, but it still goes into
    // `keyedIdentifyingTypes` below, where it matches nothing and raises no error by itself.
    for (const InitializerPtr& k : keyed)
        if (k->ServiceType()) services.push_back(k);

    keyedIdentifyingTypes.clear();
    for (const InitializerPtr& k : keyed)
        keyedIdentifyingTypes.push_back(k->ServiceIdentifyingType());

    // Slots are bound by the full name of the identifying type, and the first property with that
    // name wins. The initializer keeps a pointer into `coreClass.properties`, so that vector must
    // not change while initializers exist.
    for (const InitializerPtr& s : services) {
        s->CorePropertyInfo = nullptr;
        for (const CoreProperty& property : coreClass.properties) {
            if (property.typeName == NameOf(s->ServiceIdentifyingType())) {
                s->CorePropertyInfo = &property;
                break;
            }
        }
    }

    // `Dependencies` reads this member while the sort runs, so it must hold the unsorted list
    // before the call. The sort works on the local copy, and its result replaces the member
    // afterwards.
    coreServiceInitializers = services;
    built = true;

    // Set through a reference instead of a throw, so the sort carries on and other services with
    // wrong requirements are logged in the same attempt.
    bool checkFailed = false;
    try {
        coreServiceInitializers = ExtensionMethods::TopologicalSort(
            services, [&](const InitializerPtr& co) { return Dependencies(co, checkFailed); }, true,
            [](const InitializerPtr& item) { return item->ToString(); });
    } catch (const InvalidOperationException& e) {
        Internal::LogError(
            std::string("Core initialization failed. Cyclic dependency between services found. "
                        "Details can be found in inner exception:\n'") +
            e.what() + "'");
        AbortStart();
        return false;
    }
    if (checkFailed) {
        AbortStart();
        return false;
    }

    // Objects are created in start order, all of them before the first one is initialized, so the
    // locator's slots are filled by the time any service starts.
    for (const InitializerPtr& s : coreServiceInitializers)
        s->CreateServiceInstance();
    currentlyInitializedServiceIndex = 0;
    return true;
}

// Returns the services that must start before `co`. Its own requirement list is strict and
// checked; without one, the keyed services serve as an unchecked default. An after-list is added
// to a requirement list but takes the place of the default.
std::vector<InitializerPtr> CoreInitializer::Dependencies(const InitializerPtr& co, bool& checkFailed) const {
    // The list as built, before ordering: dependencies are taken in that order.
    const std::vector<InitializerPtr>& services = coreServiceInitializers;
    // An empty list differs from an absent one: the empty list requires nothing, while the absent
    // one falls back to the keyed services.
    const bool ownRequirements = co->RequiredServices.has_value();
    std::vector<ServiceDependency> required;
    if (ownRequirements) {
        required = *co->RequiredServices;
    } else {
        for (const Engine::ClassInfo* type : keyedIdentifyingTypes)
            required.push_back({NameOf(type), type});
    }

    // A service never waits for itself (a configured service without a requirement list would).
    std::vector<InitializerPtr> requiredInitializers;
    for (const InitializerPtr& s : services)
        if (s != co && MatchesAny(*s, required)) requiredInitializers.push_back(s);

    if (ownRequirements) {
        std::vector<std::string> missing;
        std::vector<std::pair<std::string, std::vector<std::string>>> redundant;
        // Each required type must be met by exactly one other service: no match counts as missing,
        // one passes, two or more are redundant. Since `co` was excluded above, it cannot satisfy
        // its own requirement.
        for (const ServiceDependency& t : required) {
            std::vector<std::string> matches;
            for (const InitializerPtr& s : requiredInitializers)
                if (Matches(*s, t.type)) matches.push_back(NameOf(s->ServiceType()));
            if (matches.empty())
                missing.push_back(t.name);
            else if (matches.size() > 1)
                redundant.emplace_back(t.name, std::move(matches));
        }
        if (!missing.empty() || !redundant.empty()) {
            checkFailed = true;
            std::string text = "Cannot Initialize Core. Services required by '" + NameOf(co->ServiceType()) +
                               "' are not set up correctly.";
            if (!missing.empty()) {
                text += "\nMissing required services: ";
                // Only the first name goes without a leading comma: `A` and `B` give `'A', 'B'`.
                for (size_t i = 0; i < missing.size(); ++i)
                    text += (i ? ", '" : "'") + missing[i] + "'";
            }
            if (!redundant.empty()) {
                text += "\nRedundant implementations found of required service types:";
                for (const auto& [type, implementations] : redundant) {
                    text += "\n'" + type + "': ";
                    for (const std::string& implementation : implementations)
                        text += "'" + implementation + "', ";
                }
            }
            text += "\nCheck Service Facade Config Node, install missing services or remove redundant "
                    "implementations of services.";
            // The error is only logged here; `BuildServices` ends the start after the sort, when
            // it sees `checkFailed`.
            Internal::LogError(text);
        }
    }

    if (!co->InitializeAfterServices) return requiredInitializers;
    std::vector<InitializerPtr> after;
    // These dependencies concern order alone. A listed service that is not present is simply not
    // waited for, and several matches are all waited for.
    for (const InitializerPtr& s : services)
        if (s != co && MatchesAny(*s, *co->InitializeAfterServices)) after.push_back(s);
    if (!ownRequirements) return after;
    requiredInitializers.insert(requiredInitializers.end(), after.begin(), after.end());
    return requiredInitializers;
}

// Clears the flag and empties the stored callback before calling it, so the callback can run only
// once and may itself call `Initialize` again.
void CoreInitializer::AbortStart() {
    isInitializing = false;
    currentlyInitializedServiceIndex = 0;
    if (auto callback = std::exchange(initializationCallback, nullptr)) callback(false);
}

void CoreInitializer::InitializeServiceAt(size_t index) {
    currentlyInitializedServiceIndex = index;
    // The index one past the end marks success. With three services that is index 3; with none,
    // index 0 finishes at once.
    if (index >= coreServiceInitializers.size()) {
        FinishInitialization(true);
        return;
    }
    std::weak_ptr<CoreInitializer> weak = weak_from_this();
    // A synchronous service answers before `InitializeService` returns, so a run of them nests one
    // call inside another; an asynchronous one resumes the chain later.
    coreServiceInitializers[index]->InitializeService([weak, index](bool success) {
        if (auto self = weak.lock()) self->OnServiceInitialized(index, success);
    });
}

void CoreInitializer::OnServiceInitialized(size_t index, bool success) {
    // Drops a result that arrives after the start has ended or the list has been emptied.
    if (!isInitializing || index >= coreServiceInitializers.size()) return;
    const InitializerPtr& service = coreServiceInitializers[index];
    std::string typeName = NameOf(service->ServiceType());
    Internal::LogInfo("Initialize service of type '" + typeName + "'");
    const auto& ignoredTypes = ServicesFacadeConfigNode()->ignoredInitializationFailureTypes;
    bool ignored = std::find(ignoredTypes.begin(), ignoredTypes.end(), typeName) != ignoredTypes.end();
    // A failure stops the start only if the service's attribute demands it and the
    // implementation's full name is not in the configured ignore list; otherwise the chain goes on
    // as after a success.
    if (success || !service->FailCoreInitializationOnServiceInitializationFail() || ignored) {
        InitializeServiceAt(index + 1);
        return;
    }
    Internal::LogError("Core initialization failed. Service that failed to initialize is '" + typeName + "'");
    FinishInitialization(false);
}

void CoreInitializer::FinishInitialization(bool success) {
    Internal::LogInfo("'Core' initialization finished with " + std::string(success ? "success" : "failure") +
                      ".");
    // The flags are settled before the callback runs, so it already sees the final state. After a
    // failure `isInitialized` stays false, and `Deinitialize` will refuse to run.
    isInitializing = false;
    isInitialized = success;
    currentlyInitializedServiceIndex = 0;
    if (auto callback = std::exchange(initializationCallback, nullptr)) callback(success);
}

// Usable from the moment the services are built, even while they are still starting, so the object
// returned may not be initialized yet.
std::shared_ptr<void> CoreInitializer::FindService(std::type_index type) const {
    if (!built) return nullptr;
    const Engine::TypeRegistry& registry = ReflectionUtility::Registry();
    for (const InitializerPtr& s : coreServiceInitializers) {
        const Engine::ClassInfo* serviceType = s->ServiceType();
        if (!serviceType || !registry.IsAssignable(*serviceType, type)) continue;
        const std::shared_ptr<void>& object = s->ServiceObject();
        // The first assignable class decides: if it has no object, the search ends with null and
        // does not try later services.
        if (!object) return nullptr;
        // The result shares ownership of the service but points at its `type` part, whose address
        // can differ from that of the whole object.
        return std::shared_ptr<void>(object, registry.Upcast(*serviceType, type, object.get()));
    }
    return nullptr;
}

// Unlike `Initialize`, a refused call still invokes its callback, so a caller waiting on it can
// continue.
void CoreInitializer::Deinitialize(bool clearServiceInstances, std::function<void()> callback) {
    if (!isInitialized) {
        Internal::LogWarning("Cannot start deinitialization process until Core is initialized.");
        if (callback) callback();
        return;
    }
    if (isDeinitializing) {
        Internal::LogWarning(
            "Core is being deinitialized. Cannot start another deinitialization process until "
            "current one is finished.");
        if (callback) callback();
        return;
    }
    isDeinitializing = true;
    deinitializationCallback = std::move(callback);
    Internal::LogInfo("Deinitializing Core class of type '" + coreClass.fullName + "'");
    // An empty list must be handled apart, because `size() - 1` on an unsigned zero would wrap
    // round to a huge index.
    if (coreServiceInitializers.empty()) {
        FinishDeinitialization(clearServiceInstances);
        return;
    }
    // Going from last to first stops a service before the ones it depends on: three services stop
    // in the order 2, 1, 0.
    DeinitializeServiceAt(coreServiceInitializers.size() - 1, clearServiceInstances);
}

void CoreInitializer::DeinitializeServiceAt(size_t index, bool clearServiceInstances) {
    const InitializerPtr& service = coreServiceInitializers[index];
    Internal::LogInfo("Deinitialize service of type '" + NameOf(service->ServiceType()) + "'");
    std::weak_ptr<CoreInitializer> weak = weak_from_this();
    service->DeinitializeService([weak, index, clearServiceInstances] {
        auto self = weak.lock();
        if (!self) return;
        // Zero is tested before the subtraction, as the index is unsigned and could never become
        // negative.
        if (index == 0)
            self->FinishDeinitialization(clearServiceInstances);
        else
            self->DeinitializeServiceAt(index - 1, clearServiceInstances);
    });
}

void CoreInitializer::FinishDeinitialization(bool clearServiceInstances) {
    auto finish = [weak = weak_from_this(), clearServiceInstances] {
        auto self = weak.lock();
        if (!self) return;
        // Without clearing, the initializers are still dropped below, but the locator's slots keep
        // pointing at their services.
        if (clearServiceInstances)
            for (const InitializerPtr& s : self->coreServiceInitializers)
                s->ClearServiceInstance();
        if (self->config) self->config->ClearWeakReferences();
        // Dropping the configuration and its node makes the next `Initialize` load them again.
        self->config.reset();
        self->servicesFacadeConfigNode.reset();
        if (self->coreClass.setConfig) self->coreClass.setConfig(nullptr);
        self->coreServiceInitializers.clear();
        self->built = false;
        // State is reset before the callback is called, so that callback may start the core anew.
        self->isInitialized = false;
        self->isDeinitializing = false;
        if (auto callback = std::exchange(self->deinitializationCallback, nullptr)) callback();
    };
    if (!remoteConfigHandler) {
        finish();
        return;
    }
    // With a remote handler the final clean-up waits for its answer; the slot and the handler are
    // released first, then `finish` runs.
    remoteConfigHandler->Deinitialize([weak = weak_from_this(), finish] {
        if (auto self = weak.lock()) {
            if (self->coreClass.setRemoteConfigHandler) self->coreClass.setRemoteConfigHandler(nullptr);
            self->remoteConfigHandler.reset();
        }
        finish();
    });
}

} // namespace Velmora::Initialization
