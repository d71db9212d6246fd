/*
 * Records the template's components in the pool asset and hands back those whose handles are still
 * live.
 */
#include "framework/pooling/Pool.h"

namespace Tavrin::Pooling {

std::vector<Engine::Component*> Pool::Components() const {
    std::vector<Engine::Component*> out;
    for (const auto& c : cachedComponents)
        if (c) out.push_back(c.Get());
    return out;
}

void Pool::GetComponents() {
    // Clearing first means a missing template leaves an empty list.
    cachedComponents.clear();
    if (!prefab) return;
    for (const auto& c : prefab->components())
        cachedComponents.emplace_back(c.get());
}

} // namespace Tavrin::Pooling
