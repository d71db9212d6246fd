#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/math/Ray.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace Engine {

namespace {

// Exact comparison: the layout must notice any change, however small.
bool Same(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

} // namespace

void RectTransform::SetAnchorMin(Vector2 v) {
    if (Same(v, anchorMin_)) return;
    anchorMin_ = v;
    Relayout();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (Same(v, anchorMax_)) return;
    anchorMax_ = v;
    Relayout();
}

void RectTransform::SetPivot(Vector2 v) {
    if (Same(v, pivot_)) return;
    pivot_ = v;
    Relayout();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (Same(v, anchoredPosition_)) return;
    anchoredPosition_ = v;
    Relayout();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (Same(v, sizeDelta_)) return;
    sizeDelta_ = v;
    // The position does not move, but stretched children and anything anchored to an edge do.
    Relayout();
}

Rect RectTransform::ParentRect() const {
    // The class is final: its type alone tells, without a cast's walk of the class tree (this runs
    // for every level above each rectangle whose parent moves).
    const Transform* p = parent();
    if (p && typeid(*p) == typeid(RectTransform)) return static_cast<const RectTransform*>(p)->rect();
    return {};
}

Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vector2 amin(pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y);
    Vector2 amax(pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y);
    return {amin.x + (amax.x - amin.x) * pivot_.x, amin.y + (amax.y - amin.y) * pivot_.y};
}

Rect RectTransform::rect() const {
    Rect pr = ParentRect();
    Vector2 size(pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y);
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::Relayout() {
    Vector2 ref = AnchorReference();
    Vector3 lp = localPosition();
    laidOut_ = ref + anchoredPosition_;
    relayouting_ = true;
    // Always written, so the subtree hears about size changes too.
    SetLocalPosition({laidOut_.x, laidOut_.y, lp.z});
    relayouting_ = false;
}

void RectTransform::OnEnable() {
    Relayout();
}

void RectTransform::OnTransformChanged() {
    if (relayouting_) return;
    Vector3 lp = localPosition();
    Vector2 now(lp.x, lp.y);
    if (!Same(now, laidOut_)) {
        // Moved directly: the anchored position follows.
        anchoredPosition_ = now - AnchorReference();
        laidOut_ = now;
        return;
    }
    // Something above changed; the parent rectangle may have, so the anchored position is kept.
    Vector2 want = AnchorReference() + anchoredPosition_;
    if (!Same(want, now)) {
        laidOut_ = want;
        relayouting_ = true;
        SetLocalPosition({want.x, want.y, lp.z});
        relayouting_ = false;
    }
}

void RectTransform::OnParentChanged() {
    Vector3 lp = localPosition();
    Vector2 now(lp.x, lp.y);
    // A re-parenting that kept the world position changed the local one: the anchored position
    // follows. One that kept the local values keeps the layout values too (the next change re-lays).
    if (!Same(now, laidOut_)) {
        anchoredPosition_ = now - AnchorReference();
        laidOut_ = now;
    }
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.f), Vector3(r.xMin(), r.yMax(), 0.f),
            Vector3(r.xMax(), r.yMax(), 0.f), Vector3(r.xMax(), r.yMin(), 0.f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    Matrix4x4 m = localToWorldMatrix();
    for (Vector3& c : corners)
        c = m.MultiplyPoint3x4(c);
    return corners;
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>(true);
}

Rect RectTransform::GetScreenRect() const {
    std::array<Vector3, 4> corners = GetWorldCorners();
    Canvas* c = canvas();
    if (c && c->rootCanvas().renderMode() == RenderMode::WorldSpace) {
        for (Vector3& p : corners) {
            Vector3 screen;
            if (c->rootCanvas().WorldToScreenPoint(p, screen)) p = screen;
        }
    }
    float xmin = corners[0].x, xmax = corners[0].x, ymin = corners[0].y, ymax = corners[0].y;
    for (const Vector3& p : corners) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

std::optional<Vector2> RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint) const {
    Vector3 origin(screenPoint.x, screenPoint.y, 0.f);
    Vector3 direction = Vector3::forward;
    bool twoSided = true;
    Canvas* c = canvas();
    if (c && c->rootCanvas().renderMode() == RenderMode::WorldSpace) {
        Ray ray;
        if (!c->rootCanvas().ScreenPointToRay(screenPoint, ray)) return std::nullopt;
        origin = ray.origin;
        direction = ray.direction;
        twoSided = false;
    }
    // The rectangle's plane is spanned by its world x and y axes. When either has collapsed (the
    // rectangle or one above it is scaled to zero) there is no plane and nothing to hit; the z
    // scale plays no part, a flat rectangle is seen whatever it is.
    const Matrix4x4& m = localToWorldMatrix();
    const Vector3 ax = m.MultiplyVector(Vector3::right);
    const Vector3 ay = m.MultiplyVector(Vector3::up);
    const Vector3 normal = Vector3::Cross(ax, ay);
    const float area = normal.magnitude();
    if (!(area > 0.f) || !std::isfinite(area)) return std::nullopt;
    const Vector3 n = normal / area;
    const float denom = Vector3::Dot(direction, n);
    if (std::fabs(denom) < 1e-6f) return std::nullopt;
    const Vector3 pivot = position();
    const float t = Vector3::Dot(pivot - origin, n) / denom;
    if (!twoSided && t < 0.f) return std::nullopt;
    // Local x and y of the point on the plane: the 2 x 2 system of the axes' dot products.
    const Vector3 d = origin + direction * t - pivot;
    const double xx = Vector3::Dot(ax, ax), xy = Vector3::Dot(ax, ay), yy = Vector3::Dot(ay, ay);
    const double dx = Vector3::Dot(ax, d), dy = Vector3::Dot(ay, d);
    const double det = xx * yy - xy * xy;
    if (!(det > 0.0)) return std::nullopt;
    return Vector2(static_cast<float>((dx * yy - dy * xy) / det),
                   static_cast<float>((dy * xx - dx * xy) / det));
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    std::optional<Vector2> local = ScreenPointToLocalPoint(screenPoint);
    return local && rect().Contains(*local);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    Rect pr = ParentRect();
    float parentSize = i == 0 ? pr.width : pr.height;
    Vector2 sd = sizeDelta_;
    sd[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool farEdge = edge == Edge::Top || edge == Edge::Right;
    float anchor = farEdge ? 1.f : 0.f;
    Vector2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_, ap = anchoredPosition_;
    amin[i] = anchor;
    amax[i] = anchor;
    sd[i] = size;
    ap[i] = farEdge ? -inset - size * (1.f - pivot_[i]) : inset + size * pivot_[i];
    anchorMin_ = amin;
    anchorMax_ = amax;
    sizeDelta_ = sd;
    anchoredPosition_ = ap;
    Relayout();
}

} // namespace Engine
