#pragma once

#include "engine/reflection/TypeRegistry.h"

namespace Velmora::Input {
void RegisterInputTypes(Engine::TypeRegistry& registry);
}
