/*
 * Describes the base service types to the registry under the names by which configuration and
 * dependency declarations look them up. The links mirror the C++ inheritance, from
 * ICoreServiceBase through ICoreService to IAsyncCoreService.
 */
#include "sdk/core/locator/RegisterCoreTypes.h"

#include "sdk/core/locator/AsyncCoreService.h"
#include "sdk/core/locator/CoreService.h"
#include "sdk/core/locator/IAsyncCoreService.h"
#include "sdk/core/locator/ICoreService.h"
#include "sdk/core/locator/IRemoteConfigHandler.h"
#include "sdk/core/locator/PluginsRemoteConfigHandler.h"
#include "sdk/core/locator/PluginsRemoteHandlerConfig.h"

namespace Velmora {

void RegisterCoreTypes(Engine::TypeRegistry& registry) {
    // The name strings are lookup keys: changing one breaks text that uses it unless the class
    // also declares the old name as a former name.
    registry.Class<ICoreServiceBase>("Velmora.ICoreServiceBase").AsInterface();
    // The interface flag matters to the search for a service's identifying type, which accepts
    // only bases marked as interfaces.
    registry.Class<ICoreService>("Velmora.ICoreService").Interface<ICoreServiceBase>().AsInterface();
    registry.Class<IAsyncCoreService>("Velmora.IAsyncCoreService").Interface<ICoreService>().AsInterface();
    registry.Class<CoreService>("Velmora.CoreService").Interface<ICoreService>();
    registry.Class<AsyncCoreService>("Velmora.AsyncCoreService").Interface<IAsyncCoreService>();
    registry.Class<Initialization::IRemoteConfigHandler>("Velmora.Initialization.IRemoteConfigHandler")
        .AsInterface();
    registry
        .Class<Initialization::PluginsRemoteConfigHandler>(
            "Velmora.Initialization.PluginsRemoteConfigHandler")
        .Interface<Initialization::IRemoteConfigHandler>();
    registry
        .Class<Initialization::PluginsRemoteHandlerConfig>(
            "Velmora.Initialization.PluginsRemoteHandlerConfig")
        .Base<Config::ConfigNode>()
        .Field("coreDiffKey", &Initialization::PluginsRemoteHandlerConfig::coreDiffKey);
}

} // namespace Velmora
