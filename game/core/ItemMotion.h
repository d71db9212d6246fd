#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

#include <vector>

// The flights and turns of items landing on stacks, stockpiles and storages.
namespace ItemMotion {
// Along a Catmull-Rom path through `waypoints` in the parent's space (resolution 10).
void LocalFlight(Engine::Transform& node, std::vector<Engine::Vector3> waypoints, float duration);
// Turns the shortest way to (spinX, spinY, 0) over `spinTime`, then to (0, yaw, 0) over `turnTime`.
void SpinThenSettle(Engine::Transform& node, float spinX, float spinY, float yaw, float spinTime, float turnTime);
// The model node (first child) back to the item's origin.
void ResetModel(Engine::Transform& node);
} // namespace ItemMotion
