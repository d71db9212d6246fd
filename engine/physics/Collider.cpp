/*
 * Keeps a collider registered with the physics world while it is enabled, and works out its pose
 * and box from the transform on demand. The physicsWorld_ pointer marks a registration, so the
 * destructor can follow OnDisable without unregistering twice.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

Collider::~Collider() {
    if (physicsWorld_) physicsWorld_->Unregister(*this);
}

void Collider::OnEnable() {
    gameObject().world().Module<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    if (physicsWorld_) physicsWorld_->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at this object and climbs, so the nearest enabled body wins.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::WorldPose(const Vector3& lossyScale, Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    Quaternion r = t.rotation();
    // The centre is scaled before it is turned: (0, 1, 0) under scale 2 lies 2 units along the
    // rotated up axis.
    position = t.position() + r * Vector3::Scale(center, lossyScale);
    rotation = IsController() ? Quaternion::identity : r;
}

Bounds Collider::bounds() const {
    Vector3 scale = transform().lossyScale();
    Shape s = WorldShape(scale);
    Vector3 pos;
    Quaternion rot;
    WorldPose(scale, pos, rot);
    auto absv = [](const Vector3& v) { return Vector3(Mathf::Abs(v.x), Mathf::Abs(v.y), Mathf::Abs(v.z)); };
    Vector3 extents;
    switch (s.kind) {
    case Shape::Box:
        // Each turned axis adds its share: half extents of 1 turned 45 degrees about Y reach about
        // 1.414 along X and Z.
        extents = absv(rot * Vector3::right) * s.size.x + absv(rot * Vector3::up) * s.size.y +
                  absv(rot * Vector3::forward) * s.size.z;
        break;
    case Shape::Sphere:
        extents = Vector3(s.size.x, s.size.x, s.size.x);
        break;
    case Shape::Capsule: {
        Vector3 axis = s.axis == 0 ? Vector3::right : (s.axis == 2 ? Vector3::forward : Vector3::up);
        float half = Mathf::Max(0.f, s.size.y * 0.5f - s.size.x);
        extents = absv(rot * axis) * half + Vector3(s.size.x, s.size.x, s.size.x);
        break;
    }
    }
    return Bounds(pos, extents * 2.f);
}

} // namespace Engine
