#pragma once

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace Engine {

// A view into the world. Left-handed, Y-up: the camera looks along its transform's forward (+Z local)
// with +Y local up; the transform's scale is ignored. The viewport is the whole screen, so the aspect
// and pixel size are the screen's.
//
// Points: viewport x, y run 0..1 from the bottom-left corner; screen x, y are pixels from the
// bottom-left corner; z is the depth in world units along the camera's forward (negative behind it).
class Camera : public Component {
public:
    bool orthographic = false;
    float orthographicSize = 5.f; // half the view height in world units (orthographic)
    float fieldOfView = 60.f;     // vertical, degrees (perspective)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;

    // The first enabled camera on an active object tagged "MainCamera", in the order the cameras were
    // enabled; null when there is none.
    static Camera* main();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // The ray from the near plane through a screen point (z is ignored); perspective rays start at
    // the camera's near plane and spread from its position, orthographic ones run along forward.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half extents of the view at depth 1 (perspective) or in world units (orthographic).
    float HalfHeight() const;
};

} // namespace Engine
