#pragma once

#include "engine/reflection/TypeRegistry.h"

namespace Engine {

// Registers the engine's own classes and enums: the object model (Engine.Object, Engine.Component,
// Engine.Transform, Engine.GameObject, Engine.ScriptableObject), cameras, animation and particles,
// audio, physics, navigation and the UI (RegisterUiTypes). The program calls it first, before the
// classes of the layers above; a registry of a test calls it as well.
void RegisterEngineTypes(TypeRegistry& registry);

} // namespace Engine
