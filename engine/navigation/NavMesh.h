#pragma once

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshTypes.h"

namespace Engine {

class NavMeshData;

// The navigation statics, acting on the current world's NavigationWorld.
class NavMesh {
public:
    static NavMeshDataInstance AddNavMeshData(const NavMeshData& data);
    static void RemoveNavMeshData(NavMeshDataInstance instance);
    static void RemoveAllNavMeshData();
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance);
    static bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);
};

} // namespace Engine
