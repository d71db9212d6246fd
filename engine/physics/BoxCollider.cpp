/*
 * Computes non-negative half extents from the box's full size and scale, even mirrored ones.
 */
#include "engine/physics/BoxCollider.h"

namespace Engine {

Collider::Shape BoxCollider::WorldShape(const Vector3& s) const {
    Shape out;
    out.kind = Shape::Box;
    out.size = Vector3(Mathf::Abs(size.x * s.x), Mathf::Abs(size.y * s.y), Mathf::Abs(size.z * s.z)) * 0.5f;
    return out;
}

} // namespace Engine
