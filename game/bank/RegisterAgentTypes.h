#pragma once

namespace Engine {
class TypeRegistry;
}

// The robbers, their markers, the guards, the hostages and the fleeing visitors.
void RegisterAgentTypes(Engine::TypeRegistry& registry);
