/*
 * Turns pointer positions into a constrained value and shows that value through the anchors of the
 * fill and handle. Pointer input becomes a fraction of the drag area, then a value in the range,
 * and ends in Store, as do value, limit and rounding changes. Store constrains, places the visuals
 * and raises the event, in that order.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <optional>

namespace Engine {

void Slider::SetMinValue(float value) {
    if (std::isnan(value)) return;
    // Read before the limit changes, because value() constrains by the current limits. Lowering
    // max from 1 to 0.5 at value 0.8 compares 0.8 with 0.5 and raises the event.
    float before = this->value();
    min_ = value;
    Store(before, before, true);
}

void Slider::SetMaxValue(float value) {
    if (std::isnan(value)) return;
    float before = this->value();
    max_ = value;
    Store(before, before, true);
}

void Slider::SetWholeNumbers(bool value) {
    float before = this->value();
    wholeNumbers_ = value;
    Store(before, before, true);
}

float Slider::Constrain(float value) const {
    // The limits may be given in either order; sorting them keeps the clamp valid.
    float lo = std::fmin(min_, max_), hi = std::fmax(min_, max_);
    float v = Mathf::Clamp(value, lo, hi);
    return wholeNumbers_ ? Mathf::Round(v) : v;
}

void Slider::Set(float value, bool notify) {
    // NaN would poison every later comparison; it is ignored.
    if (std::isnan(value)) return;
    Store(value, this->value(), notify);
}

void Slider::Store(float value, float before, bool notify) {
    float v = Constrain(value);
    value_ = v;
    UpdateVisuals();
    // Invoked last, so listeners find the value and visuals already updated.
    if (notify && v != before) onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const {
    if (min_ == max_) return 0.f;
    return Mathf::InverseLerp(min_, max_, value());
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(Mathf::LerpUnclamped(min_, max_, Mathf::Clamp01(fraction)));
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_.Reset(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_.Reset(rect);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::OnEnable() {
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect_.Get()) {
        Vector2 lo = Vector2::zero, hi = Vector2::one;
        // A reversed fill grows from the far edge: at t = 0.3 it spans 0.7 to 1 of its parent.
        if (Reversed()) {
            lo[axis] = 1.f - t;
        } else {
            hi[axis] = t;
        }
        if (fill->anchorMin() != lo) fill->SetAnchorMin(lo);
        if (fill->anchorMax() != hi) fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 lo = Vector2::zero, hi = Vector2::one;
        // Equal anchors pin the handle to one point along the axis, while across it the anchors
        // span the whole parent.
        lo[axis] = hi[axis] = Reversed() ? 1.f - t : t;
        if (handle->anchorMin() != lo) handle->SetAnchorMin(lo);
        if (handle->anchorMax() != hi) handle->SetAnchorMax(hi);
    }
}

RectTransform* Slider::DragArea() const {
    if (RectTransform* fill = fillRect_.Get())
        if (auto* area = dynamic_cast<RectTransform*>(fill->parent())) return area;
    return rectTransform();
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return eventData.button == PointerEventData::InputButton::Left && isActiveAndEnabled() &&
           IsInteractable();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!MayDrag(eventData)) return;
    // The value follows from the first pixel of movement, not after the drag threshold.
    eventData.useDragThreshold = false;
    // Clears the offset of an earlier grab; a press off the handle then maps the pointer itself to
    // the value.
    grabOffset_ = Vector2::zero;
    RectTransform* area = DragArea();
    RectTransform* handle = handleRect_.Get();
    if (area && handle && handle->ContainsScreenPoint(eventData.position)) {
        std::optional<Vector2> pointer = area->ScreenPointToLocalPoint(eventData.position);
        Rect h = handle->rect();
        Vector3 centre =
            area->InverseTransformPoint(handle->TransformPoint(Vector3(h.center().x, h.center().y, 0.f)));
        // With the handle's centre at 40 and the press at 43, the offset is 3; DragTo subtracts
        // it, so the value stays put until the pointer moves.
        if (pointer) grabOffset_ = *pointer - Vector2(centre.x, centre.y);
        return;
    }
    DragTo(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (MayDrag(eventData)) DragTo(eventData.position);
}

void Slider::DragTo(Vector2 screenPoint) {
    RectTransform* area = DragArea();
    if (!area) return;
    std::optional<Vector2> local = area->ScreenPointToLocalPoint(screenPoint);
    if (!local) return;
    const int axis = Axis();
    const Rect r = area->rect();
    const float size = axis == 0 ? r.width : r.height;
    // Written as a negation so that a NaN size is rejected along with zero and negative ones.
    if (!(size > 0.f)) return;
    const float start = axis == 0 ? r.x : r.y;
    // In an area starting at -100 and 200 wide, a pointer at -40 with no offset gives 60 / 200 =
    // 0.3, or 0.7 when reversed.
    float t = Mathf::Clamp01(((*local)[axis] - grabOffset_[axis] - start) / size);
    SetNormalizedValue(Reversed() ? 1.f - t : t);
}

} // namespace Engine
