#pragma once

#include "engine/math/Vector3.h"
#include "engine/tween/TweenOptions.h"

#include <vector>

namespace Engine {

// A path through a list of points, straight or a Catmull-Rom spline, evaluated by the fraction of
// its length so that an object moves along it at an even speed.
class CatmullRomPath {
public:
    CatmullRomPath() = default;
    // `resolution` samples per segment build the length table.
    CatmullRomPath(std::vector<Vector3> points, PathType type, int resolution);

    float length() const { return table_.empty() ? 0.f : table_.back(); }
    const std::vector<Vector3>& points() const { return points_; }

    // The point at this fraction of the length; exactly the first and last points at 0 and 1.
    Vector3 Evaluate(float fraction) const;
    // The point at parameter u in [0, 1] of one segment.
    Vector3 SegmentPoint(int segment, float u) const;

private:
    std::vector<Vector3> points_;
    std::vector<float> table_; // cumulative length at each sample
    PathType type_ = PathType::CatmullRom;
    int resolution_ = 10;
};

} // namespace Engine
