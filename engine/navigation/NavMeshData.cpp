/*
 * Stores a baked tile and the settings, bounds and polygon count that describe it, moving the byte
 * buffer into place.
 */
#include "engine/navigation/NavMeshData.h"

namespace Engine {

NavMeshData::NavMeshData(std::vector<unsigned char> tile, const NavMeshBuildSettings& settings,
                         const Vector3& boundsMin, const Vector3& boundsMax, int polygonCount)
    : tile_(std::move(tile)), settings_(settings), boundsMin_(boundsMin), boundsMax_(boundsMax),
      polygonCount_(polygonCount) {}

} // namespace Engine
