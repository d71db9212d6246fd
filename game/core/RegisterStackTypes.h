#pragma once

namespace Engine {
class TypeRegistry;
}

// Carried stacks, grabbers, piles, machines and stockpiles.
void RegisterStackTypes(Engine::TypeRegistry& reg);
