/*
 * Eases a 2D point toward a target like a critically damped spring, with the caller keeping
 * velocity between calls.
 */
#include "engine/math/Vector2.h"

namespace Engine {

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x with a fraction that stays between 0 and 1 however large the time step.
    const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector2 originalTo = target;
    const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector2 clampedTarget = current - change;
    const Vector2 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vector2 output = clampedTarget + (change + temp) * exp;
    // A positive dot product means the step went past the target, so it ends there at rest.
    if (Dot(originalTo - current, output - originalTo) > 0.f) {
        output = originalTo;
        velocity = zero;
    }
    return output;
}

} // namespace Engine
