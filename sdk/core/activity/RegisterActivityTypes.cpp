/*
 * Registers the activity service, its interface and its configuration node. The attributes carry
 * the configuration path for choosing the implementation, its default type name and the start
 * order, all as text, so no compiler checks them.
 */
#include "sdk/core/activity/RegisterActivityTypes.h"

#include "sdk/core/activity/ActivityConfig.h"
#include "sdk/core/activity/ActivityService.h"
#include "sdk/core/locator/ServiceAttributes.h"

namespace Velmora {

void RegisterActivityTypes(Engine::TypeRegistry& registry) {
    registry.Class<IActivityService>("Velmora.IActivityService")
        .Interface<IAsyncCoreService>()
        .AsInterface()
        .Attribute(ServiceTypeKeyAttribute{"servicesFacade/servicesConfig/activityModuleType", "Velmora.ActivityService"});
    // This name must stay equal to the default type name in the interface's attribute above.
    registry.Class<ActivityService>("Velmora.ActivityService")
        .Base<AsyncCoreService>()
        .Interface<IActivityService>()
        .Attribute(RequiredServicesAttribute{})
        .Attribute(InitializeAfterServicesAttribute{"Velmora.Logging.ILoggerConfiguratorService"});
    registry.Class<ActivityConfig>("Velmora.ActivityConfig")
        .Base<Config::ConfigNode>()
        .Field("activityStateKey", &ActivityConfig::activityStateKey);
}

} // namespace Velmora
