#pragma once

#include "engine/reflection/TypeRegistry.h"

namespace Velmora::Firebase {

// Registers the analytics, remote-configuration and crash-report bridges and their contracts. The
// service core's base types (RegisterCoreTypes) come first.
void RegisterFirebaseTypes(Engine::TypeRegistry& registry);

} // namespace Velmora::Firebase
