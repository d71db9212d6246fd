/*
 * Scrolls content by working in the viewport's local space, where the visible rectangle, the
 * content's box and the pointer can be compared directly. A drag records the pointer and content
 * positions at its start, and each later event works out the whole move from them. The move is
 * corrected so no gap opens, then turned into a world-space shift of the content. Reading and
 * setting the normalized position use the same bounds.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <optional>

namespace Engine {

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return dynamic_cast<RectTransform*>(&transform());
}

bool ScrollRect::ComputeBounds(Bounds& view, Bounds& content) const {
    RectTransform* vp = viewport();
    RectTransform* c = content_.Get();
    if (!vp || !c) return false;
    Rect r = vp->rect();
    view = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
    // A flattened viewport shows nothing: there is nothing to scroll.
    std::optional<Matrix4x4> toView = vp->worldToLocalMatrix();
    if (!toView) return false;
    bool first = true;
    // The box around all four transformed corners also covers content that is rotated or scaled
    // relative to the viewport.
    for (const Vector3& corner : c->GetWorldCorners()) {
        Vector3 p = toView->MultiplyPoint3x4(corner);
        Vector2 q(p.x, p.y);
        content.min = first ? q : Vector2::Min(content.min, q);
        content.max = first ? q : Vector2::Max(content.max, q);
        first = false;
    }
    Vector2 pivot = c->pivot();
    // Growing short content to the view's size leaves it no room to scroll. With a view 100 wide,
    // content 60 wide and pivot 0.25, the excess is 40: min drops by 10 and max rises by 30.
    for (int i = 0; i < 2; ++i) {
        float excess = view.size()[i] - content.size()[i];
        if (excess > 0.f) {
            content.min[i] -= excess * pivot[i];
            content.max[i] += excess * (1.f - pivot[i]);
        }
    }
    return true;
}

Vector2 ScrollRect::ClampOffset(const Bounds& view, const Bounds& content) const {
    Vector2 offset;
    const bool enabled[2] = {horizontal_, vertical_};
    for (int i = 0; i < 2; ++i) {
        if (!enabled[i]) continue;
        // ComputeBounds made the content at least as large as the view, so closing the gap at one
        // edge does not open one at the other. A view from 0 to 100 over content from 10 to 210
        // gives -10.
        if (content.min[i] > view.min[i]) {
            offset[i] = view.min[i] - content.min[i];
        } else if (content.max[i] < view.max[i]) {
            offset[i] = view.max[i] - content.max[i];
        }
    }
    return offset;
}

void ScrollRect::MoveContent(Vector2 viewDelta) {
    RectTransform* vp = viewport();
    RectTransform* c = content_.Get();
    if (!vp || !c || (viewDelta.x == 0.f && viewDelta.y == 0.f)) return;
    c->SetPosition(c->position() + vp->TransformVector(Vector3(viewDelta.x, viewDelta.y, 0.f)));
}

bool ScrollRect::PointerInViewSpace(Vector2 screenPoint, Vector2& local) const {
    RectTransform* vp = viewport();
    if (!vp) return false;
    std::optional<Vector2> p = vp->ScreenPointToLocalPoint(screenPoint);
    if (!p) return false;
    local = *p;
    return true;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
    if (!PointerInViewSpace(eventData.position, pointerStart_)) return;
    Vector3 p = viewport()->InverseTransformPoint(content_->position());
    contentStart_ = Vector2(p.x, p.y);
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() ||
        !content_)
        return;
    Vector2 local;
    if (!PointerInViewSpace(eventData.position, local)) return;
    Vector3 p = viewport()->InverseTransformPoint(content_->position());
    // Measured from the start of the drag, not the last event, so clamped moves do not add up to
    // drift. Content that started at 5 and is now at 15, with the pointer 30 past its start, moves
    // 5 + 30 - 15 = 20.
    Vector2 move = contentStart_ + (local - pointerStart_) - Vector2(p.x, p.y);
    if (!horizontal_) move.x = 0.f;
    if (!vertical_) move.y = 0.f;
    Bounds view, content;
    if (!ComputeBounds(view, content)) return;
    // The bounds are shifted first so that the clamp measures the gap left after the move.
    content.min += move;
    content.max += move;
    MoveContent(move + ClampOffset(view, content));
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    // A drag cut short here does not resume on enabling; OnDrag ignores events until a new
    // OnBeginDrag.
    dragging_ = false;
}

float ScrollRect::NormalizedPosition(int axis) const {
    Bounds view, content;
    if (!ComputeBounds(view, content)) return 0.f;
    float hidden = content.size()[axis] - view.size()[axis];
    // With almost nothing hidden the division would blow up, so the result snaps to one end.
    if (hidden <= 1e-4f) return view.min[axis] > content.min[axis] ? 1.f : 0.f;
    return (view.min[axis] - content.min[axis]) / hidden;
}

Vector2 ScrollRect::normalizedPosition() const {
    return {NormalizedPosition(0), NormalizedPosition(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    // Each call measures the bounds anew, so the second axis sees the content where the first left
    // it.
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    Bounds view, content;
    if (!ComputeBounds(view, content)) return;
    float hidden = content.size()[axis] - view.size()[axis];
    if (hidden <= 1e-4f) return;
    Vector2 delta;
    // Inverse of NormalizedPosition: with view min 0, content min -50 and 100 hidden, a value of
    // 0.25 wants content min at -25, a move of +25.
    delta[axis] = view.min[axis] - Mathf::Clamp01(value) * hidden - content.min[axis];
    MoveContent(delta);
}

} // namespace Engine
