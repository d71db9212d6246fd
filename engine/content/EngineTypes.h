#pragma once

#include "engine/reflection/TypeRegistry.h"

namespace Engine {

// Registers the engine's own classes (Engine.Object, Engine.Component, Engine.Transform,
// Engine.GameObject, Engine.ScriptableObject). The program calls it first, before the classes of the
// layers above; a registry of a test calls it as well.
void RegisterEngineTypes(TypeRegistry& registry);

} // namespace Engine
