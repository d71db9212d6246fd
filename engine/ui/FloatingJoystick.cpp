/*
 * Pointer events become a stick offset. A press claims one pointer id, places and shows the
 * background, then runs the drag code at once. Each accepted drag rewrites input_, which the axis
 * getters read and snap on demand; release goes through Reset, which frees the stick for another
 * finger.
 */
#include "engine/ui/FloatingJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <optional>

namespace Engine {

RectTransform* FloatingJoystick::background() const {
    if (RectTransform* bg = background_.Get()) return bg;
    Transform* first = transform().GetChild(0);
    return first ? dynamic_cast<RectTransform*>(first) : nullptr;
}

RectTransform* FloatingJoystick::handle() const {
    if (RectTransform* h = handle_.Get()) return h;
    RectTransform* bg = background();
    Transform* first = bg ? bg->GetChild(0) : nullptr;
    return first ? dynamic_cast<RectTransform*>(first) : nullptr;
}

float FloatingJoystick::Snap(float value, bool horizontalAxis) const {
    if (value == 0.f) return 0.f;
    if (axisOptions_ == AxisOptions::Both) {
        // The angle from straight up runs from 0 to 180, so left and right share one test. Input
        // (0.3, 0.9) lies about 18 degrees off: x snaps to 0, y to 1. At 45 degrees both axes snap
        // to 1.
        float angle = Vector2::Angle(input_, Vector2::up);
        if (horizontalAxis && (angle < 22.5f || angle > 157.5f)) return 0.f;
        if (!horizontalAxis && angle > 67.5f && angle < 112.5f) return 0.f;
    }
    return value > 0.f ? 1.f : -1.f;
}

float FloatingJoystick::Horizontal() const {
    return snapX_ ? Snap(input_.x, true) : input_.x;
}

float FloatingJoystick::Vertical() const {
    return snapY_ ? Snap(input_.y, false) : input_.y;
}

void FloatingJoystick::Reset() {
    input_ = Vector2::zero;
    held_ = false;
    if (RectTransform* h = handle()) h->SetAnchoredPosition(Vector2::zero);
    if (RectTransform* bg = background()) bg->gameObject().SetActive(false);
}

void FloatingJoystick::Start() {
    Reset();
}

void FloatingJoystick::OnDisable() {
    // No object changes here: this may run while the tree is being torn down.
    input_ = Vector2::zero;
    // With the hold dropped, further drags of the same finger are ignored until it presses again.
    held_ = false;
}

void FloatingJoystick::OnPointerDown(PointerEventData& eventData) {
    if (held_ && eventData.pointerId != pointerId_) return;
    held_ = true;
    pointerId_ = eventData.pointerId;
    // The stick follows the finger from the first pixel.
    eventData.useDragThreshold = false;
    if (RectTransform* bg = background()) {
        std::optional<Vector2> local;
        if (auto* area = dynamic_cast<RectTransform*>(bg->parent()))
            local = area->ScreenPointToLocalPoint(eventData.position);
        if (local) {
            bg->SetLocalPosition({local->x, local->y, bg->localPosition().z});
        } else {
            // Without a RectTransform parent, or when the point cannot be converted, the screen
            // position is used as a world position.
            bg->SetPosition({eventData.position.x, eventData.position.y, bg->position().z});
        }
        bg->gameObject().SetActive(true);
    }
    // Runs after the move because the offset is measured from the background's new place.
    OnDrag(eventData);
}

void FloatingJoystick::OnDrag(PointerEventData& eventData) {
    if (!held_ || eventData.pointerId != pointerId_) return;
    RectTransform* bg = background();
    if (!bg) return;
    std::optional<Vector2> local = bg->ScreenPointToLocalPoint(eventData.position);
    if (!local) return;
    Rect r = bg->rect();
    Vector2 radius = r.size() / 2.f;
    Vector2 offset = *local - r.center();
    // A side without size reads 0 instead of dividing by zero. On a 200-wide background an offset
    // of 150 gives 1.5, cut to 1 below.
    Vector2 in(radius.x > 0.f ? offset.x / radius.x : 0.f, radius.y > 0.f ? offset.y / radius.y : 0.f);
    if (axisOptions_ == AxisOptions::Horizontal) in.y = 0.f;
    if (axisOptions_ == AxisOptions::Vertical) in.x = 0.f;
    float length = in.magnitude();
    // Measured after the disabled axis is cleared. Lengths past the dead zone are not rescaled:
    // with 0.2, a length of 0.25 stays 0.25.
    if (length <= deadZone()) {
        in = Vector2::zero;
    } else if (length > 1.f) {
        in = in / length;
    }
    input_ = in;
    if (RectTransform* h = handle())
        h->SetAnchoredPosition({in.x * radius.x * handleRange(), in.y * radius.y * handleRange()});
}

void FloatingJoystick::OnPointerUp(PointerEventData& eventData) {
    if (!held_ || eventData.pointerId != pointerId_) return;
    Reset();
}

} // namespace Engine
