#pragma once

#include "engine/content/ScriptableObject.h"

#include <string>
#include <vector>

namespace Engine {

class PhysicsWorld;

struct PhysicsLayer {
    int layer = 0;
    std::string name;
};

// Layer names and the layer collision matrix of the project, a content asset, so scenes and code name
// layers instead of numbers. Layers it does not name keep the built-in names.
class PhysicsSettings : public ScriptableObject {
public:
    std::vector<PhysicsLayer> layers;
    // Pairs of layer names, [a, b], whose colliders neither collide nor raise events.
    std::vector<std::vector<std::string>> ignoreCollisions;

    // Names the layers and ignores the pairs in `physics`. A bad entry is answered as an error text
    // ("field 'layers[2]': ..."), and then nothing is applied.
    std::string ApplyTo(PhysicsWorld& physics) const;
};

} // namespace Engine
