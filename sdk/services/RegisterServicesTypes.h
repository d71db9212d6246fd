#pragma once

#include "engine/reflection/TypeRegistry.h"

namespace Velmora {

// Registers the classes of the services layer (contracts, services, consent views and stores,
// configuration nodes), so the locator discovers the services and configuration names their classes.
// Run after the service core's own registrations.
void RegisterServicesTypes(Engine::TypeRegistry& registry);

} // namespace Velmora
