#pragma once

#include "engine/reflection/TypeRegistry.h"

namespace Velmora {

// Registers the classes of the service core's base layer: the service contracts and base classes,
// the locator's remote-configuration handler. Run before the modules built on it register theirs.
//
// A service registers its contract and its class like this:
//   reg.Class<Host::ILoopHostService>("Velmora.Host.ILoopHostService").Interface<ICoreService>().AsInterface()
//       .Attribute(ServiceTypeKeyAttribute{"servicesFacade/servicesConfig/loopHostServiceType",
//                                          "Velmora.Host.LoopHostService"})
//       .Attribute(Initialization::ServiceInitializationConfigurationAttribute{true});
//   reg.Class<Host::LoopHostService>("Velmora.Host.LoopHostService").Base<CoreService>()
//       .Interface<Host::ILoopHostService>().Attribute(RequiredServicesAttribute{})
//       .Attribute(InitializeAfterServicesAttribute{"Velmora.Logging.ILoggerConfiguratorService"});
void RegisterCoreTypes(Engine::TypeRegistry& registry);

} // namespace Velmora
