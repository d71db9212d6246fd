#pragma once

#include "engine/math/Vector3.h"

#include <vector>

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    // Points from the other collider towards this one.
    Vector3 normal;
    float separation = 0.f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A solid contact as seen by one side; "other" fields name the other side. Valid during the call only.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The other rigid body's transform when there is one, else the other collider's.
    Transform* transform = nullptr;
    GameObject* gameObject = nullptr;
    // Velocity of the other side relative to this one, before the step resolved the contact.
    Vector3 relativeVelocity;
    // Total impulse the step applied to this side (empty on exit).
    Vector3 impulse;
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

} // namespace Engine
