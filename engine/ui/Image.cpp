#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine {

namespace {

float SaneFill(float amount) {
    return std::isnan(amount) ? 0.f : Mathf::Clamp01(amount);
}

} // namespace

float Image::fillAmount() const {
    return SaneFill(fillAmount_);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = SaneFill(amount);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || sprite_.empty() || !(sprite_.nativeSize.x > 0.f) || !(sprite_.nativeSize.y > 0.f)) return;
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(sprite_.nativeSize);
}

} // namespace Engine
