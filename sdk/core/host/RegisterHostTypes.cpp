/*
 * Describes the loop host's types to the engine's type registry: names, base types, interfaces and
 * the attributes attached to them. The contracts are registered before the class that implements
 * them.
 */
#include "sdk/core/host/RegisterHostTypes.h"

#include "sdk/core/locator/CoreService.h"
#include "sdk/core/host/HostBehaviour.h"
#include "sdk/core/host/ILoopHostService.h"
#include "sdk/core/host/LoopHostService.h"
#include "sdk/core/locator/ServiceAttributes.h"

namespace Velmora::Host {

void RegisterHostTypes(Engine::TypeRegistry& registry) {
    // The second string of the key attribute must stay equal to the name LoopHostService is
    // registered under below.
    registry.Class<ILoopHostService>("Velmora.Host.ILoopHostService")
        .Interface<ICoreService>()
        .AsInterface()
        .Attribute(ServiceTypeKeyAttribute{"servicesFacade/servicesConfig/loopHostServiceType",
                                           "Velmora.Host.LoopHostService"})
        .Attribute(Initialization::ServiceInitializationConfigurationAttribute{true});
    registry.Class<LoopHost>("Velmora.Host.LoopHost").AsInterface();
    // Remains registered as an interface on top of ILoopHostService, with a message pointing users
    // to the latter.
    registry.Class<ILoopHostModule>("Velmora.Host.ILoopHostModule")
        .Interface<ILoopHostService>()
        .AsInterface()
        .Attribute(ObsoleteAttribute{"ILoopHostModule is obsolete. Use ILoopHostService instead."});
    // The logger configurator is named by string, so renaming that service means changing this
    // text too.
    registry.Class<LoopHostService>("Velmora.Host.LoopHostService")
        .Base<CoreService>()
        .Interface<ILoopHostService>()
        .Interface<LoopHost>()
        .Attribute(RequiredServicesAttribute{})
        .Attribute(InitializeAfterServicesAttribute{"Velmora.Logging.ILoggerConfiguratorService"});
    registry.Class<HostBehaviour>("Velmora.Host.HostBehaviour").Base<Engine::Component>();
}

} // namespace Velmora::Host
