#pragma once

namespace Engine {
class TypeRegistry;
}

// The security rating and its HUD.
void RegisterSecurityTypes(Engine::TypeRegistry& registry);
