#pragma once

#include "engine/reflection/TypeRegistry.h"

namespace Velmora::Host {

// Registers the engine-loop host: its contract (a configured service), the service and its component.
void RegisterHostTypes(Engine::TypeRegistry& registry);

} // namespace Velmora::Host
