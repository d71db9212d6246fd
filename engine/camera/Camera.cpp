/*
 * Converts points between world, viewport and screen space and builds rays from them. World to
 * viewport goes through camera-local coordinates and divides by the half extents of the view; the
 * way back multiplies by them. The screen versions only add a scaling by pixel size. Enabling and
 * disabling a camera keeps it listed in the camera module, which main searches by tag.
 */
#include "engine/camera/Camera.h"

#include "engine/camera/CameraModule.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Screen.h"

namespace Engine {

namespace {
// Keeps a divisor away from zero with its sign, so degenerate lenses and points on the camera plane
// give huge but finite coordinates instead of infinities.
float Away(float v) {
    constexpr float kTiny = 1e-6f;
    if (v >= 0.f && v < kTiny) return kTiny;
    if (v < 0.f && v > -kTiny) return -kTiny;
    return v;
}
} // namespace

Camera* Camera::main() {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    auto* module = world->FindModule<CameraModule>();
    if (!module) return nullptr;
    return module->FindCamera([](const Camera& camera) { return camera.CompareTag("MainCamera"); });
}

void Camera::OnEnable() {
    CameraModule::Of(gameObject().world()).Add(*this);
}

void Camera::OnDisable() {
    // With no module there is no list to leave, so its absence is accepted.
    if (auto* module = gameObject().world().FindModule<CameraModule>()) module->Remove(*this);
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

float Camera::aspect() const {
    const int w = pixelWidth();
    const int h = pixelHeight();
    // A screen without a size counts as square, which avoids a division by zero.
    return (w > 0 && h > 0) ? static_cast<float>(w) / static_cast<float>(h) : 1.f;
}

float Camera::HalfHeight() const {
    // At 60 degrees this is tan(30°), about 0.577 units per unit of depth.
    return orthographic ? orthographicSize : Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = transform();
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    const float halfH = Away(HalfHeight());
    const float halfW = Away(halfH * aspect());
    // Perspective divides by the depth; a point behind the camera comes out mirrored, as engines do.
    const float depth = orthographic ? 1.f : Away(local.z);
    // At 60 degrees and depth 5 the half height is about 2.887, so a local y of 2.887 gives 1, the
    // top edge. The returned z is the unadjusted depth, which ViewportToWorldPoint needs to
    // reverse the conversion.
    return {0.5f + 0.5f * local.x / (halfW * depth), 0.5f + 0.5f * local.y / (halfH * depth), local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform& t = transform();
    const float halfH = HalfHeight();
    const float scale = orthographic ? 1.f : viewport.z;
    // Maps 0..1 to -1..1, so 0.5 is the centre of the view. In perspective a z of 0 collapses
    // every point onto the camera's position.
    const Vector3 local((viewport.x * 2.f - 1.f) * halfH * aspect() * scale,
                        (viewport.y * 2.f - 1.f) * halfH * scale, viewport.z);
    return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const float w = static_cast<float>(pixelWidth());
    const float h = static_cast<float>(pixelHeight());
    return ViewportToWorldPoint({screen.x / Away(w), screen.y / Away(h), screen.z});
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(origin, transform().forward());
    // The direction is taken from the camera's position, not from origin: with nearClipPlane at 1
    // the two points coincide and their difference would be zero.
    const Vector3 through = ViewportToWorldPoint({viewport.x, viewport.y, 1.f});
    return Ray(origin, through - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const float w = static_cast<float>(pixelWidth());
    const float h = static_cast<float>(pixelHeight());
    return ViewportPointToRay({screen.x / Away(w), screen.y / Away(h), 0.f});
}

} // namespace Engine
