#pragma once

#include "engine/reflection/TypeRegistry.h"

namespace Velmora::Config {

// Registers the configuration's classes: the node base and its contracts, the start-up nodes
// ("servicesFacade", "diagnostics"), the JSON contracts, and the build's configuration hash. Run
// after the service core's base types and before the modules' nodes, which derive from ConfigNode.
void RegisterConfigTypes(Engine::TypeRegistry& registry);

} // namespace Velmora::Config
