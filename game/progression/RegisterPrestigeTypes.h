#pragma once

namespace Engine {
class TypeRegistry;
}

// The loaders of the saved world, the bank list and the prestige move.
void RegisterPrestigeTypes(Engine::TypeRegistry& registry);
