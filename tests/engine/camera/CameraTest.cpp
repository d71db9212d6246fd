/*
 * Checks the conversions between world, screen and viewport coordinates, and which camera counts
 * as the main one. Conversions are first compared with points worked out by hand, then sent there
 * and back from several poses in both projections, with rays tested on the same points. The
 * expected pixel values rest on the resolution set by the fixture, 1080 by 1920, whose centre is
 * (540, 960).
 */
#include "engine/camera/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Screen.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Projects p onto the ray's line and measures the distance that remains, which is right only for a
// direction of unit length. A point behind the origin is measured against the line as well, so the
// caller checks separately that the point lies ahead.
float DistanceToRay(const Ray& ray, const Vector3& p) {
    const Vector3 along = ray.direction * Vector3::Dot(p - ray.origin, ray.direction);
    return Vector3::Distance(ray.origin + along, p);
}

class CameraTest : public ::testing::Test {
protected:
    CameraTest() { Screen::SetResolution(1080, 1920); }

    // Sets both the orthographic size and the field of view whatever the projection. The tests
    // count on these numbers: the view's top edge is 6 units above the centre in one projection
    // and 25 degrees, half of 50, in the other.
    Camera& MakeCamera(const Vector3& position, const Vector3& euler, bool orthographic,
                       const char* tag = "MainCamera") {
        GameObject& go = tw.Create("camera");
        go.SetTag(tag);
        go.transform().SetPositionAndRotation(position, Quaternion::Euler(euler));
        Camera& camera = go.AddComponent<Camera>();
        camera.orthographic = orthographic;
        camera.orthographicSize = 6.f;
        camera.fieldOfView = 50.f;
        return camera;
    }

    Testkit::TestWorld tw;
};

TEST_F(CameraTest, KnownProjectionsFollowTheLeftHandedYUpView) {
    // Perspective camera at the origin looking along +Z: a point straight ahead is the screen centre,
    // one on the top edge of the frustum the top pixel row, one to the right goes right.
    Camera& persp = MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    // Half the frustum's height at distance 10: 10 * tan(25 degrees), about 4.66. The field of
    // view is thus the full vertical angle.
    const float top = 10.f * Mathf::Tan(25.f * Mathf::Deg2Rad);
    ExpectNear(persp.WorldToScreenPoint({0, 0, 10}), {540, 960, 10}, 1e-3f);
    ExpectNear(persp.WorldToScreenPoint({0, top, 10}), {540, 1920, 10}, 1e-2f);
    EXPECT_GT(persp.WorldToScreenPoint({1, 0, 10}).x, 540.f);
    EXPECT_FLOAT_EQ(persp.aspect(), 1080.f / 1920.f);
    EXPECT_EQ(persp.pixelWidth(), 1080);
    EXPECT_EQ(persp.pixelHeight(), 1920);

    // Orthographic camera looking straight down (pitch 90): world +X is screen right, world +Z screen up,
    // depth is the height above the point, and the size is half the view height whatever the depth.
    Camera& ortho = MakeCamera({0, 20, 0}, {90, 0, 0}, true);
    ExpectNear(ortho.WorldToScreenPoint({0, 0, 0}), {540, 960, 20}, 1e-3f);
    // The camera is at height 20 and the point at 5, so the depth is 15; z = 6 equals the
    // orthographic size, which puts the point on the top row.
    ExpectNear(ortho.WorldToScreenPoint({0, 5, 6}), {540, 1920, 15}, 1e-2f);
    // Half the view's width is 6 * 0.5625 = 3.375, so this point lands on the right edge.
    ExpectNear(ortho.WorldToScreenPoint({6 * 1080.f / 1920.f, 0, 0}), {1080, 960, 20}, 1e-2f);
    // The opposite corner, bottom left, which is (0, 0) in viewport coordinates.
    ExpectNear(ortho.WorldToViewportPoint({-6 * 1080.f / 1920.f, 0, -6}), {0, 0, 20}, 1e-5f);
}

TEST_F(CameraTest, WorldScreenRoundTripsAndRaysHitThePointBack) {
    struct Pose {
        Vector3 position;
        Vector3 euler;
    };
    const std::vector<Pose> poses = {
        {{0, 0, 0}, {0, 0, 0}},       // looking along +Z
        {{0, 14, -16}, {45, 0, 0}},   // the bank's isometric-ish view
        {{3, 10, 5}, {30, 135, 0}},   // yawed past 90
        {{-2, 1, 4}, {-20, 270, 15}}, // looking up, rolled
    };
    const std::vector<Vector3> offsets = {{0, 0, 8}, {2.5f, -1, 12}, {-3, 2, 5}, {0.5f, 3.5f, 30}};
    for (bool orthographic : {false, true}) {
        for (const Pose& pose : poses) {
            Camera& camera = MakeCamera(pose.position, pose.euler, orthographic);
            for (const Vector3& offset : offsets) {
                SCOPED_TRACE(testing::Message()
                             << (orthographic ? "ortho" : "persp") << " pose (" << pose.euler.x << ", "
                             << pose.euler.y << ") offset z " << offset.z);
                // The offset is in the camera's axes, so every point lies in front of it.
                const Vector3 world = camera.transform().TransformPoint(offset);
                const Vector3 screen = camera.WorldToScreenPoint(world);
                // Screen z is the distance along the camera's forward axis, measured from the
                // camera and not from the near plane.
                EXPECT_NEAR(screen.z, offset.z, 1e-3f);
                ExpectNear(camera.ScreenToWorldPoint(screen), world, 2e-3f);
                ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world, 2e-3f);

                const Ray ray = camera.ScreenPointToRay(screen);
                EXPECT_LT(DistanceToRay(ray, world), 2e-3f);
                // Rules out a ray that passes through the point but faces away from it.
                EXPECT_GT(Vector3::Dot(world - ray.origin, ray.direction), 0.f);
                // In both projections the ray starts on the near plane: its origin lies
                // nearClipPlane ahead of the camera along the forward axis.
                EXPECT_NEAR(
                    Vector3::Dot(ray.origin - camera.transform().position(), camera.transform().forward()),
                    camera.nearClipPlane, 1e-4f);
            }
        }
    }
}

// Three cameras that must not count come first: one without the tag, one on an inactive object and
// one disabled. Enabled ones are then added and taken away again, each change showing which is
// next in line.
TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera({}, {}, false, "Untagged");
    Camera& inactive = MakeCamera({}, {}, false);
    inactive.gameObject().SetActive(false);
    Camera& disabled = MakeCamera({}, {}, false);
    disabled.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);

    Camera& first = MakeCamera({}, {}, false);
    Camera& second = MakeCamera({}, {}, false);
    EXPECT_EQ(Camera::main(), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    // This camera was made before the second one but is enabled again only now, so it queues
    // behind it.
    inactive.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &second) << "enable order decides, not creation order";
    // The tag counts at the time of the call: changing it drops the camera at once, with no frame
    // in between.
    second.gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::main(), &inactive);
    Destroy(inactive.gameObject());
    // Destroy takes effect by the end of a frame, so the step is needed before the lookup can come
    // back empty.
    tw.StepFrames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
