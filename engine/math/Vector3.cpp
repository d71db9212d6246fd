/*
 * Steps, turns, projects and eases 3D vectors, keeping no state beyond the velocity that the
 * caller of SmoothDamp passes back in. RotateTowards hands over to MoveTowards when there is no
 * turn to make, and ProjectOnPlane returns what Project leaves over. Inputs need not be unit
 * length.
 */
#include "engine/math/Vector3.h"

#include <limits>

namespace Engine {

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float sq = d.sqrMagnitude();
    // A negative maxDelta steps away from the target, so it skips the reach test, where squaring
    // would hide its sign.
    if (sq == 0.f || (maxDelta >= 0.f && sq <= maxDelta * maxDelta)) return target;
    return current + d / Mathf::Sqrt(sq) * maxDelta;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    constexpr float kShort = 1e-5f;
    const float currentLength = current.magnitude();
    const float targetLength = target.magnitude();
    if (currentLength <= kShort || targetLength <= kShort)
        return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 from = current / currentLength;
    const Vector3 to = target / targetLength;
    const float dot = Mathf::Clamp(Dot(from, to), -1.f, 1.f);
    // Nearly parallel vectors define no reliable plane to turn in, so only the straight step is
    // left.
    if (dot > 1.f - 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    // The unit vector at a right angle to `from` in the plane of the turn.
    Vector3 side;
    float angle;
    if (dot < -1.f + 1e-6f) {
        // A half turn can use any perpendicular. +Y replaces +X when `from` lies close to the X
        // axis, where the cross product would shrink toward zero.
        side = Cross(from, Mathf::Abs(from.x) < 0.9f ? right : up).normalized();
        angle = Mathf::PI;
    } else {
        // Removing the part of `to` along `from` leaves the perpendicular part.
        side = (to - from * dot).normalized();
        angle = Mathf::Acos(dot);
    }
    // Only the upper end is capped: the turn stops at the target, while a negative one passes
    // through.
    const float turn = Mathf::Min(maxRadiansDelta, angle);
    const float length = Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
    return (from * Mathf::Cos(turn) + side * Mathf::Sin(turn)) * length;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    if (v.sqrMagnitude() <= maxLength * maxLength) return v;
    return v.normalized() * maxLength;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.f;
    return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.f, 1.f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // With axis up, forward to right has its cross product along up and gives +90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sq = Dot(onNormal, onNormal);
    // The test is on the squared length, so normals shorter than about 3.5e-4 count as zero, and
    // ProjectOnPlane then returns v unchanged.
    if (sq < std::numeric_limits<float>::epsilon()) return zero;
    return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTo = target;
    // Limiting the gap to maxSpeed * smoothTime limits the speed: the spring aims at a point no
    // farther away than that.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 clampedTarget = current - change;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vector3 output = clampedTarget + (change + temp) * exp;
    if (Dot(originalTo - current, output - originalTo) > 0.f) {
        // Would overshoot: stop on the target.
        output = originalTo;
        velocity = zero;
    }
    return output;
}

} // namespace Engine
