#pragma once

#include "engine/events/Event.h"
#include "sdk/core/locator/IRemoteConfigHandler.h"

#include <functional>

namespace Velmora::Initialization {

// The default remote-configuration handler. A configuration patch would come from the plug-in
// service's remote configuration after a successful start; this system has no plug-in service, so
// after the ready callback it has nothing to apply.
class PluginsRemoteConfigHandler : public IRemoteConfigHandler {
public:
    void Initialize(std::function<void()> onReady) override;
    void Deinitialize(std::function<void()> onDone) override;

private:
    static void OnCoreInitialized();

    Engine::EventToken coreInitializedToken;
};

} // namespace Velmora::Initialization
