#pragma once

namespace Engine {
class TypeRegistry;
}

// The robbery system and its screen.
void RegisterRobberyTypes(Engine::TypeRegistry& registry);
