#pragma once

#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Engine {

// How far a path reaches: all the way, as far as the search went, or nowhere.
enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// Result of a nearest-point query on the navigation mesh.
struct NavMeshHit {
    Vector3 position;
    float distance = 0.f;
    bool hit = false;
};

// A path as its straight-line corners, from the start to the end point.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() { corners.clear(); }
};

// Handle of navigation data added to a world; zero is "none".
struct NavMeshDataInstance {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
    explicit operator bool() const { return id != 0; }
    bool operator==(const NavMeshDataInstance&) const = default;
};

} // namespace Engine
