#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

// One hit of a ray or shape cast. The pointers are valid until the scene changes; keep a Ref to hold on.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The rigid body's transform when the collider is attached to one, else the collider's.
    Transform* transform = nullptr;
};

} // namespace Engine
