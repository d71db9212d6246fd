/*
 * Checks the asset's layer names and ignored pairs, then applies them to a physics world. The
 * checks work on a copy of the world's names and finish before the first write, so an error return
 * leaves the world as it was.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/physics/PhysicsWorld.h"

#include <array>
#include <utility>

namespace Engine {

std::string PhysicsSettings::ApplyTo(PhysicsWorld& physics) const {
    // Seeded from the world, so that pairs can also use names this asset does not set, and clashes
    // with those show up.
    std::array<std::string, Physics::kLayerCount> names;
    for (int i = 0; i < Physics::kLayerCount; ++i)
        names[static_cast<size_t>(i)] = physics.LayerToName(i);
    for (size_t i = 0; i < layers.size(); ++i) {
        const PhysicsLayer& l = layers[i];
        const std::string where = "field 'layers[" + std::to_string(i) + "]': ";
        if (l.layer < 0 || l.layer >= Physics::kLayerCount)
            return where + "layer " + std::to_string(l.layer) + " is not from 0 to 31";
        if (l.name.empty()) return where + "a layer name cannot be empty";
        // When two entries give the same layer, the later one wins, here as in the final loop.
        names[static_cast<size_t>(l.layer)] = l.name;
    }
    // One name per layer, or NameToLayer would answer whichever comes first.
    for (size_t a = 0; a < names.size(); ++a)
        for (size_t b = a + 1; b < names.size(); ++b)
            if (!names[a].empty() && names[a] == names[b])
                return "field 'layers': layers " + std::to_string(a) + " and " + std::to_string(b) +
                       " are both named '" + names[a] + "'";
    // An empty name would match an unnamed layer, which is why the pair check below also refuses
    // empty names.
    auto find = [&](const std::string& name) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i);
        return -1;
    };
    std::vector<std::pair<int, int>> ignored;
    for (size_t i = 0; i < ignoreCollisions.size(); ++i) {
        const std::vector<std::string>& pair = ignoreCollisions[i];
        const std::string where = "field 'ignoreCollisions[" + std::to_string(i) + "]': ";
        if (pair.size() != 2) return where + "expected two layer names";
        int a = find(pair[0]), b = find(pair[1]);
        for (int k = 0; k < 2; ++k)
            if ((k == 0 ? a : b) < 0 || pair[static_cast<size_t>(k)].empty())
                return where + "no layer is named '" + pair[static_cast<size_t>(k)] + "'";
        ignored.emplace_back(a, b);
    }
    for (const PhysicsLayer& l : layers)
        physics.SetLayerName(l.layer, l.name);
    // Pairs are only added; those the world already ignores stay ignored.
    for (auto [a, b] : ignored)
        physics.IgnoreLayerCollision(a, b, true);
    return {};
}

} // namespace Engine
