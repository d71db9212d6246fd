#pragma once

#include "engine/reflection/TypeRegistry.h"

namespace Velmora::Assets {

void RegisterAssetsTypes(Engine::TypeRegistry& registry);

} // namespace Velmora::Assets
