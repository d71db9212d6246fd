#pragma once

#include "engine/reflection/TypeRegistry.h"

namespace Quarlo::VarozIrivez {

// Registers the classes of the advertising layer. Run after the services layer's registrations.
void RegisterAdsTypes(Engine::TypeRegistry& registry);

} // namespace Quarlo::VarozIrivez
