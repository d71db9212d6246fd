/*
 * Builds, multiplies, inverts and applies 4x4 matrices for column vectors. Elements are stored as
 * m[column][row], so indexed access with (row, column) swaps the two. In a * b the right-hand
 * matrix acts first, and a translation sits in the fourth column. Points can be applied with or
 * without the perspective divide, while directions skip the translation.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

float& Matrix4x4::operator()(int row, int col) {
    // The checks must precede the access, since a bad index would otherwise reach outside the
    // array.
    if (row < 0 || row > 3 || col < 0 || col > 3) throw std::out_of_range("Matrix4x4 index");
    return m[col][row];
}

Vector4 Matrix4x4::GetColumn(int i) const {
    if (i < 0 || i > 3) throw std::out_of_range("Matrix4x4 column");
    return {m[i][0], m[i][1], m[i][2], m[i][3]};
}

// Gathers one element from each column, as rows are not contiguous in storage.
Vector4 Matrix4x4::GetRow(int i) const {
    if (i < 0 || i > 3) throw std::out_of_range("Matrix4x4 row");
    return {m[0][i], m[1][i], m[2][i], m[3][i]};
}

// Equals translation * rotation * scale: a point is scaled first, then rotated, then moved.
Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
    // The formulas below give a pure rotation only for a unit quaternion; another length would
    // distort the axes.
    const Quaternion q = rot.normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Each column is the image of one axis times its scale. For 90 degrees about y, yy and wy are
    // 0.5, so with scale.x 2 this column is (0, 0, -2).
    const Vector4 c0((1.f - 2.f * (yy + zz)) * scale.x, 2.f * (xy + wz) * scale.x, 2.f * (xz - wy) * scale.x,
                     0.f);
    const Vector4 c1(2.f * (xy - wz) * scale.y, (1.f - 2.f * (xx + zz)) * scale.y, 2.f * (yz + wx) * scale.y,
                     0.f);
    const Vector4 c2(2.f * (xz + wy) * scale.z, 2.f * (yz - wx) * scale.z, (1.f - 2.f * (xx + yy)) * scale.z,
                     0.f);
    return {c0, c1, c2, Vector4(pos.x, pos.y, pos.z, 1.f)};
}

// The view looks down negative z, and fovDegrees is the full vertical angle. Aspect must not be
// zero and the two planes must differ, because both lead to divisions.
Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    const float cot = 1.f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    // Five elements are written below; the others keep their default-constructed values, which
    // have to be zero, (3, 3) included.
    Matrix4x4 r;
    r(0, 0) = cot / aspect;
    r(1, 1) = cot;
    // Maps the near plane to -1 and the far plane to 1 after the divide. With near 1 and far 3
    // these two are -2 and -3: z -1 gives -1 / 1, and z -3 gives 3 / 3.
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = 2.f * zFar * zNear / depth;
    // Puts -z into w, which makes distant points shrink in the divide.
    r(3, 2) = -1.f;
    return r;
}

// Maps the box linearly to -1..1 on each axis, with w staying 1. Left 0 and right 800 give scale
// 0.0025 and offset -1, so x 800 lands on 1. Opposite planes must differ.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity;
    r(0, 0) = 2.f / (right - left);
    r(1, 1) = 2.f / (top - bottom);
    r(2, 2) = -2.f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

// Divides the adjugate by the determinant. The result is nullopt for a matrix that is flat or
// nearly so, and for non-finite or unrepresentable values, so callers must test it.
std::optional<Matrix4x4> Matrix4x4::inverse() const {
    // Cofactor expansion in double: TRS chains with small scales lose too much in float.
    double a[16], inv[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            a[c * 4 + r] = m[c][r];
    // The inv entries are signed 3x3 cofactors already in transposed place: inv[4], for example,
    // belongs to a[1]. Changing one index or sign breaks the inverse without any error.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first column, reusing the cofactors above.
    const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // Relative to the largest determinant columns of these lengths can have (Hadamard's bound): a
    // chain under a transform scaled to zero on one axis is singular, but float rounding of the
    // products leaves its determinant a few millionths of the bound rather than exactly zero.
    const bool affine = a[3] == 0.0 && a[7] == 0.0 && a[11] == 0.0 && a[15] == 1.0;
    // For an affine matrix the 3x3 part alone sets the bound; a large translation would otherwise
    // inflate it and make a sound matrix look flat.
    const int rows = affine ? 3 : 4;
    double bound = 1.0;
    for (int c = 0; c < rows; ++c) {
        double sq = 0.0;
        for (int row = 0; row < rows; ++row)
            sq += a[c * 4 + row] * a[c * 4 + row];
        // Multiplies the column lengths. A uniform scale of 0.001 gives determinant and bound both
        // near 1e-9, a ratio of 1, so small scales remain invertible.
        bound *= std::sqrt(sq);
    }
    constexpr double kFlat = 1e-4;
    // Written as a negated greater-than so that a NaN bound fails too, as does a zero column,
    // where both sides are 0. Columns (1, 0, 0), (1, 0.00005, 0) and (0, 0, 1) have a ratio of
    // about 5e-5 and are rejected.
    if (!std::isfinite(det) || !(std::fabs(det) > kFlat * bound)) return std::nullopt;
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            const double v = inv[c * 4 + row] / det;
            // Stays below the largest float, about 3.4e38, because converting a double beyond the
            // float range is undefined.
            if (!std::isfinite(v) || std::fabs(v) > 3.0e38) return std::nullopt;
            r.m[c][row] = static_cast<float>(v);
        }
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r.m[c][row] = m[row][c];
    return r;
}

// Applies the full matrix including the perspective divide. A point whose w comes out as 0 yields
// non-finite components.
Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 v = *this * Vector4(p.x, p.y, p.z, 1.f);
    return {v.x / v.w, v.y / v.w, v.z / v.w};
}

// Leaves out the bottom row and the divide, so it matches MultiplyPoint only when that row is (0,
// 0, 0, 1), as TRS produces.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Omits the fourth column, so translation has no effect, but rotation and scale do; the length can
// change.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // A separate result keeps both operands intact while they are read, so assigning the product
    // back to a or b works.
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0.f;
            for (int k = 0; k < 4; ++k)
                s += a.m[k][row] * b.m[c][k];
            r.m[c][row] = s;
        }
    return r;
}

// Unlike MultiplyPoint it returns w undivided and honours the given v.w: 0 drops the translation,
// 1 applies it.
Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    Vector4 r;
    for (int row = 0; row < 4; ++row)
        r[row] = a.m[0][row] * v.x + a.m[1][row] * v.y + a.m[2][row] * v.z + a.m[3][row] * v.w;
    return r;
}

} // namespace Engine
