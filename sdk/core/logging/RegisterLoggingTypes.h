#pragma once

#include "engine/reflection/TypeRegistry.h"

namespace Velmora::FilteredLogger {

// Registers the logger's classes: severities, category rules, outputs, the loader the logger finds at
// its construction, the "logger" node and the configurator service. Run after the configuration's
// types and before the first use of Velmora::Log, which looks up its loaders once.
void RegisterLoggingTypes(Engine::TypeRegistry& registry);

} // namespace Velmora::FilteredLogger
