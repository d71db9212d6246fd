#pragma once

namespace Engine {
class TypeRegistry;
}

// Feedback widgets, drop zones and storages.
void RegisterStorageTypes(Engine::TypeRegistry& registry);
