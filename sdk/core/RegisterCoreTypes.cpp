/*
 * Describes the core service interfaces, their two base classes and the remote configuration
 * handler to the type registry. Each class is tied to its text name and to its direct interface or
 * base only, so AsyncCoreService reaches ICoreServiceBase through IAsyncCoreService and
 * ICoreService.
 */
#include "sdk/core/RegisterCoreTypes.h"

#include "sdk/core/AsyncCoreService.h"
#include "sdk/core/CoreService.h"
#include "sdk/core/IAsyncCoreService.h"
#include "sdk/core/ICoreService.h"
#include "sdk/core/IRemoteConfigHandler.h"
#include "sdk/core/PluginsRemoteConfigHandler.h"
#include "sdk/core/PluginsRemoteHandlerConfig.h"

namespace Velmora {

void RegisterCoreTypes(Engine::TypeRegistry& registry) {
    registry.Class<ICoreServiceBase>("Velmora.ICoreServiceBase").AsInterface();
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
    // The registered field name is the text by which a configuration key finds the member, so
    // renaming it here would stop existing configuration from filling coreDiffKey.
    registry
        .Class<Initialization::PluginsRemoteHandlerConfig>(
            "Velmora.Initialization.PluginsRemoteHandlerConfig")
        .Base<Config::ConfigNode>()
        .Field("coreDiffKey", &Initialization::PluginsRemoteHandlerConfig::coreDiffKey);
}

} // namespace Velmora
