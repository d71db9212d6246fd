/*
 * Declares a box collider whose size holds full edge lengths before scaling.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one;

    Shape WorldShape(const Vector3& lossyScale) const override;
};

} // namespace Engine
