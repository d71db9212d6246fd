/*
 * Turns the capsule's fields into world units: the height scales along the capsule's axis, and the
 * radius by the larger of the other two scales.
 */
#include "engine/physics/CapsuleCollider.h"

namespace Engine {

Collider::Shape CapsuleCollider::WorldShape(const Vector3& s) const {
    Shape out;
    out.kind = Shape::Capsule;
    out.axis = Mathf::Clamp(direction, 0, 2);
    Vector3 a(Mathf::Abs(s.x), Mathf::Abs(s.y), Mathf::Abs(s.z));
    float across =
        out.axis == 0 ? Mathf::Max(a.y, a.z) : (out.axis == 1 ? Mathf::Max(a.x, a.z) : Mathf::Max(a.x, a.y));
    out.size.x = Mathf::Abs(radius) * across;
    out.size.y = Mathf::Abs(height) * a[out.axis];
    return out;
}

} // namespace Engine
