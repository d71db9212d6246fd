#include "sdk/services/assets/RegisterAssetsTypes.h"

#include "sdk/core/locator/CoreService.h"
#include "sdk/core/locator/ServiceAttributes.h"
#include "sdk/services/assets/AssetsConfigNode.h"
#include "sdk/services/assets/AssetsService.h"

namespace Velmora::Assets {

void RegisterAssetsTypes(Engine::TypeRegistry& registry) {
    using namespace Config;
    registry.Class<IAssetsService>("Velmora.Assets.IAssetsService")
        .Interface<ICoreService>()
        .AsInterface()
        .Attribute(ServiceTypeKeyAttribute{"servicesFacade/servicesConfig/assetsServiceType",
                                           "Velmora.Assets.AssetsService"})
        .Attribute(Initialization::ServiceInitializationConfigurationAttribute{true});
    registry.Class<AssetsModule>("Velmora.Assets.AssetsModule").Interface<IAssetsService>().AsInterface();
    registry.Class<AssetsService>("Velmora.Assets.AssetsService")
        .Base<CoreService>()
        .Interface<IAssetsService>()
        .Interface<AssetsModule>()
        .Attribute(RequiredServicesAttribute{});

    registry.Class<ServerConfig>("Velmora.Assets.Config.ServerConfig").Field("url", &ServerConfig::url);
    registry.Class<AssetsResourceVariant>("Velmora.Assets.Config.AssetsResourceVariant")
        .Field("identifier", &AssetsResourceVariant::identifier)
        .Field("resourceName", &AssetsResourceVariant::resourceName)
        .Field("requiredVersion", &AssetsResourceVariant::requiredVersion)
        .Field("serverRelativePath", &AssetsResourceVariant::serverRelativePath)
        .Field("customServerConfig", &AssetsResourceVariant::customServerConfig)
        .Field("streamingAssetsPath", &AssetsResourceVariant::streamingAssetsPath)
        .Field("versionInStreamingAssets", &AssetsResourceVariant::versionInStreamingAssets);
    registry.Class<AssetsResource>("Velmora.Assets.Config.AssetsResource")
        .Field("identifier", &AssetsResource::identifier)
        .Field("defaultVariant", &AssetsResource::defaultVariant)
        .Field("variants", &AssetsResource::variants);
    registry.Class<AssetsConfigNode>("Velmora.Assets.Config.AssetsConfigNode")
        .Base<::Velmora::Config::ConfigNode>()
        .Field("timeout", &AssetsConfigNode::timeout)
        .Field("temporaryResourcesRetention", &AssetsConfigNode::temporaryResourcesRetention)
        .Field("serverConfig", &AssetsConfigNode::serverConfig)
        .Field("resources", &AssetsConfigNode::resources);
    registry.Class<AssetsConfig>("Velmora.Assets.Config.AssetsConfig").Base<AssetsConfigNode>();
}

} // namespace Velmora::Assets
