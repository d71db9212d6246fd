#include "sdk/core/input/RegisterInputTypes.h"

#include "sdk/core/input/InputConfig.h"
#include "sdk/core/input/InputService.h"
#include "sdk/core/locator/ServiceAttributes.h"

namespace Velmora::Input {

void RegisterInputTypes(Engine::TypeRegistry& registry) {
    registry.Class<IInputService>("Velmora.Input.IInputService")
        .Interface<ICoreService>()
        .AsInterface()
        .Attribute(ServiceTypeKeyAttribute{"servicesFacade/servicesConfig/inputServiceType", "Velmora.Input.InputService"});
    registry.Class<InputService>("Velmora.Input.InputService")
        .Base<CoreService>()
        .Interface<IInputService>()
        .Attribute(RequiredServicesAttribute{})
        .Attribute(InitializeAfterServicesAttribute{"Velmora.Logging.ILoggerConfiguratorService"});
    registry.Class<DefaultInputModule>("Velmora.Input.DefaultInputModule");
    registry.Class<InputConfig>("Velmora.Input.InputConfig")
        .Base<Config::ConfigNode>()
        .Field("createEventSystem", &InputConfig::createEventSystem);
}

} // namespace Velmora::Input
