/*
 * Manages one service on behalf of the core: reads its dependency attributes, creates its object,
 * binds it to the locator's slot, and starts and stops it. Synchronous services answer within the
 * call. Asynchronous ones answer through events, so their callback is stored and later run on the
 * main thread. `CreateServiceInstance` must come before `InitializeService`, since it finds out
 * which kind the service is and subscribes to the events.
 */
#include "sdk/core/locator/CoreServiceInitializer.h"

#include "engine/threads/MainThread.h"
#include "sdk/core/logging/CoreLog.h"
#include "sdk/core/locator/Exceptions.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "sdk/core/locator/ServiceAttributes.h"

#include <exception>
#include <typeindex>

namespace Velmora::Initialization {

using Utility::ReflectionUtility;

namespace {

// The name is kept beside the resolved class so that an unresolved dependency can still be named
// in the error about missing services.
std::vector<ServiceDependency> Resolve(const std::vector<std::string>& names) {
    std::vector<ServiceDependency> out;
    out.reserve(names.size());
    for (const std::string& name : names)
        out.push_back({name, ReflectionUtility::GetType(name)});
    return out;
}

// Runs `continuation` now on the main thread, else posts it there.
void OnMainThread(std::function<void()> continuation) {
    if (Engine::MainThread::IsMainThread())
        continuation();
    else
        Engine::MainThread::Post(std::move(continuation));
}

} // namespace

// The service can outlive this object through a locator slot or a caller's pointer, so its events
// must let go of the handlers.
CoreServiceInitializer::~CoreServiceInitializer() {
    Unsubscribe();
}

std::string CoreServiceInitializer::ToString() const {
    const Engine::ClassInfo* type = ServiceType();
    return (type ? type->fullName() : std::string()) + " - " + InitializerName();
}

// The attribute on the identifying type takes precedence over the one on the implementation. With
// neither, a failure does not stop the core.
bool CoreServiceInitializer::FailCoreInitializationOnServiceInitializationFail() const {
    for (const Engine::ClassInfo* cls : {ServiceIdentifyingType(), ServiceType()}) {
        if (!cls) continue;
        if (const auto* attr = cls->GetAttribute<ServiceInitializationConfigurationAttribute>())
            return attr->FailCoreInitializationOnServiceInitializationFail;
    }
    return false;
}

// The lists stay unset when the attribute is absent, which the ordering treats differently from an
// empty list. The older attributes count only when the newer ones are absent; the two are never
// merged.
void CoreServiceInitializer::ReadDependencyLists(const Engine::ClassInfo& implementation) {
    const Engine::AttributeBag& attributes = implementation.attributes();
    RequiredServices.reset();
    InitializeAfterServices.reset();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (const auto* required = attributes.Get<RequiredServicesAttribute>())
        RequiredServices = Resolve(required->RequiredServicesTypeNames);
    else if (const auto* legacy = attributes.Get<RequiredModulesAttribute>())
        RequiredServices = Resolve(legacy->RequiredModulesTypeNames);
    if (const auto* after = attributes.Get<InitializeAfterServicesAttribute>())
        InitializeAfterServices = Resolve(after->ServicesTypeNames);
    else if (const auto* legacy = attributes.Get<InitializeAfterModulesAttribute>())
        InitializeAfterServices = Resolve(legacy->ModulesTypeNames);
#pragma GCC diagnostic pop
}

void CoreServiceInitializer::CreateServiceInstance() {
    if (serviceObject) return;
    const Engine::ClassInfo* type = ServiceType();
    const Engine::ClassInfo* identifying = ServiceIdentifyingType();
    std::shared_ptr<void> object = ReflectionUtility::CreateInstance(type);
    // `serviceInstance` stays null here, and `InitializeService` later reports that as a failure.
    if (!object) return;
    Engine::TypeRegistry& registry = ReflectionUtility::Registry();
    // Both addresses are worked out while the concrete class is known; a `void` pointer alone
    // cannot be converted to a base, whose address may differ.
    void* asIdentifying = identifying ? registry.Upcast(*type, identifying->type(), object.get()) : nullptr;
    void* asService = registry.Upcast(*type, std::type_index(typeid(ICoreService)), object.get());
    if (!asIdentifying || !asService) {
        // An object that is not a service of its contract is never handed out.
        Exceptions::Throw(InvalidOperationException("'" + type->fullName() +
                                                    "' is not an implementation of '" +
                                                    (identifying ? identifying->fullName() : std::string()) +
                                                    "'. Invalid 'Services Facade Config'."));
        return;
    }
    serviceObject = object;
    serviceInstance = std::shared_ptr<ICoreService>(object, static_cast<ICoreService*>(asService));
    // This cast selects the path for start and stop: non-null means the service reports through
    // events.
    asyncService = dynamic_cast<IAsyncCoreService*>(serviceInstance.get());
    if (asyncService) {
        // This object owns the service, so a strong pointer in the service's handlers would form a
        // cycle that keeps both alive.
        std::weak_ptr<CoreServiceInitializer> weak = weak_from_this();
        succeededToken = asyncService->InitializationSucceeded().Add([weak] {
            if (auto self = weak.lock()) self->OnAsyncInitializationResult(true);
        });
        failedToken = asyncService->InitializationFailed().Add([weak] {
            if (auto self = weak.lock()) self->OnAsyncInitializationResult(false);
        });
        deinitializedToken = asyncService->Deinitialized().Add([weak] {
            if (auto self = weak.lock()) self->OnAsyncDeinitialized();
        });
    }
    // The slot receives the address of the identifying type's part, with shared ownership of the
    // whole object.
    if (CorePropertyInfo && CorePropertyInfo->set)
        CorePropertyInfo->set(std::shared_ptr<void>(object, asIdentifying));
}

void CoreServiceInitializer::ClearServiceInstance() {
    // Must come first: `asyncService` is a plain pointer into the object that is released below.
    Unsubscribe();
    if (CorePropertyInfo && CorePropertyInfo->set) CorePropertyInfo->set(nullptr);
    asyncService = nullptr;
    serviceInstance.reset();
    serviceObject.reset();
}

void CoreServiceInitializer::Unsubscribe() {
    if (!asyncService) return;
    asyncService->InitializationSucceeded().Remove(succeededToken);
    asyncService->InitializationFailed().Remove(failedToken);
    asyncService->Deinitialized().Remove(deinitializedToken);
    succeededToken = failedToken = deinitializedToken = {};
}

void CoreServiceInitializer::InitializeService(std::function<void(bool)> callback) {
    if (isServiceInitialized) {
        callback(true);
        return;
    }
    const Engine::ClassInfo* identifying = ServiceIdentifyingType();
    std::string identifyingName = identifying ? identifying->fullName() : std::string();
    if (asyncService) {
        // Stored before the call, because the service may raise its result while `Initialize` is
        // still running.
        initializeCallback = std::move(callback);
        Internal::LogInfo("Will initialize service asynchronously: " + identifyingName);
        try {
            serviceInstance->Initialize();
        } catch (const std::exception& e) {
            // A service that throws instead of reporting failed all the same.
            Internal::LogError("Service '" + identifyingName + "' failed to initialize: " + e.what());
            // Whichever comes first, the event or the exception, takes the callback; the other
            // finds it empty, so the core hears one result.
            if (auto kept = std::exchange(initializeCallback, nullptr)) kept(false);
        }
        return;
    }
    if (!serviceInstance) {
        callback(false);
        return;
    }
    const std::string& fullName = ServiceType()->fullName();
    // Compares the part after the last dot: `A.B.Name` gives `Name`. With no dot, `npos + 1` is 0
    // and the whole name is used.
    if (fullName.substr(fullName.rfind('.') + 1) != "EditorLoggerConfiguratorService")
        Internal::LogInfo("Will initialize service synchronously: " + identifyingName);
    bool result = false;
    try {
        serviceInstance->Initialize();
        // Returning without an exception is not enough; the service must also report itself as
        // initialized.
        result = serviceInstance->IsInitialized();
    } catch (const std::exception& e) {
        Internal::LogError("Service '" + identifyingName + "' failed to initialize: " + e.what());
    }
    isServiceInitialized = result;
    callback(result);
}

void CoreServiceInitializer::OnAsyncInitializationResult(bool success) {
    std::weak_ptr<CoreServiceInitializer> weak = weak_from_this();
    // The event may come from another thread, so the flag and callback are touched only on the
    // main thread.
    OnMainThread([weak, success] {
        auto self = weak.lock();
        if (!self) return;
        self->isServiceInitialized = success;
        if (auto kept = std::exchange(self->initializeCallback, nullptr)) kept(success);
    });
}

void CoreServiceInitializer::DeinitializeService(std::function<void()> callback) {
    if (asyncService) {
        // Kept until the service raises `Deinitialized`, which lets the core move on to the next
        // service.
        deinitializeCallback = std::move(callback);
        serviceInstance->Deinitialize();
        return;
    }
    if (serviceInstance) {
        serviceInstance->Deinitialize();
        isServiceInitialized = false;
    }
    // Reached even without an instance, so a service that was never created does not hold up the
    // shutdown chain.
    callback();
}

void CoreServiceInitializer::OnAsyncDeinitialized() {
    std::weak_ptr<CoreServiceInitializer> weak = weak_from_this();
    OnMainThread([weak] {
        auto self = weak.lock();
        if (!self) return;
        // Once cleared, a later `InitializeService` calls the service again instead of answering
        // true at once.
        self->isServiceInitialized = false;
        if (auto kept = std::exchange(self->deinitializeCallback, nullptr)) kept();
    });
}

} // namespace Velmora::Initialization
