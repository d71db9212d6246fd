#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>
#include <string>

using namespace Engine;

namespace {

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
    for (int axis = 0; axis < 3; ++axis) {
        Vector4 col = m.GetColumn(axis);
        float length = std::sqrt(col.x * col.x + col.y * col.y + col.z * col.z);
        EXPECT_NEAR(length, child.transform().lossyScale()[axis], 1e-4f) << axis;
    }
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
        GameObject& child = Make("child", {0.5f, 1, 0}, {0, 0, c.fromParent ? 90.f : 120.f}, {1, 3, 1});
        if (c.fromParent) child.transform().SetParent(&from.transform(), false);
        GameObject& grandchild = Make("grandchild", {1, 1, 1}, {0, 0, 90}, {1, 1, 2});
        grandchild.transform().SetParent(&child.transform(), false);

        Matrix4x4 before = child.transform().localToWorldMatrix();
        Matrix4x4 grandBefore = grandchild.transform().localToWorldMatrix();
        child.transform().SetParent(c.toParent ? &to.transform() : nullptr, true);
        ExpectSameMatrix(child.transform().localToWorldMatrix(), before);
        ExpectSameMatrix(grandchild.transform().localToWorldMatrix(), grandBefore);

        Destroy(from);
        Destroy(to);
        Destroy(child);
        tw.StepFrames(1);
    }
}

} // namespace
