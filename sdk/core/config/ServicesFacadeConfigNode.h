#pragma once

#include "sdk/core/config/ConfigNode.h"

#include <string>
#include <vector>

namespace Velmora::Config {

// Full class names of the configured services; empty selects the contract's default class.
struct ServicesConfig {
    std::string assetsServiceType;
    std::string advertsServiceType;
    std::string audioServiceType;
    std::string dataServiceType;
    std::string localizationServiceType;
    std::string loggerConfiguratorServiceType;
    std::string pluginsServiceType;
    std::string stateServiceType;
    std::string storeServiceType;
    std::string dateTimeServiceType;
};

// "servicesFacade": how the service core starts.
class ServicesFacadeConfigNode : public ConfigNode {
public:
    static constexpr const char* ConfigKey = "servicesFacade";
    static constexpr const char* DefaultFileName = "Services Facade Config Node";
    static constexpr const char* CoreServicesConfigPath = "servicesFacade/servicesConfig";

    bool initializeCoreAutomatically = true;
    std::string remoteConfigHandlerTypeName = "Velmora.Initialization.PluginsRemoteConfigHandler";
    bool waitForRemoteConfig = false;
    ServicesConfig servicesConfig;
    // Full names of service classes whose failed start does not fail the core's start.
    std::vector<std::string> ignoredInitializationFailureTypes;

    std::string Key() const override { return ConfigKey; }
    bool SupportsGoogleSheets() const override { return false; }
};

} // namespace Velmora::Config
