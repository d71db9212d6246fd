/*
 * Clamps and wraps an image's fill values as they are read, and resizes its rectangle to fit its
 * sprite.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSizes.h"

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

int Image::fillOrigin() const {
    const int origins = fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical ? 2 : 4;
    // The second step lifts C++'s negative remainders: -1 with 4 origins gives -1 + 4 = 3.
    return ((fillOrigin_ % origins) + origins) % origins;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || sprite_.empty()) return;
    auto known = [](Vector2 size) { return size.x > 0.f && size.y > 0.f; };
    Vector2 size = sprite_.nativeSize;
    if (!known(size)) size = SpriteSizes::Of(gameObject().world()).SizeOf(sprite_.name);
    if (!known(size)) return;
    // With both anchors at one point the parent's size adds nothing, so sizeDelta is the size
    // itself.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(size);
}

} // namespace Engine
