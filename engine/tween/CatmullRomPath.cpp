/*
 * Turns a list of points into a curve that is sampled by travelled distance. The constructor walks
 * each segment through SegmentPoint and sums the chord lengths into table_; Evaluate looks a
 * distance up in that table and passes the matching segment and parameter back to SegmentPoint.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace Engine {

CatmullRomPath::CatmullRomPath(std::vector<Vector3> points, PathType type, int resolution)
    : points_(std::move(points)), type_(type), resolution_(std::clamp(resolution, 1, 100)) {
    // With fewer than two points table_ stays empty, so length() is 0 and Evaluate answers from
    // the points alone.
    if (points_.size() < 2) return;
    const int segments = static_cast<int>(points_.size()) - 1;
    table_.reserve((points_.size() - 1) * static_cast<size_t>(resolution_) + 1);
    table_.push_back(0.f);
    Vector3 previous = points_.front();
    for (int s = 0; s < segments; ++s)
        for (int j = 1; j <= resolution_; ++j) {
            const Vector3 p = SegmentPoint(s, static_cast<float>(j) / static_cast<float>(resolution_));
            table_.push_back(table_.back() + Vector3::Distance(previous, p));
            previous = p;
        }
}

Vector3 CatmullRomPath::SegmentPoint(int segment, float u) const {
    const auto i = static_cast<size_t>(segment);
    const Vector3& p1 = points_[i];
    const Vector3& p2 = points_[i + 1];
    if (type_ == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, u);
    // The ends are mirrored so the curve leaves the first point and reaches the last one at speed.
    const Vector3 p0 = i > 0 ? points_[i - 1] : p1 + (p1 - p2);
    const Vector3 p3 = i + 2 < points_.size() ? points_[i + 2] : p2 + (p2 - p1);
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.f * p1 + (p2 - p0) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * u3);
}

Vector3 CatmullRomPath::Evaluate(float fraction) const {
    if (points_.empty()) return Vector3::zero;
    // The negated comparison also sends NaN to the first point.
    if (points_.size() == 1 || !(fraction > 0.f)) return points_.front();
    if (fraction >= 1.f || length() <= 0.f) return fraction >= 1.f ? points_.back() : points_.front();
    const float d = fraction * length();
    // The table starts at 0 and d is not negative, so the first entry above d has index 1 or more
    // and hi - 1 can't wrap around.
    const auto it = std::upper_bound(table_.begin(), table_.end(), d);
    const size_t hi = std::min(static_cast<size_t>(it - table_.begin()), table_.size() - 1);
    const size_t lo = hi - 1;
    const float span = table_[hi] - table_[lo];
    const float within = span > 0.f ? (d - table_[lo]) / span : 0.f;
    // With resolution 10, lo = 23 lies in segment 2; a within of 0.5 then gives u = (3 + 0.5) / 10
    // = 0.35.
    const int segment = static_cast<int>(lo) / resolution_;
    const float u =
        (static_cast<float>(static_cast<int>(lo) % resolution_) + within) / static_cast<float>(resolution_);
    return SegmentPoint(segment, u);
}

} // namespace Engine
