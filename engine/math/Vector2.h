/*
 * Defines a 2D float vector with its arithmetic, lengths, angles and stepping helpers. All of it
 * is inline except SmoothDamp, which lives in the source file. The static helpers return new
 * values and leave their arguments alone, apart from the velocity that SmoothDamp updates. Helpers
 * that divide by a length check it first, so a zero vector gives a defined result.
 */
#pragma once

#include "engine/math/Mathf.h"

#include <stdexcept>

namespace Engine {

struct Vector2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // Only declared here, as the type is still incomplete; the constexpr definitions follow the
    // class.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    float& operator[](int i) {
        switch (i) {
        case 0:
            return x;
        case 1:
            return y;
        default:
            throw std::out_of_range("Vector2 index");
        }
    }
    // The cast only reaches the checked switch above; the element is read, not written.
    float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(const Vector2& o) { return x += o.x, y += o.y, *this; }
    constexpr Vector2& operator-=(const Vector2& o) { return x -= o.x, y -= o.y, *this; }
    constexpr Vector2& operator*=(float s) { return x *= s, y *= s, *this; }
    constexpr Vector2& operator/=(float s) { return x /= s, y /= s, *this; }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Vectors too short to have a reliable direction normalize to zero.
    Vector2 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
    }
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) {
        return Vector2(a.x - b.x, a.y - b.y).magnitude();
    }
    // t is not limited here: 1.5 lands half the distance beyond b.
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
        // Built by component, because the free binary operators are declared only after the class.
        const Vector2 d(target.x - current.x, target.y - current.y);
        const float sq = d.sqrMagnitude();
        // The first test keeps the division below away from zero. A negative maxDelta moves away
        // from the target, so it must skip the squared test, where its sign would be lost.
        if (sq == 0.f || (maxDelta >= 0.f && sq <= maxDelta * maxDelta)) return target;
        const float dist = Mathf::Sqrt(sq);
        // From (0, 0) to (3, 4) with maxDelta 1 the distance is 5 and the step is (0.6, 0.8).
        return {current.x + d.x / dist * maxDelta, current.y + d.y / dist * maxDelta};
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        // Comparing squares returns a short enough vector unchanged and without a square root. (3,
        // 4) limited to 2 has 25 > 4 and becomes (1.2, 1.6).
        if (v.sqrMagnitude() <= maxLength * maxLength) return v;
        const Vector2 n = v.normalized();
        return {n.x * maxLength, n.y * maxLength};
    }
    // Unsigned angle in degrees.
    static float Angle(const Vector2& from, const Vector2& to) {
        const float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.f;
        // Rounding can push the ratio just past 1, where acos has no value, hence the clamp.
        return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.f, 1.f)) * Mathf::Rad2Deg;
    }
    // Positive when turning counter-clockwise from `from` to `to` in the x/y plane.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The 2D cross product supplies the sign: (1, 0) to (0, 1) gives 1 and so +90, the reverse
        // -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    // The vector turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Taken per component, so the result may be neither input: (1, 4) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

// inline lets the files that include this header share one definition of each constant.
inline constexpr Vector2 Vector2::zero{0.f, 0.f};
inline constexpr Vector2 Vector2::one{1.f, 1.f};
inline constexpr Vector2 Vector2::up{0.f, 1.f};
inline constexpr Vector2 Vector2::down{0.f, -1.f};
inline constexpr Vector2 Vector2::left{-1.f, 0.f};
inline constexpr Vector2 Vector2::right{1.f, 0.f};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator*(const Vector2& v, float s) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, const Vector2& v) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator/(const Vector2& v, float s) {
    return {v.x / s, v.y / s};
}
// Approximate: equal when closer than 1e-5.
constexpr bool operator==(const Vector2& a, const Vector2& b) {
    // Not transitive: two steps of 0.8e-5 along a line each compare equal, while their ends,
    // 1.6e-5 apart, do not.
    return (a - b).sqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(const Vector2& a, const Vector2& b) {
    return !(a == b);
}

} // namespace Engine
