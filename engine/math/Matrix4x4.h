#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <optional>

namespace Engine {

// 4x4 float matrix stored column-major (m[column][row]); vectors are columns, so M * v transforms v and
// A * B applies B first.
struct Matrix4x4 {
    float m[4][4] = {}; // all zero by default

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{{c0.x, c0.y, c0.z, c0.w},
            {c1.x, c1.y, c1.z, c1.w},
            {c2.x, c2.y, c2.z, c2.w},
            {c3.x, c3.y, c3.z, c3.w}} {}

    static const Matrix4x4 identity;

    float& operator()(int row, int col);
    float operator()(int row, int col) const { return const_cast<Matrix4x4&>(*this)(row, col); }

    Vector4 GetColumn(int i) const;
    Vector4 GetRow(int i) const;

    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
    static Matrix4x4 Rotate(const Quaternion& rot) { return TRS(Vector3::zero, rot, Vector3::one); }
    // Clip-space projections in the OpenGL convention (view space looks down -Z, depth to [-1, 1]);
    // camera view matrices flip Z to match.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    // None for a singular matrix: a transform scaled to zero on an axis flattens space, so no point
    // maps back. Matrices flattened to less than 1/10000 of their columns' volume count as singular.
    std::optional<Matrix4x4> inverse() const;
    Matrix4x4 transpose() const;

    // Full projective transform, dividing by w.
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform: ignores the bottom row.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Rotation and scale only.
    Vector3 MultiplyVector(const Vector3& v) const;
};

inline constexpr Matrix4x4 Matrix4x4::identity{
    {1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}, {0.f, 0.f, 0.f, 1.f}};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);

} // namespace Engine
