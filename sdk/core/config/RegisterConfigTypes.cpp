/*
 * Describes the configuration classes to the engine's type registry, giving each a dotted name and
 * binding field names to C++ members. Contracts come first, then the node base that refers to
 * them, then the start-up nodes that name ConfigNode as their base. Code such as
 * ConfigTools::GetConfigHash later finds types and fields by these strings, so renaming one here
 * also means changing the places that look it up.
 */
#include "sdk/core/config/RegisterConfigTypes.h"

#include "sdk/core/config/ConfigHash.h"
#include "sdk/core/config/ConfigNode.h"
#include "sdk/core/config/DiagnosticsConfig.h"
#include "sdk/core/json/ICustomJsonSerialization.h"
#include "sdk/core/config/IPropertyTreeUpdateWatcher.h"
#include "sdk/core/config/ServicesFacadeConfigNode.h"

namespace Velmora::Config {

void RegisterConfigTypes(Engine::TypeRegistry& registry) {
    registry.Class<IDeserializationCallback>("Velmora.IDeserializationCallback").AsInterface();
    registry.Class<IExternalUpdateController>("Velmora.IExternalUpdateController").AsInterface();
    registry.Class<IExternalUpdateNotifier>("Velmora.IExternalUpdateNotifier").AsInterface();
    registry.Class<IPropertyTreeUpdateWatcher>("Velmora.Config.IPropertyTreeUpdateWatcher").AsInterface();
    registry.Class<IContainerUpdateWatcher>("Velmora.Config.IContainerUpdateWatcher").AsInterface();
    registry
        .Class<Serialization::Json::ICustomJsonSerialization>(
            "Velmora.Serialization.Json.ICustomJsonSerialization")
        .AsInterface();

    registry.Class<Google::Sheets::GoogleSheetsCache>("Velmora.Google.Sheets.GoogleSheetsCache")
        .Field("url", &Google::Sheets::GoogleSheetsCache::url)
        .Field("sheetsNames", &Google::Sheets::GoogleSheetsCache::sheetsNames)
        .Field("sheetsGuids", &Google::Sheets::GoogleSheetsCache::sheetsGuids)
        .Field("preferredSheet", &Google::Sheets::GoogleSheetsCache::preferredSheet);
    // Each FieldAttribute follows the field it marks, so a new editor-only field needs its own
    // directly after it. IExternalUpdateNotifier is listed as a direct interface although C++
    // inherits it through the Detail bridge, which is not registered. The UpdatedExternally event
    // is not registered as a field either.
    registry.Class<ConfigNode>("Velmora.Config.ConfigNode")
        .Base<Engine::ScriptableObject>()
        .Interface<IDeserializationCallback>()
        .Interface<IExternalUpdateController>()
        .Interface<IExternalUpdateNotifier>()
        .Field("useThisConfig", &ConfigNode::useThisConfig)
        .FieldAttribute(DontSerializeToConfig{})
        .Field("isUpToDateWithConfig", &ConfigNode::isUpToDateWithConfig)
        .FieldAttribute(DontSerializeToConfig{})
        .Field("googleSheetsCache", &ConfigNode::googleSheetsCache)
        .FieldAttribute(DontSerializeToConfig{});

    // Has no Base call because it is a plain struct, held by value in the servicesConfig field of
    // the node below.
    registry.Class<ServicesConfig>("Velmora.Config.ServicesConfig")
        .Field("assetsServiceType", &ServicesConfig::assetsServiceType)
        .Field("advertsServiceType", &ServicesConfig::advertsServiceType)
        .Field("audioServiceType", &ServicesConfig::audioServiceType)
        .Field("dataServiceType", &ServicesConfig::dataServiceType)
        .Field("localizationServiceType", &ServicesConfig::localizationServiceType)
        .Field("loggerConfiguratorServiceType", &ServicesConfig::loggerConfiguratorServiceType)
        .Field("pluginsServiceType", &ServicesConfig::pluginsServiceType)
        .Field("stateServiceType", &ServicesConfig::stateServiceType)
        .Field("storeServiceType", &ServicesConfig::storeServiceType)
        .Field("dateTimeServiceType", &ServicesConfig::dateTimeServiceType);
    // The field name "servicesConfig" is also the last part of
    // ServicesFacadeConfigNode::CoreServicesConfigPath, so the two must change together.
    registry.Class<ServicesFacadeConfigNode>("Velmora.Config.ServicesFacadeConfigNode")
        .Base<ConfigNode>()
        .Field("initializeCoreAutomatically", &ServicesFacadeConfigNode::initializeCoreAutomatically)
        .Field("remoteConfigHandlerTypeName", &ServicesFacadeConfigNode::remoteConfigHandlerTypeName)
        .Field("waitForRemoteConfig", &ServicesFacadeConfigNode::waitForRemoteConfig)
        .Field("servicesConfig", &ServicesFacadeConfigNode::servicesConfig)
        .Field("ignoredInitializationFailureTypes",
               &ServicesFacadeConfigNode::ignoredInitializationFailureTypes);
    registry.Class<DiagnosticsConfig>("Velmora.Config.DiagnosticsConfig")
        .Base<ConfigNode>()
        .Field("throwExceptions", &DiagnosticsConfig::throwExceptions);

    // ConfigTools::GetConfigHash looks up exactly these two strings. If either differs, it returns
    // an empty hash and ValidateHash reports every configuration text as changed.
    registry.Class<Data::Config::ConfigHash>("Velmora.Data.Config.ConfigHash")
        .Field("HashValue", &Data::Config::ConfigHash::HashValue);
}

} // namespace Velmora::Config
