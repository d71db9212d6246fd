#pragma once

#include "engine/events/Event.h"
#include "engine/reflection/TypeRegistry.h"
#include "sdk/core/locator/IAsyncCoreService.h"
#include "sdk/core/locator/ICoreService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::Initialization {

// A type named by a dependency declaration; `type` is null when no class has the name, and then the
// entry matches no service.
struct ServiceDependency {
    std::string name;
    const Engine::ClassInfo* type = nullptr;
};

// A typed slot of the locator that receives the instance of the service identified by its type.
struct CoreProperty {
    std::string typeName;
    // Receives the instance seen as the slot's type, or null to clear the slot.
    std::function<void(std::shared_ptr<void>)> set;
};

// One service of the locator: its classes, dependencies, instance and start state.
class CoreServiceInitializer : public std::enable_shared_from_this<CoreServiceInitializer> {
public:
    virtual ~CoreServiceInitializer();

    // "<service type> - <initializer class>".
    virtual std::string ToString() const;
    virtual const Engine::ClassInfo* ServiceType() const = 0;
    virtual const Engine::ClassInfo* ServiceIdentifyingType() const = 0;
    virtual void Initialize() {}
    virtual void CreateServiceInstance();
    virtual void ClearServiceInstance();

    bool CanCreateInstance() const { return ServiceType() != nullptr; }
    // From the identifying type's configuration attribute, else the implementation's; none: false.
    bool FailCoreInitializationOnServiceInitializationFail() const;

    // Reports the result once. An asynchronous service's report from another thread is carried to
    // the main thread.
    void InitializeService(std::function<void(bool)> callback);
    void DeinitializeService(std::function<void()> callback);

    // The instance as the marker contract (null while there is none).
    const std::shared_ptr<ICoreService>& ServiceInstance() const { return serviceInstance; }
    // The complete object, for casts through the type registry.
    const std::shared_ptr<void>& ServiceObject() const { return serviceObject; }
    IAsyncCoreService* AsyncService() const { return asyncService; }
    bool IsServiceInitialized() const { return isServiceInitialized; }

    const CoreProperty* CorePropertyInfo = nullptr;
    std::optional<std::vector<ServiceDependency>> RequiredServices;
    std::optional<std::vector<ServiceDependency>> InitializeAfterServices;

protected:
    // Reads the dependency declarations of the implementation class.
    void ReadDependencyLists(const Engine::ClassInfo& implementation);
    virtual std::string InitializerName() const = 0;

private:
    void OnAsyncInitializationResult(bool success);
    void OnAsyncDeinitialized();
    void Unsubscribe();

    std::shared_ptr<void> serviceObject;
    std::shared_ptr<ICoreService> serviceInstance;
    IAsyncCoreService* asyncService = nullptr;
    Engine::EventToken succeededToken, failedToken, deinitializedToken;
    std::function<void(bool)> initializeCallback;
    std::function<void()> deinitializeCallback;
    bool isServiceInitialized = false;
};

} // namespace Velmora::Initialization
