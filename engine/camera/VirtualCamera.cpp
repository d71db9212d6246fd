/*
 * Moves a virtual camera onto its targets and packs its pose and lens into a CameraState that can
 * be blended with another. OnEnable enters the camera in the world's camera module and OnDisable
 * takes it out. UpdatePlacement writes its result to the transform, and State reads the pose back
 * from there.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraModule.h"
#include "engine/camera/FramingBody.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace Engine {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    CameraState s;
    s.position = Vector3::Lerp(a.position, b.position, t);
    s.rotation = Quaternion::Slerp(a.rotation, b.rotation, t);
    s.lens.orthographicSize = Mathf::Lerp(a.lens.orthographicSize, b.lens.orthographicSize, t);
    s.lens.fieldOfView = Mathf::Lerp(a.lens.fieldOfView, b.lens.fieldOfView, t);
    s.lens.nearClipPlane = Mathf::Lerp(a.lens.nearClipPlane, b.lens.nearClipPlane, t);
    s.lens.farClipPlane = Mathf::Lerp(a.lens.farClipPlane, b.lens.farClipPlane, t);
    return s;
}

FramingBody* VirtualCamera::body() const {
    return GetComponentInChildren<FramingBody>(true);
}

CameraState VirtualCamera::State() const {
    CameraState s;
    s.position = transform().position();
    s.rotation = transform().rotation();
    s.lens = lens;
    return s;
}

void VirtualCamera::UpdatePlacement() {
    Transform& self = transform();
    // Follow comes before look-at, because the aim direction is measured from the position set
    // here. The framing itself still uses the rotation the camera had when the call began.
    if (Transform* target = follow.Get()) {
        FramingBody* framing = body();
        if (framing && framing->enabled())
            self.SetPosition(framing->CameraPosition(target->position(), self.rotation()));
    }
    if (Transform* aim = lookAt.Get()) {
        const Vector3 direction = aim->position() - self.position();
        // Standing on the target leaves the rotation as it was rather than snapping to identity.
        if (direction.sqrMagnitude() > 1e-8f) self.SetRotation(Quaternion::LookRotation(direction));
    }
}

void VirtualCamera::OnEnable() {
    CameraModule::Of(gameObject().world()).Add(*this);
}

void VirtualCamera::OnDisable() {
    // The module may be absent, in which case there is nothing to leave.
    if (auto* module = gameObject().world().FindModule<CameraModule>()) module->Remove(*this);
}

} // namespace Engine
