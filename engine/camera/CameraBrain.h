#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

// Sits on the main camera and drives it (its transform, and the lens of a Camera on the same object)
// from the live virtual camera of highest priority; among equal priorities the one activated last
// wins. When that camera changes, the brain blends from what it showed to the new one over
// `defaultBlend` seconds of scaled time with an ease in-out; 0 cuts. The first camera it ever shows is
// a cut. With no live virtual camera the camera stays where it is. Runs after LateUpdate.
class CameraBrain : public Component {
public:
    float defaultBlend = 2.f;

    // The virtual camera shown (the blend's destination while blending); null when there is none.
    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const { return blending_; }

    void OnEnable() override;
    void OnDisable() override;

    // Engine internals: one step of the brain, run by the camera module.
    void Drive(VirtualCamera* best, float deltaTime);

private:
    void Apply(const CameraState& state);

    Ref<VirtualCamera> active_;
    Ref<VirtualCamera> from_; // the blend's source while it is live
    CameraState fromState_;   // its last state, or the frozen pose the blend started from
    CameraState last_;        // what the brain last applied
    bool hasOutput_ = false;
    bool blending_ = false;
    float blendElapsed_ = 0.f;
    float blendDuration_ = 0.f;
};

} // namespace Engine
