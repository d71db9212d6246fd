#pragma once

#include "engine/reflection/TypeRegistry.h"

namespace Engine {

// Registers the UI classes (Engine.RectTransform, canvases, graphics, widgets, the floating joystick)
// with their serialized state and enums, so scene and prefab files can hold them and Instantiate can
// copy them. Run by RegisterEngineTypes.
void RegisterUiTypes(TypeRegistry& registry);

} // namespace Engine
