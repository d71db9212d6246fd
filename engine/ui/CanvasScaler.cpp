/*
 * Works out a canvas scale from the screen size or a fixed factor. Accepted setter calls, enabling
 * and disabling go through Apply, which asks the canvas to lay itself out; the canvas then calls
 * back into ComputeScaleFactor, so no result is cached here.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    scaleMode_ = mode;
    Apply();
}

void CanvasScaler::SetScaleFactor(float factor) {
    // Refuses NaN as well as zero and negative factors.
    if (!(factor > 0.f)) return;
    scaleFactor_ = factor;
    Apply();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    // A zero reference side would divide by zero; such a resolution is refused.
    if (!(resolution.x > 0.f) || !(resolution.y > 0.f)) return;
    referenceResolution_ = resolution;
    Apply();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    matchMode_ = mode;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = Mathf::Clamp01(match);
    Apply();
}

Vector2 CanvasScaler::referenceResolution() const {
    const Vector2 r = referenceResolution_;
    return r.x > 0.f && r.y > 0.f ? r : kDefaultReference;
}

float CanvasScaler::ComputeScaleFactor() const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor();
    const Vector2 reference = referenceResolution();
    float rw = static_cast<float>(Screen::width()) / reference.x;
    float rh = static_cast<float>(Screen::height()) / reference.y;
    switch (matchMode_) {
    case ScreenMatchMode::Expand:
        return std::min(rw, rh);
    case ScreenMatchMode::Shrink:
        return std::max(rw, rh);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
        // Blending logarithms treats doubling and halving evenly. For 1600x600 against 800x600 the
        // ratios are 2 and 1, the logs 1 and 0, so match 0.5 gives 2^0.5, about 1.41.
        float logW = std::log2(rw);
        float logH = std::log2(rh);
        return std::exp2(logW + (logH - logW) * matchWidthOrHeight());
    }
    }
}

void CanvasScaler::Apply() {
    // Without a canvas on this object there is nothing to update.
    if (Canvas* c = GetComponent<Canvas>()) c->UpdateRootLayout();
}

void CanvasScaler::OnEnable() {
    Apply();
}

void CanvasScaler::OnDisable() {
    Apply();
}

} // namespace Engine
