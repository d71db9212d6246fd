#pragma once

#include "engine/core/Component.h"
#include "engine/rendering/Material.h"

#include <vector>

namespace Engine {

class TypeRegistry;

// What draws a model: on while enabled on an active object, with one material per part of the mesh.
// Headless nothing is drawn; game code switches the renderer and its materials, and tests read them.
class Renderer : public Component {
public:
    bool IsBehaviour() const override { return false; }

    // The first material; none (an empty name) when the list is empty. Setting it replaces the first
    // entry, or makes the list that one material.
    const Material& material() const;
    void SetMaterial(Material value);
    const std::vector<Material>& materials() const { return materials_; }
    void SetMaterials(std::vector<Material> value) { materials_ = std::move(value); }

private:
    friend void RegisterEngineTypes(TypeRegistry& registry);
    std::vector<Material> materials_;
};

// The renderer of a rigid model.
class MeshRenderer : public Renderer {};

// The renderer of a model deformed by a skeleton (the characters).
class SkinnedMeshRenderer : public Renderer {};

} // namespace Engine
