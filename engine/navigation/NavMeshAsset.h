#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ScriptableObject.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshData.h"

namespace Engine {

// One box of navigation input, in world space: a walkable floor or an obstacle.
struct NavMeshBox {
    Vector3 center;
    Vector3 size = Vector3::one;
    Vector3 euler; // rotation in degrees
};

// The walkable surface of one bank as content: build settings, floor boxes and obstacle boxes. The mesh
// is baked on first use and kept, so swapping banks at run time costs one bake per bank and run.
class NavMeshAsset : public ScriptableObject {
public:
    NavMeshBuildSettings settings;
    std::vector<NavMeshBox> floors;
    std::vector<NavMeshBox> obstacles;

    // The baked mesh, or null (with the reason logged once) when the input does not bake.
    const NavMeshData* Data();

private:
    std::unique_ptr<NavMeshData> data_;
    bool attempted_ = false;
};

} // namespace Engine
