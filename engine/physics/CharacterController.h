#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// An upright capsule moved by code. Move slides along static and kinematic solid colliders, climbs
// steps up to `stepOffset` and slopes up to `slopeLimit`; it is not blocked by triggers or by dynamic
// bodies (those are pushed by its capsule in the physics step), but its capsule takes part in trigger
// overlaps. Gravity is the caller's job (SimpleMove applies it).
class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;
    float slopeLimit = 45.f; // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;

    CollisionFlags Move(const Vector3& motion);
    // Moves at `speed` units per second horizontally (its y is ignored) and falls under gravity;
    // true when grounded afterwards.
    bool SimpleMove(const Vector3& speed);
    bool isGrounded() const { return HasFlag(flags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }
    // The velocity of the last Move.
    Vector3 velocity() const { return velocity_; }

    Shape WorldShape(const Vector3& lossyScale) const override;
    bool IsTriggerVolume() const override { return false; }
    bool IsController() const override { return true; }

private:
    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_;
    float fallSpeed_ = 0.f;
};

} // namespace Engine
