#pragma once

namespace Engine {
class TypeRegistry;
}

// The bank's visitors and their queues.
void RegisterBankTypes(Engine::TypeRegistry& registry);
