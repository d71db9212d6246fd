#pragma once

namespace Engine {
class TypeRegistry;
}

// The progression classes scene files name.
void RegisterProgressionTypes(Engine::TypeRegistry& registry);
