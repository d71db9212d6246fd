/*
 * Answers layer names and masks from the physics module of the current world, so results follow
 * whichever world that is.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

int LayerMask::NameToLayer(std::string_view name) {
    return World::Current().Module<PhysicsWorld>().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return World::Current().Module<PhysicsWorld>().LayerToName(layer);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    const PhysicsWorld& physics = World::Current().Module<PhysicsWorld>();
    // Unsigned, so that layer 31 can set the top bit; layers 0 and 4 give 17.
    unsigned mask = 0;
    for (std::string_view name : names)
        if (int layer = physics.NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

} // namespace Engine
