#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace Engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderState;

// Base of the collision shapes. Solid colliders block and collide; triggers only report overlaps.
// Field changes take effect at the next physics step. Sizes follow the transform's lossy scale.
class Collider : public Component {
public:
    Collider() = default;
    ~Collider() override;

    bool isTrigger = false;
    // Offset of the shape in the object's local space.
    Vector3 center = Vector3::zero;

    // The nearest enabled rigid body on this object or above it, or null.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape as its fields and transform are now.
    Bounds bounds() const;

    bool IsBehaviour() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

    // Engine internals.
    // The shape in world units: box half extents; sphere radius in size.x; capsule radius in size.x
    // and total height in size.y along `axis`.
    struct Shape {
        enum Kind : uint8_t { Box, Sphere, Capsule };
        Kind kind = Box;
        int axis = 1;
        Vector3 size;
        bool operator==(const Shape& o) const { return kind == o.kind && axis == o.axis && size == o.size; }
    };
    virtual Shape WorldShape(const Vector3& lossyScale) const = 0;
    // Where the shape sits in the world: the transform's pose moved by `center`.
    void WorldPose(const Vector3& lossyScale, Vector3& position, Quaternion& rotation) const;
    virtual bool IsTriggerVolume() const { return isTrigger; }
    virtual bool IsController() const { return false; }

    ColliderState* physics_ = nullptr;
    PhysicsWorld* physicsWorld_ = nullptr;
    uint32_t registration_ = 0; // bumped at each registration, so stale overlap records are told apart
};

} // namespace Engine
