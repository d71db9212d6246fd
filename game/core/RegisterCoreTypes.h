#pragma once

namespace Engine {
class TypeRegistry;
}

// The game-core classes scene files name.
void RegisterCoreTypes(Engine::TypeRegistry& registry);
