/*
 * Builds unit quaternions from angles, axes and directions, reads them back, and blends between
 * two rotations. Input directions need not be unit length, and degenerate ones fall back to the
 * identity or to another builder: LookRotation goes through FromBasis, or through FromToRotation
 * when the roll is undefined. RotateTowards measures with Angle, then steps with SlerpUnclamped.
 * No state is kept. Because q and -q are the same rotation, Angle and both blends allow for a
 * negative dot product.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace Engine {

namespace {

// Rotation whose columns are the given orthonormal basis (right, up, forward).
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    // For a rotation the trace is 4w² - 1, so a positive one means |w| is above one half and large
    // enough to divide by.
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest component to keep precision.
    if (trace > 0.f) {
        // s is 4w here and 4x, 4y or 4z in the later branches. The identity has trace 3, so s = 4
        // and w = 1.
        const float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        // A half turn about X has m00 = 1 and trace -1: s = 4 and x = 1, while w is 0 and could
        // not be the divisor.
        const float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

float WrapDegrees(double radians) {
    // fmod keeps the sign of its input, so -450 becomes -90 here and 270 after the next line.
    float d = std::fmod(static_cast<float>(radians * (180.0 / 3.14159265358979323846)), 360.f);
    if (d < 0.f) d += 360.f;
    if (d >= 360.f) d = 0.f; // a tiny negative angle rounds up to 360
    return d + 0.f;          // no -0
}

} // namespace

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.f) return identity;
    // A quaternion stores half the angle: 90 degrees about +Y gives y = w = 0.7071.
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    const auto about = [](float deg, int axis) {
        const float half = deg * Mathf::Deg2Rad * 0.5f;
        Quaternion q(0.f, 0.f, 0.f, std::cos(half));
        (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = std::sin(half);
        return q;
    };
    // The rightmost factor acts first, which fixes the Z, X, Y order. eulerAngles decomposes this
    // same product, so the two must change together.
    return about(y, 1) * about(x, 0) * about(z, 2);
}

Vector3 Quaternion::eulerAngles() const {
    // Double precision keeps the decomposition exact for the float input right up to the poles.
    double X = x, Y = y, Z = z, W = w;
    const double n = std::sqrt(X * X + Y * Y + Z * Z + W * W);
    if (n == 0.0) return Vector3::zero;
    X /= n, Y /= n, Z /= n, W /= n;
    // Elements of the rotation matrix R = Ry * Rx * Rz (row, column).
    const double r00 = 1 - 2 * (Y * Y + Z * Z), r02 = 2 * (X * Z + W * Y);
    const double r10 = 2 * (X * Y + W * Z), r11 = 1 - 2 * (X * X + Z * Z), r12 = 2 * (Y * Z - W * X);
    const double r20 = 2 * (X * Z - W * Y), r22 = 1 - 2 * (X * X + Y * Y);
    // r10 and r11 are cos x times sin z and cos z, so this is |cos x|. The positive root keeps
    // pitch within 90 degrees of level: Euler(100, 0, 0) reads back as (80, 180, 180), the same
    // rotation.
    const double cosX = std::sqrt(r10 * r10 + r11 * r11);
    const double ex = std::atan2(-r12, cosX);
    double ey, ez;
    // At the poles r02, r22, r10 and r11 all shrink to zero, and atan2 on them would return noise.
    if (cosX < 1e-7) {
        // Looking straight up or down: yaw and roll share an axis, keep it all in yaw.
        ey = std::atan2(-r20, r00);
        ez = 0.0;
    } else {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = normalized();
    const float w1 = Mathf::Clamp(q.w, -1.f, 1.f);
    degrees = 2.f * std::acos(w1) * Mathf::Rad2Deg;
    // This is the sine of the half angle, the length of (x, y, z). Near zero the axis cannot be
    // recovered, so +X is reported.
    const float s = std::sqrt(1.f - w1 * w1);
    axis = s < 1e-6f ? Vector3::right : Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.f) return identity;
    const Vector3 r = Vector3::Cross(up, f).normalized();
    // Up parallel to forward (or zero) leaves the roll undefined: take the shortest turn from +Z.
    if (r.sqrMagnitude() == 0.f) return FromToRotation(Vector3::forward, f);
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 f = from.normalized();
    const Vector3 t = to.normalized();
    if (f.sqrMagnitude() == 0.f || t.sqrMagnitude() == 0.f) return identity;
    const float d = Vector3::Dot(f, t);
    if (d >= 1.f - 1e-6f) return identity;
    if (d <= -1.f + 1e-6f) {
        // Opposite directions: any perpendicular axis will do.
        Vector3 axis = Vector3::Cross(Vector3::right, f);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, f);
        return AngleAxis(180.f, axis);
    }
    // The cross product with 1 + d is the wanted quaternion scaled by 2 cos(half angle), so
    // normalizing is enough and no trigonometry is needed. That factor vanishes at a half turn,
    // hence the branch above.
    const Vector3 c = Vector3::Cross(f, t);
    return Quaternion(c.x, c.y, c.z, 1.f + d).normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q count as equal and keeps the result within [0, 180]; the
    // cap keeps acos in its domain.
    const float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.f);
    return d > 1.f - 1e-6f ? 0.f : 2.f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.f) return to;
    // Rotations 90 degrees apart with a limit of 30 give t = 1/3. A negative limit gives a
    // negative t and turns away.
    const float t = maxDegreesDelta / angle;
    // Reaching the target returns it as given, not its negation from the shorter-arc flip.
    if (t >= 1.f) return to;
    return SlerpUnclamped(from, to, t);
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    if (t == 0.f) return a;
    if (t == 1.f) return b;
    float d = Dot(a, b);
    Quaternion e = b;
    if (d < 0.f) { // take the shorter arc
        d = -d;
        e = {-b.x, -b.y, -b.z, -b.w};
    }
    float wa, wb;
    // Nearly parallel: sin(theta) is close to zero and dividing by it loses precision, while
    // linear weights barely differ over so small an arc.
    if (d > 0.9995f) {
        wa = 1.f - t;
        wb = t;
    } else {
        const float theta = std::acos(d);
        const float s = std::sin(theta);
        wa = std::sin((1.f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quaternion(wa * a.x + wb * e.x, wa * a.y + wb * e.y, wa * a.z + wb * e.z, wa * a.w + wb * e.w)
        .normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    if (t == 0.f) return a;
    if (t == 1.f) return b;
    const float sign = Dot(a, b) < 0.f ? -1.f : 1.f;
    const float wa = 1.f - t, wb = t * sign;
    return Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w)
        .normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    const Quaternion c(-q.x, -q.y, -q.z, q.w);
    // Dividing the conjugate by the squared length also inverts quaternions that are not unit
    // length. A zero one stays zero.
    return n > 0.f ? Quaternion(c.x / n, c.y / n, c.z / n, c.w / n) : c;
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float m = std::sqrt(Dot(q, q));
    if (m < Mathf::Epsilon) return identity;
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

} // namespace Engine
