/*
 * Bakes the asset's floor and obstacle boxes on the first request and hands out the same result
 * afterwards.
 */
#include "engine/navigation/NavMeshAsset.h"

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace Engine {

const NavMeshData* NavMeshAsset::Data() {
    if (attempted_) return data_.get();
    // Set before baking so that a failure is remembered too; later calls return null without
    // another bake. Changes to settings or boxes after this point have no effect.
    attempted_ = true;
    NavMeshBuilder builder(settings);
    for (const NavMeshBox& b : floors)
        builder.AddBox(b.center, b.size, Quaternion::Euler(b.euler), NavMeshSourceKind::Walkable);
    for (const NavMeshBox& b : obstacles)
        builder.AddBox(b.center, b.size, Quaternion::Euler(b.euler), NavMeshSourceKind::Obstacle);
    std::string error;
    data_ = builder.Build(&error);
    if (!data_)
        Log::Error("Navigation data '" + assetPath() + "' does not bake: " + (error.empty() ? "no walkable area" : error));
    return data_.get();
}

} // namespace Engine
