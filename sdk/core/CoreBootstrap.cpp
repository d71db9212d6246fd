/*
 * Connects the service core to the engine in two steps: one adds its types to the registry, the
 * other caches runtime values at once and leaves the rest to a hook that runs after a scene load.
 */
#include "sdk/core/CoreBootstrap.h"

#include "engine/core/World.h"
#include "engine/threads/MainThread.h"
#include "sdk/core/Application.h"
#include "sdk/core/Core.h"
#include "sdk/core/RegisterConfigTypes.h"
#include "sdk/core/RegisterCoreTypes.h"
#include "sdk/core/RegisterHostTypes.h"
#include "sdk/core/RegisterLoggingTypes.h"
#include "sdk/core/ThreadUtility.h"

namespace Velmora {

void CoreBootstrap::RegisterTypes(Engine::TypeRegistry& registry) {
    RegisterCoreTypes(registry);
    Config::RegisterConfigTypes(registry);
    FilteredLogger::RegisterLoggingTypes(registry);
    Host::RegisterHostTypes(registry);
}

void CoreBootstrap::Install(Engine::World& world) {
    Host::Application::CacheRuntimeValues();
    world.AddAfterSceneLoadHook([](Engine::Scene&) {
        // Hooks run on the main thread; recording again is harmless.
        Engine::MainThread::Record();
        // Both thread records come before RuntimeInitializeOnLoad, so whatever it starts finds the
        // id set.
        Utility::ThreadUtility::SetMainThreadId();
        Core::RuntimeInitializeOnLoad();
    });
}

} // namespace Velmora
