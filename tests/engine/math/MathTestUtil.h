/*
 * Gives the maths tests tolerant comparisons whose failures print the values or the angle that was
 * off.
 */
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

namespace Engine {

// gtest finds PrintTo through the argument's namespace, so both overloads must stay in Engine.
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

} // namespace Engine

// Same rotation, whichever sign the quaternion has.
inline ::testing::AssertionResult SameRotation(const Engine::Quaternion& a, const Engine::Quaternion& b,
                                               float degrees = 0.01f) {
    // A quaternion and its negative give dot products of opposite sign; the absolute value makes
    // them equal.
    const float d = std::abs(Engine::Quaternion::Dot(a.normalized(), b.normalized()));
    // The dot product is the cosine of half the angle, hence the doubling. Rounding can push it
    // just over 1, where acos would give NaN.
    const float angle = 2.f * std::acos(std::min(d, 1.f)) * Engine::Mathf::Rad2Deg;
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

inline ::testing::AssertionResult Near(const Engine::Vector3& a, const Engine::Vector3& b,
                                       float eps = 1e-4f) {
    // Bounds the distance between the points, not each coordinate.
    if ((a - b).magnitude() <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}
