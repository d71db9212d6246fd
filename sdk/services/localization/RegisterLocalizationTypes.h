/*
 * Declares the single call that enters the localization types into a registry.
 */
#pragma once

#include "engine/reflection/TypeRegistry.h"

namespace Velmora::Localization {
void RegisterLocalizationTypes(Engine::TypeRegistry& registry);
}
