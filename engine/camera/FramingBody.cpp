/*
 * Places the camera by stepping back from the offset target along its own forward.
 */
#include "engine/camera/FramingBody.h"

namespace Engine {

Vector3 FramingBody::CameraPosition(const Vector3& targetPosition, const Quaternion& rotation) const {
    return targetPosition + trackedObjectOffset - (rotation * Vector3::forward) * cameraDistance;
}

} // namespace Engine
