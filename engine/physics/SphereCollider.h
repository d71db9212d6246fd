#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// Scaled by the largest axis of the lossy scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    Shape WorldShape(const Vector3& lossyScale) const override;
};

} // namespace Engine
