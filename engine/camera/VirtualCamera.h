#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace Engine {

class FramingBody;
class Transform;

// What a virtual camera hands to the real one. Both lens values travel; the real camera's projection
// decides which one it uses.
struct LensSettings {
    float orthographicSize = 10.f; // half the view height in world units
    float fieldOfView = 60.f;      // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 5000.f;
};

// A camera pose with its lens.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    LensSettings lens;

    // Position and lens linearly, rotation along the shorter arc.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

// A camera description that a CameraBrain can show: a pose (its own transform), a lens and a
// priority. Live while enabled on an active object. With a follow target and a FramingBody (on this
// object or among its children) it moves itself each frame to frame the target; with a look-at
// target it turns toward it.
class VirtualCamera : public Component {
public:
    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    LensSettings lens;

    // The framing body on this object or among its children (inactive ones too), if any.
    FramingBody* body() const;
    // The pose and lens the camera shows now.
    CameraState State() const;
    bool isLive() const { return isActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;

    // Engine internals: the activation order of live cameras (later is higher); 0 while not live.
    uint64_t activation_ = 0;
    // Moves the camera onto its follow and look-at targets; run by the camera module each frame.
    void UpdatePlacement();
};

} // namespace Engine
