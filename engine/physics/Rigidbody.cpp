/*
 * Collects what game code asks of a body (velocities, forces, moves, sleep or wake) in plain
 * fields, and touches the Bullet body only to read its centre of mass and sleep state. Enabling
 * registers the body with the world's PhysicsWorld, and disabling or destroying unregisters it.
 * Forces add up in one sum per mode, while velocities, moves and sleep requests keep only the last
 * call.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <vector>

namespace Engine {

namespace {
// The solid colliders a body moves: on its object and below it, down to objects with a body of their own.
// Read from the hierarchy, as a body added this frame has not been built yet.
void CollectSolids(const GameObject& go, const Rigidbody& self, std::vector<Collider*>& out) {
    // This pass comes before any collider is gathered, so an object with another enabled body adds
    // nothing, and neither does anything below it.
    for (const auto& c : go.components())
        if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb != &self && rb->isActiveAndEnabled())
            return;
    for (const auto& c : go.components())
        if (auto* col = dynamic_cast<Collider*>(c.get());
            col && col->isActiveAndEnabled() && !col->IsTriggerVolume())
            out.push_back(col);
    for (const Transform* child : go.transform().children())
        CollectSolids(child->gameObject(), self, out);
}
} // namespace

Rigidbody::~Rigidbody() {
    if (physicsWorld_) physicsWorld_->Unregister(*this);
}

void Rigidbody::OnEnable() {
    gameObject().world().Module<PhysicsWorld>().Register(*this);
}

void Rigidbody::OnDisable() {
    if (physicsWorld_) physicsWorld_->Unregister(*this);
}

void Rigidbody::SetVelocity(const Vector3& v) {
    velocity_ = v;
    sleepRequest_ = SleepRequest::Wake;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    sleepRequest_ = SleepRequest::Wake;
}

Vector3 Rigidbody::worldCenterOfMass() const {
    const Transform& t = transform();
    // Until the body is built the object's position stands in for the centre of mass, so a force
    // applied that early takes its lever arm from there.
    if (physics_ && physics_->body) return t.position() + t.rotation() * physics_->com;
    return t.position();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        pendingForce_ += force;
        break;
    case ForceMode::Acceleration:
        pendingAcceleration_ += force;
        break;
    case ForceMode::Impulse:
        pendingImpulse_ += force;
        break;
    case ForceMode::VelocityChange:
        pendingVelocityChange_ += force;
        break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        pendingTorque_ += torque;
        break;
    case ForceMode::Acceleration:
        pendingAngularAcceleration_ += torque;
        break;
    case ForceMode::Impulse:
        pendingTorqueImpulse_ += torque;
        break;
    case ForceMode::VelocityChange:
        pendingAngularVelocityChange_ += torque;
        break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    AddForce(force, mode);
    // The lever arm crossed with the force: a force (0,0,1) acting 1 unit along x from the centre
    // gives the torque (0,-1,0). A force through the centre gives none.
    AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    Vector3 com = worldCenterOfMass();
    // Distance is measured to the nearest point of the body, and the push acts there, so a blast
    // beside a large body spins it.
    Vector3 at = com;
    float distance = Vector3::Distance(com, explosionPosition);
    std::vector<Collider*> colliders;
    CollectSolids(gameObject(), *this, colliders);
    if (!colliders.empty()) {
        distance = Mathf::Infinity;
        for (Collider* c : colliders) {
            Bounds b = c->bounds();
            // A blast inside a collider's box counts as distance 0 and acts at the centre of mass,
            // so it pushes in full without spin.
            if (b.Contains(explosionPosition)) {
                distance = 0.f;
                at = com;
                break;
            }
            Vector3 p = b.ClosestPoint(explosionPosition);
            if (float d = Vector3::Distance(p, explosionPosition); d < distance) {
                distance = d;
                at = p;
            }
        }
    }
    if (explosionRadius > 0.f && distance > explosionRadius) return;
    // With a radius of 10 and a distance of 2.5, three quarters of the force remain.
    float falloff = explosionRadius > 0.f ? 1.f - distance / explosionRadius : 1.f;
    // Lowering the centre tilts only the direction; the distance above was measured from the true
    // position.
    Vector3 centre = explosionPosition - Vector3(0.f, upwardsModifier, 0.f);
    Vector3 dir = (com - centre).normalized();
    // A blast exactly at the centre of mass has no direction to normalize.
    if (dir == Vector3::zero) dir = Vector3::up;
    AddForceAtPosition(dir * (explosionForce * falloff), at, mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    movePosition_ = position;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    moveRotation_ = rotation;
    hasMoveRotation_ = true;
}

void Rigidbody::Sleep() {
    sleepRequest_ = SleepRequest::Sleep;
    velocity_ = angularVelocity_ = Vector3::zero;
}

void Rigidbody::WakeUp() {
    sleepRequest_ = SleepRequest::Wake;
}

bool Rigidbody::IsSleeping() const {
    // A request not yet taken up answers first, so the result is right immediately after Sleep()
    // or WakeUp().
    if (sleepRequest_ != SleepRequest::None) return sleepRequest_ == SleepRequest::Sleep;
    if (physics_ && physics_->body && physics_->inWorld && !physics_->kinematic)
        return physics_->body->getActivationState() == ISLAND_SLEEPING;
    return false;
}

} // namespace Engine
