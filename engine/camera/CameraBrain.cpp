#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraModule.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace Engine {

namespace {
float EaseInOut(float t) {
    t = Mathf::Clamp01(t);
    return t * t * (3.f - 2.f * t);
}
} // namespace

void CameraBrain::OnEnable() {
    CameraModule::Of(gameObject().world()).Add(*this);
}

void CameraBrain::OnDisable() {
    if (auto* module = gameObject().world().FindModule<CameraModule>()) module->Remove(*this);
}

void CameraBrain::Drive(VirtualCamera* best, float deltaTime) {
    VirtualCamera* current = active_.Get();
    if (!best) {
        // Nothing to show: the camera keeps its pose, and the next live camera blends in from it.
        active_.Reset();
        from_.Reset();
        blending_ = false;
        return;
    }
    if (best != current) {
        const bool blend = hasOutput_ && Mathf::IsFinite(defaultBlend) && defaultBlend > 0.f;
        if (blend) {
            // Mid-blend, or after the shown camera vanished, the blend starts from what was on screen.
            if (blending_ || !current) {
                from_.Reset();
                fromState_ = last_;
            } else {
                from_ = Ref<VirtualCamera>(current);
                fromState_ = current->State();
            }
            blendElapsed_ = 0.f;
            blendDuration_ = defaultBlend;
        } else {
            from_.Reset();
        }
        blending_ = blend;
        active_ = Ref<VirtualCamera>(best);
    } else if (blending_) {
        blendElapsed_ += deltaTime;
    }
    if (blending_) {
        // The source keeps moving while it is live; once it is not, its last pose holds.
        if (VirtualCamera* source = from_.Get(); source && source->isLive()) fromState_ = source->State();
        if (blendElapsed_ >= blendDuration_) blending_ = false;
    }
    const CameraState target = best->State();
    Apply(blending_ ? CameraState::Lerp(fromState_, target, EaseInOut(blendElapsed_ / blendDuration_))
                    : target);
}

void CameraBrain::Apply(const CameraState& state) {
    transform().SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->orthographicSize = state.lens.orthographicSize;
        camera->fieldOfView = state.lens.fieldOfView;
        camera->nearClipPlane = state.lens.nearClipPlane;
        camera->farClipPlane = state.lens.farClipPlane;
    }
    last_ = state;
    hasOutput_ = true;
}

} // namespace Engine
