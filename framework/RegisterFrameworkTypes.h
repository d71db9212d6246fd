#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Tavrin {

// The framework's classes for scene files, copies, records and injection. Call after the engine's
// and the service core's registration, before the game's.
void RegisterFrameworkTypes(Engine::TypeRegistry& registry);

} // namespace Tavrin
