#pragma once

#include "sdk/core/locator/CoreServiceInitializer.h"
#include "sdk/core/locator/IRemoteConfigHandler.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Velmora::Config {
class Config;
class ServicesFacadeConfigNode;
} // namespace Velmora::Config

namespace Velmora::Initialization {

// Builds, orders, starts and stops the services of a locator class. The locator describes itself:
// its name and the static slots the initializer fills.
class CoreInitializer : public std::enable_shared_from_this<CoreInitializer> {
public:
    struct CoreClass {
        std::string fullName;
        // Typed service slots, bound to the service whose identifying type has the slot's type.
        std::vector<CoreProperty> properties;
        // The slot of the configuration; a locator without one cannot start.
        std::function<void(std::shared_ptr<Config::Config>)> setConfig;
        // The slot of the remote-configuration handler; without one no handler is made.
        std::function<void(std::shared_ptr<IRemoteConfigHandler>)> setRemoteConfigHandler;
    };

    explicit CoreInitializer(CoreClass coreClass);
    ~CoreInitializer();

    void Initialize(std::function<void(bool)> callback);
    void Deinitialize(bool clearServiceInstances, std::function<void()> callback);

    // Loads the local configuration once and hands it to the locator's slot.
    void EnsureConfigLoaded();
    // The "servicesFacade" node, read once.
    std::shared_ptr<Config::ServicesFacadeConfigNode> ServicesFacadeConfigNode();

    // The first service, in start order, whose class is assignable to `type`, as that type.
    std::shared_ptr<void> FindService(std::type_index type) const;
    // Null until the services are built.
    const std::vector<std::shared_ptr<CoreServiceInitializer>>* CoreServiceInitializers() const {
        return built ? &coreServiceInitializers : nullptr;
    }

    bool IsInitialized() const { return isInitialized; }
    bool IsInitializing() const { return isInitializing; }
    bool IsDeinitializing() const { return isDeinitializing; }
    const std::shared_ptr<Config::Config>& Config() const { return config; }

private:
    // False when the start already ended (ordering or dependency failure).
    bool BuildServices();
    // The start ends as failed before any service starts.
    void AbortStart();
    std::vector<std::shared_ptr<CoreServiceInitializer>>
    Dependencies(const std::shared_ptr<CoreServiceInitializer>& co, bool& checkFailed) const;
    void InitializeServiceAt(size_t index);
    void OnServiceInitialized(size_t index, bool success);
    void FinishInitialization(bool success);
    void DeinitializeServiceAt(size_t index, bool clearServiceInstances);
    void FinishDeinitialization(bool clearServiceInstances);

    CoreClass coreClass;
    std::shared_ptr<IRemoteConfigHandler> remoteConfigHandler;
    std::vector<std::shared_ptr<CoreServiceInitializer>> coreServiceInitializers;
    bool built = false;
    std::vector<const Engine::ClassInfo*> keyedIdentifyingTypes;
    std::function<void(bool)> initializationCallback;
    std::function<void()> deinitializationCallback;
    size_t currentlyInitializedServiceIndex = 0;
    std::shared_ptr<Config::ServicesFacadeConfigNode> servicesFacadeConfigNode;
    bool isInitialized = false;
    bool isInitializing = false;
    bool isDeinitializing = false;
    std::shared_ptr<Config::Config> config;
};

} // namespace Velmora::Initialization
