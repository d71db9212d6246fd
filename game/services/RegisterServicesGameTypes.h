#pragma once

namespace Engine {
class TypeRegistry;
}

// The game-wide services scene files name.
void RegisterGameServicesTypes(Engine::TypeRegistry& registry);
