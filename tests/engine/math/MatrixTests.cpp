/*
 * Fixes the matrix conventions that other code leans on: storage by column, translation in the
 * last column, scale before rotation before translation, and the depth range of projections.
 * Transforms are compared with the same work done by quaternion and vector, so the two paths must
 * agree. Inverses are checked by multiplying back to the identity, and matrices that flatten space
 * must report that they have none. Comparisons allow a small tolerance, widened where small scales
 * magnify rounding.
 */
#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/MathTestUtil.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The tolerance is absolute and applies to each element alone. That suits the callers here, which
// compare against the identity, whose elements are 0 and 1.
bool NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-4f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::abs(a(r, c) - b(r, c)) > eps) return false;
    return true;
}

} // namespace

TEST(Matrix4x4Test, LayoutIsColumnMajor) {
    Matrix4x4 m = Matrix4x4::identity;
    m(0, 3) = 7; // row 0, column 3: the x translation
    // The raw array takes the column first, the reverse of the call operator's row and column.
    EXPECT_EQ(m.m[3][0], 7.f);
    EXPECT_EQ(m.GetColumn(3), Vector4(7, 0, 0, 1));
    EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 7));
    EXPECT_EQ(m.transpose()(3, 0), 7.f);
    EXPECT_EQ(m.MultiplyPoint3x4(Vector3::zero), Vector3(7, 0, 0));
    EXPECT_EQ(m.MultiplyVector(Vector3::one), Vector3::one); // directions ignore translation
}

TEST(Matrix4x4Test, TRSMatchesQuaternionAndInverts) {
    struct Case {
        Vector3 pos;
        Vector3 euler;
        Vector3 scale;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}},
        {{1, -2, 3}, {30, 45, 60}, {2, 0.5f, 3}},
        {{-5, 0, 8}, {270, 10, 180}, {0.01f, 0.02f, 0.03f}},
    };
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 2, -1}, {-3, 4, 5}};
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.euler);
        const Matrix4x4 m = Matrix4x4::TRS(c.pos, q, c.scale);
        // The inverse is optional, so it is tested before being dereferenced.
        ASSERT_TRUE(m.inverse());
        const Matrix4x4 inv = *m.inverse();
        EXPECT_TRUE(NearMatrix(m * inv, Matrix4x4::identity));
        for (const Vector3& p : points) {
            // The order is scale, then rotation, then translation. Rotating first would give other
            // points for the rows with uneven scale.
            const Vector3 expected = c.pos + q * Vector3::Scale(c.scale, p);
            EXPECT_TRUE(Near(m.MultiplyPoint(p), expected));
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected));
            // The w of 1 is what lets the translation column take part.
            EXPECT_TRUE(Near(m * Vector4(p.x, p.y, p.z, 1.f), Vector3(expected)));
            // Undoing a scale of 0.01 multiplies rounding errors by 100, hence the wider
            // tolerance.
            EXPECT_TRUE(Near(inv.MultiplyPoint3x4(expected), p, 1e-3f));
        }
    }
    // Composition applies the right-hand matrix first.
    const Matrix4x4 move = Matrix4x4::TRS({1, 0, 0}, Quaternion::identity, Vector3::one);
    const Matrix4x4 turn = Matrix4x4::TRS({}, Quaternion::Euler(0, 90, 0), Vector3::one);
    // The origin moves to (1, 0, 0) and the yaw then carries right to back. In the other order the
    // turn would leave the origin alone and the result would be (1, 0, 0).
    EXPECT_TRUE(Near((turn * move).MultiplyPoint(Vector3::zero), Vector3(0, 0, -1)));
    // A plain rotation, as joystick input is turned by the camera's yaw.
    EXPECT_TRUE(Near(Matrix4x4::Rotate(Quaternion::Euler(0, 45, 0)).MultiplyPoint3x4(Vector3::forward),
                     Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f))));
}

TEST(Matrix4x4Test, ASingularMatrixHasNoInverse) {
    // Under a parent flattened along x, turned children are singular too, though float rounding
    // of the products leaves their determinant slightly off zero.
    const Matrix4x4 flatParent =
        Matrix4x4::TRS({300, 200, 0}, Quaternion::Euler(10, 20, 30), {0, 1.3f, 0.7f});
    // Neither this matrix nor the next has a zero scale, so both could be inverted alone; the
    // product is singular only because of the flattened parent.
    const Matrix4x4 child = Matrix4x4::TRS({5, 1, 2}, Quaternion::Euler(33, 71, 12), {1.7f, 0.4f, 1.1f});
    const Matrix4x4 grandchild = Matrix4x4::TRS({-2, 0, 1}, Quaternion::Euler(80, 5, 44), {0.3f, 1.9f, 1});
    struct Case {
        const char* name;
        Matrix4x4 m;
        bool invertible;
    };
    // The tiny uniform scale has a determinant of 1e-12 yet must invert, while the flattened chain
    // must not, though rounding leaves its determinant off zero. A fixed limit on the determinant
    // is thus a poor test; the decision has to consider the size of the elements.
    const Case cases[] = {
        {"zero scale on one axis", Matrix4x4::TRS({1, 2, 3}, Quaternion::identity, {1, 0, 1}), false},
        {"zero scale", Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 45, 0), Vector3::zero), false},
        {"the zero matrix", Matrix4x4(), false},
        {"a turned chain under a flattened parent", flatParent * child * grandchild, false},
        {"a tiny uniform scale",
         Matrix4x4::TRS({1000, 500, 0}, Quaternion::Euler(0, 0, 30), {1e-4f, 1e-4f, 1e-4f}), true},
        {"a squashed but solid scale", Matrix4x4::TRS({}, Quaternion::Euler(0, 0, 45), {1, 0.01f, 1}), true},
        {"a projection", Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Matrix4x4> inv = c.m.inverse();
        // Ends the test on a mismatch, so the dereference below happens only for rows that should
        // have an inverse.
        ASSERT_EQ(inv.has_value(), c.invertible);
        if (inv) {
            EXPECT_TRUE(NearMatrix(c.m * *inv, Matrix4x4::identity, 1e-3f));
        }
    }
}

// MultiplyPoint divides by w here, which the 3x4 form of the affine tests has no need of. Without
// that division depth would not land in -1 to 1.
TEST(Matrix4x4Test, Projections) {
    // View space looks down -Z: the near plane maps to depth -1, the far plane to +1.
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -1}), Vector3(0, 0, -1)));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -100}), Vector3(0, 0, 1)));
    // Half of 90 degrees has a tangent of 1, so at distance 1 the view reaches 1 upwards and, with
    // an aspect of 2, 2 sideways.
    EXPECT_TRUE(Near(p.MultiplyPoint({2, 1, -1}), Vector3(1, 1, -1))); // corner of the near plane
    const Matrix4x4 o = Matrix4x4::Ortho(0, 800, 0, 600, -1, 1);
    // The left and bottom edges map to -1, and a z of 0 is midway between -1 and 1, so depth is 0.
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, 0}), Vector3(-1, -1, 0)));
    EXPECT_TRUE(Near(o.MultiplyPoint({800, 600, 0}), Vector3(1, 1, 0)));
}
