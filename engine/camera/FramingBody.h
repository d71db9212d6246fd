#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

// The body of a virtual camera that frames its follow target: the tracked point (the target's
// position plus `trackedObjectOffset`, in world axes) is kept at the centre of the view, at
// `cameraDistance` in front of the camera along the camera's own forward. The camera's rotation
// is left as it is (set in the scene, or by a look-at target).
class FramingBody : public Component {
public:
    Vector3 trackedObjectOffset;
    float cameraDistance = 10.f;

    // Where a camera turned by `rotation` sits to frame a target at `targetPosition`.
    Vector3 CameraPosition(const Vector3& targetPosition, const Quaternion& rotation) const;
};

} // namespace Engine
