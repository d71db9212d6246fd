/*
 * Checks that a Transform's world values follow from the local values along its chain of parents,
 * and keep doing so after changes anywhere in that chain. The tests build small trees of objects,
 * read world values, change or reparent something, and read again. Expected results are either
 * worked out by hand or composed afresh from the local values by two recursive helpers. The last
 * test covers parents with zero scale, where no inverse exists and local values have to stay as
 * they are.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "tests/testkit/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace Engine;

namespace {

// Compares element by element within 1e-4, since the two matrices are usually reached by different
// float computations; the message names the element that differs.
void ExpectSameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a(r, c), b(r, c), 1e-4f) << "row " << r << " col " << c;
}

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Parents with rotation and non-uniform scale. The child's rotation relative to its parent is a
// quarter turn, so the child's world matrix is a plain rotation and scale along its own axes.
class TransformHierarchy : public ::testing::Test {
protected:
    Testkit::TestWorld tw;
    // Makes the object as a root with the given local values. Tests that want these kept under a
    // parent call SetParent with false afterwards; with true the local values would be recomputed
    // to hold the world pose.
    GameObject& Make(const char* name, Vector3 pos, Vector3 euler, Vector3 scale) {
        GameObject& go = tw.Create(name);
        go.transform().SetLocalPosition(pos);
        go.transform().SetLocalEulerAngles(euler);
        go.transform().SetLocalScale(scale);
        return go;
    }
};

TEST_F(TransformHierarchy, LossyScaleFollowsTheChildsOwnAxes) {
    GameObject& parent = Make("p", {1, 2, 3}, {0, 0, 30}, {2, 1, 1});
    GameObject& child = Make("c", {1, 0, 0}, {0, 0, 90}, {1, 3, 1});
    child.transform().SetParent(&parent.transform(), false);
    // Local x lies along the parent's y (scale 1), local y along the parent's x (scale 2).
    ExpectNear(child.transform().lossyScale(), {1, 6, 1});
    Matrix4x4 m = child.transform().localToWorldMatrix();
    // The first three columns of the world matrix are the child's axes in world space, so their
    // lengths must equal the lossy scale: 1 × 1 = 1 for x, 3 × 2 = 6 for y and 1 for z.
    for (int axis = 0; axis < 3; ++axis) {
        Vector4 col = m.GetColumn(axis);
        float length = std::sqrt(col.x * col.x + col.y * col.y + col.z * col.z);
        EXPECT_NEAR(length, child.transform().lossyScale()[axis], 1e-4f) << axis;
    }
}

TEST_F(TransformHierarchy, LossyScaleReadOnceFollowsLaterChangesHereAndAbove) {
    GameObject& parent = Make("p", {}, {}, {2, 1, 1});
    GameObject& other = Make("o", {}, {}, {1, 1, 5});
    GameObject& child = Make("c", {}, {}, {1, 3, 1});
    GameObject& grandchild = Make("g", {}, {}, {1, 1, 1});
    child.transform().SetParent(&parent.transform(), false);
    grandchild.transform().SetParent(&child.transform(), false);
    // Nothing is rotated here, so scales multiply per axis: 2·1·1, 1·3·1 and 1·1·1 give {2, 3, 1}.
    // Each later change comes after a read, so a value kept from that read would show up as a
    // wrong factor.
    ExpectNear(grandchild.transform().lossyScale(), {2, 3, 1});
    parent.transform().SetLocalScale({4, 1, 1});
    ExpectNear(grandchild.transform().lossyScale(), {4, 3, 1});
    child.transform().SetParent(&other.transform(), false);
    // Under the other parent the factors are {1, 1, 5} and {1, 3, 1}: the 4 on x is gone and a 5
    // on z has come in.
    ExpectNear(grandchild.transform().lossyScale(), {1, 3, 5});
    child.transform().SetLocalScale({2, 2, 2});
    ExpectNear(child.transform().lossyScale(), {2, 2, 10});
    ExpectNear(grandchild.transform().lossyScale(), {2, 2, 10});
}

TEST_F(TransformHierarchy, ReparentingKeepingTheWorldPoseKeepsTheWholeMatrix) {
    struct Case {
        const char* name;
        bool fromParent;
        bool toParent;
    };
    for (const Case& c : {Case{"root to parent", false, true}, Case{"parent to root", true, false},
                          Case{"parent to parent", true, true}}) {
        SCOPED_TRACE(c.name);
        GameObject& from = Make("from", {1, 2, 3}, {0, 0, 30}, {2, 1, 1});
        GameObject& to = Make("to", {-4, 0, 1}, {0, 0, -60}, {1, 3, 4});
        // Both angles give the child a world rotation of 120 degrees, since 30 + 90 = 120 under
        // the first parent. Relative to the second parent at -60 that is a half turn, so the
        // non-uniform scales cause no shear and a local position, rotation and scale can express
        // the world matrix exactly.
        GameObject& child = Make("child", {0.5f, 1, 0}, {0, 0, c.fromParent ? 90.f : 120.f}, {1, 3, 1});
        if (c.fromParent) child.transform().SetParent(&from.transform(), false);
        GameObject& grandchild = Make("grandchild", {1, 1, 1}, {0, 0, 90}, {1, 1, 2});
        grandchild.transform().SetParent(&child.transform(), false);

        Matrix4x4 before = child.transform().localToWorldMatrix();
        Matrix4x4 grandBefore = grandchild.transform().localToWorldMatrix();
        child.transform().SetParent(c.toParent ? &to.transform() : nullptr, true);
        ExpectSameMatrix(child.transform().localToWorldMatrix(), before);
        // The grandchild's local values are not touched by the move, so its matrix holds only if
        // the child's whole matrix does, scale included.
        ExpectSameMatrix(grandchild.transform().localToWorldMatrix(), grandBefore);

        Destroy(from);
        Destroy(to);
        Destroy(child);
        tw.StepFrames(1);
    }
}

// The world matrix composed from the local values up the chain, with nothing remembered.
Matrix4x4 ComposedWorld(const Transform& t) {
    Matrix4x4 m = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    // The parent's matrix stands on the left, so a point passes through the local values first and
    // then up the chain to the root.
    return t.parent() ? ComposedWorld(*t.parent()) * m : m;
}

// The rotation part alone, multiplied in the same order. It is kept apart from the matrix because
// scale would distort a rotation read back from it.
Quaternion ComposedRotation(const Transform& t) {
    return t.parent() ? ComposedRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

// A chain root > middle > leaf beside another root. Every world value of the leaf is read before
// each change, so a remembered value that the change should have dropped shows.
TEST_F(TransformHierarchy, WorldValuesFollowEveryChangeAbove) {
    struct Case {
        const char* name;
        std::function<void(Transform& root, Transform& middle, Transform& leaf, Transform& other)> change;
    };
    const Case cases[] = {
        {"root moved",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.SetLocalPosition({4, 5, 6});
         }},
        {"root turned",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.SetLocalEulerAngles({10, 70, 0});
         }},
        {"root scaled",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.SetLocalScale({3, 1, 2});
         }},
        {"middle moved in world space",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.SetPosition({-7, 1, 2});
         }},
        {"middle turned about a point",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.RotateAround({1, 0, 0}, Vector3::up, 45);
         }},
        {"middle moved under the other root",
         [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); }},
        {"middle taken to the root keeping its place",
         [](Transform&, Transform& m, Transform&, Transform&) { m.SetParent(nullptr, true); }},
        {"leaf moved under the other root keeping its place",
         [](Transform&, Transform&, Transform& l, Transform& o) { l.SetParent(&o, true); }},
        {"leaf turned in world space", [](Transform&, Transform&, Transform& l,
                                          Transform&) { l.SetRotation(Quaternion::Euler(0, 0, 80)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& root = Make("root", {1, 2, 3}, {0, 30, 0}, {2, 2, 2}).transform();
        Transform& middle = Make("middle", {0, 1, 0}, {0, 0, 45}, {1, 0.5f, 1}).transform();
        Transform& leaf = Make("leaf", {2, 0, 0}, {90, 0, 0}, {1, 1, 3}).transform();
        Transform& other = Make("other", {-3, 0, 0}, {0, -20, 10}, {0.5f, 1, 1}).transform();
        middle.SetParent(&root, false);
        leaf.SetParent(&middle, false);
        // Reads position, rotation and an inverse-transformed point, so that whatever the leaf
        // remembers for them is filled in before the next change.
        const auto readAll = [&] {
            (void)leaf.position();
            (void)leaf.rotation();
            (void)leaf.InverseTransformPoint(Vector3::one);
        };
        readAll();
        c.change(root, middle, leaf, other);
        ExpectSameMatrix(leaf.localToWorldMatrix(), ComposedWorld(leaf));
        ExpectNear(leaf.position(), ComposedWorld(leaf).MultiplyPoint3x4(Vector3::zero));
        // For unit quaternions a dot product near 1 means they are equal. The negated quaternion
        // stands for the same rotation but would give -1, so the sign has to agree too.
        EXPECT_GT(Quaternion::Dot(leaf.rotation(), ComposedRotation(leaf)), 1 - 1e-5f);
        // Going out to world space and back must return the same point, which ties the inverse to
        // the current forward matrix.
        ExpectNear(leaf.InverseTransformPoint(leaf.TransformPoint({1, 2, 3})), {1, 2, 3});
        // A second change after reading again.
        readAll();
        // In some cases the leaf no longer hangs below root by now and must not move.
        // ComposedWorld follows the parents as they are, so it gives the right expectation either
        // way.
        root.SetLocalPosition(root.localPosition() + Vector3(0, 1, 0));
        ExpectNear(leaf.position(), ComposedWorld(leaf).MultiplyPoint3x4(Vector3::zero));
        for (GameObject* go : {&root.gameObject(), &other.gameObject()})
            Destroy(*go);
        tw.StepFrames(1);
    }
}

// A parent scaled to zero on an axis flattens space: no local value of a child maps to a chosen
// world point, so the setters that would have to solve for one leave the local values alone.
TEST_F(TransformHierarchy, AFlattenedParentKeepsTheLocalValuesItCannotSolve) {
    // One parent is flat on all three axes, the other on y alone: a single zero is enough to leave
    // the matrix without an inverse.
    for (Vector3 flat : {Vector3::zero, Vector3(1, 0, 1)}) {
        SCOPED_TRACE(flat.y);
        Transform& parent = Make("parent", {5, 0, 0}, {0, 40, 0}, flat).transform();
        Transform& child = Make("child", {1, 2, 3}, {}, Vector3::one).transform();
        child.SetParent(&parent, false);
        EXPECT_FALSE(parent.worldToLocalMatrix().has_value());
        EXPECT_FALSE(child.TryInverseTransformPoint(Vector3::one).has_value());

        // To reach this world point the parent's matrix would have to be inverted, so the call
        // leaves the local position at {1, 2, 3}. The world-space Translate below meets the same
        // limit.
        child.SetPosition({9, 9, 9});
        ExpectNear(child.localPosition(), {1, 2, 3});
        child.Translate({1, 0, 0}, Space::World);
        ExpectNear(child.localPosition(), {1, 2, 3});

        Transform& loose = Make("loose", {7, 8, 9}, {}, Vector3::one).transform();
        // Asks to keep the world pose, which cannot be solved here. The parent is still set, but
        // {7, 8, 9}, until now a world position, simply stays as the local one.
        loose.SetParent(&parent, true);
        ExpectNear(loose.localPosition(), {7, 8, 9});

        // Once the parent has a scale again, positions solve as before.
        parent.SetLocalScale(Vector3::one);
        child.SetPosition({9, 9, 9});
        ExpectNear(child.position(), {9, 9, 9});
        Destroy(parent.gameObject());
        tw.StepFrames(1);
    }
}

} // namespace
