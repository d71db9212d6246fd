/*
 * Builds the world-space sphere from absolute values, so a mirrored scale never gives a negative
 * radius.
 */
#include "engine/physics/SphereCollider.h"

namespace Engine {

Collider::Shape SphereCollider::WorldShape(const Vector3& s) const {
    Shape out;
    out.kind = Shape::Sphere;
    out.size.x = Mathf::Abs(radius) * Mathf::Max({Mathf::Abs(s.x), Mathf::Abs(s.y), Mathf::Abs(s.z)});
    return out;
}

} // namespace Engine
