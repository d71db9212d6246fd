/*
 * Declares the call that adds the activity types to a registry.
 */
#pragma once

#include "engine/reflection/TypeRegistry.h"

namespace Velmora {
void RegisterActivityTypes(Engine::TypeRegistry& registry);
}
