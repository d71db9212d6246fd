#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A capsule along a local axis (0 = X, 1 = Y, 2 = Z); `height` is the total length, caps included.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;

    Shape WorldShape(const Vector3& lossyScale) const override;
};

} // namespace Engine
