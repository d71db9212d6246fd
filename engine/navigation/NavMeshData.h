#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Engine {

// Agent size and voxel resolution a navigation mesh is baked for.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float agentClimb = 0.4f;    // highest step an agent walks up
    float agentSlope = 45.f;    // steepest walkable slope in degrees
    float cellSize = 1.f / 6.f; // horizontal voxel size: a third of the default radius
    float cellHeight = 0.1f;
    float minRegionArea = 2.f; // square metres; smaller separate patches are dropped
};

// Baked navigation mesh: one Detour tile, ready to be added to a world. Immutable once built, so one
// asset can be added to several worlds (each addition works on its own copy).
class NavMeshData : public Object {
public:
    NavMeshData(std::vector<unsigned char> tile, const NavMeshBuildSettings& settings,
                const Vector3& boundsMin, const Vector3& boundsMax, int polygonCount);

    const std::vector<unsigned char>& tileData() const { return tile_; }
    const NavMeshBuildSettings& buildSettings() const { return settings_; }
    Vector3 boundsMin() const { return boundsMin_; }
    Vector3 boundsMax() const { return boundsMax_; }
    int polygonCount() const { return polygonCount_; }

private:
    std::vector<unsigned char> tile_;
    NavMeshBuildSettings settings_;
    Vector3 boundsMin_;
    Vector3 boundsMax_;
    int polygonCount_ = 0;
};

} // namespace Engine
