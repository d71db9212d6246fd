/*
 * Connects the service core to the engine's start-up in two steps: registration of its classes,
 * then a hook that, after a scene load, marks the main thread and starts `Core`.
 */
#include "sdk/core/locator/CoreBootstrap.h"

#include "engine/core/World.h"
#include "engine/threads/MainThread.h"
#include "sdk/core/host/Application.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/config/RegisterConfigTypes.h"
#include "sdk/core/locator/RegisterCoreTypes.h"
#include "sdk/core/host/RegisterHostTypes.h"
#include "sdk/core/logging/RegisterLoggingTypes.h"
#include "sdk/core/host/ThreadUtility.h"

namespace Velmora {

void CoreBootstrap::RegisterTypes(Engine::TypeRegistry& registry) {
    RegisterCoreTypes(registry);
    Config::RegisterConfigTypes(registry);
    FilteredLogger::RegisterLoggingTypes(registry);
    Host::RegisterHostTypes(registry);
}

void CoreBootstrap::Install(Engine::World& world) {
    Host::Application::CacheRuntimeValues();
    // Both thread records come before `Core` starts, since the initializers ask
    // `Engine::MainThread` whether to run a continuation at once or post it.
    world.AddAfterSceneLoadHook([](Engine::Scene&) {
        // Hooks run on the main thread; recording again is harmless.
        Engine::MainThread::Record();
        Utility::ThreadUtility::SetMainThreadId();
        Core::RuntimeInitializeOnLoad();
    });
}

} // namespace Velmora
