/*
 * Subscribes to the core's successful start when a configuration node with a diff key exists, and
 * answers the ready and done callbacks within the same call. The stored token marks whether a
 * subscription is held, which ties Initialize and Deinitialize together.
 */
#include "sdk/core/locator/PluginsRemoteConfigHandler.h"

#include "sdk/core/config/Config.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/locator/PluginsRemoteHandlerConfig.h"

namespace Velmora::Initialization {

void PluginsRemoteConfigHandler::Initialize(std::function<void()> onReady) {
    std::shared_ptr<PluginsRemoteHandlerConfig> node;
    if (auto config = Core::Config())
        node = config->GetDeserializedPropertyTree<PluginsRemoteHandlerConfig>(
            PluginsRemoteHandlerConfig::ConfigKey);
    // The token check keeps a second Initialize from subscribing twice.
    if (node && !node->coreDiffKey.empty() && !coreInitializedToken)
        coreInitializedToken = Core::InitializationSucceeded().Add([] { OnCoreInitialized(); });
    // Runs whether or not a node was found, since the locator waits for it before building
    // services.
    if (onReady) onReady();
}

void PluginsRemoteConfigHandler::OnCoreInitialized() {
    // The patch would be read from the plug-in service's remote configuration; there is none here.
}

void PluginsRemoteConfigHandler::Deinitialize(std::function<void()> onDone) {
    if (coreInitializedToken) Core::InitializationSucceeded().Remove(coreInitializedToken);
    // An empty token lets a later Initialize subscribe again.
    coreInitializedToken = {};
    if (onDone) onDone();
}

} // namespace Velmora::Initialization
