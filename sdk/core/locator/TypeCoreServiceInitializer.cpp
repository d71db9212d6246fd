/*
 * Sets up a service directly from its class: the constructor searches the base links for a marked
 * interface to identify it by, then reads the dependency declarations.
 */
#include "sdk/core/locator/TypeCoreServiceInitializer.h"

#include "sdk/core/locator/ReflectionUtility.h"
#include "sdk/core/locator/ServiceAttributes.h"

#include <set>

namespace Velmora::Initialization {

namespace {

// Interfaces of the class and of its bases, depth first in declaration order.
const Engine::ClassInfo* FirstIdentifyingInterface(const Engine::TypeRegistry& registry,
                                                   const Engine::ClassInfo& cls,
                                                   std::set<const Engine::ClassInfo*>& seen) {
    for (const Engine::BaseLink& link : cls.bases()) {
        const Engine::ClassInfo* base = registry.Find(link.type);
        // Bases that are not registered are skipped along with everything above them. The set
        // stops a base shared by several paths, common with virtual inheritance, from being
        // searched twice.
        if (!base || !seen.insert(base).second) continue;
        if (base->isInterface() && base->attributes().Has<ServiceIdentifyingTypeAttribute>()) return base;
        // Goes up the whole branch before the next link: if the first base inherits a marked
        // interface, that one wins over a marked interface listed second on the class itself.
        if (const Engine::ClassInfo* found = FirstIdentifyingInterface(registry, *base, seen)) return found;
    }
    return nullptr;
}

} // namespace

TypeCoreServiceInitializer::TypeCoreServiceInitializer(const Engine::ClassInfo& type) : serviceType(&type) {
    std::set<const Engine::ClassInfo*> seen;
    const Engine::ClassInfo* identifying =
        FirstIdentifyingInterface(Utility::ReflectionUtility::Registry(), type, seen);
    // Without a marked interface the class identifies itself, so this is never null.
    serviceIdentifyingType = identifying ? identifying : &type;
    ReadDependencyLists(type);
}

} // namespace Velmora::Initialization
