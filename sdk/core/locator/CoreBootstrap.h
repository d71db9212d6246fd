#pragma once

namespace Engine {
class TypeRegistry;
class World;
} // namespace Engine

namespace Velmora {

// Wires the service core into a program's start-up.
class CoreBootstrap {
public:
    // Registers the classes of the service core (contracts, locator, configuration, logging, host)
    // in start-up order; other layers register theirs afterwards.
    static void RegisterTypes(Engine::TypeRegistry& registry);
    // Caches the run-time values and adds the after-scene-load hook that records the main thread and
    // starts `Core` (on the main thread, waiting for no frame). Call before the first scene loads.
    static void Install(Engine::World& world);
};

} // namespace Velmora
