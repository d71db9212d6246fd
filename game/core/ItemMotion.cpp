/*
 * Starts the tweens that fly and turn an item's node in its parent's space, and puts its model
 * child back at rest.
 */
#include "game/core/ItemMotion.h"

#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"

namespace ItemMotion {

void LocalFlight(Engine::Transform& node, std::vector<Engine::Vector3> waypoints, float duration) {
    Engine::PathOptions options;
    options.type = Engine::PathType::CatmullRom;
    options.resolution = 10;
    Engine::Tweens::LocalPath(node, std::move(waypoints), duration, options);
}

void SpinThenSettle(Engine::Transform& node, float spinX, float spinY, float yaw, float spinTime, float turnTime) {
    // The second turn starts only when the first completes. The node may be gone by then, so the
    // callback holds a reference it can test.
    Engine::Ref<Engine::Transform> turned(&node);
    Engine::Tweens::LocalRotate(node, {spinX, spinY, 0}, spinTime).OnComplete([turned, yaw, turnTime] {
        if (turned) Engine::Tweens::LocalRotate(*turned, {0, yaw, 0}, turnTime);
    });
}

void ResetModel(Engine::Transform& node) {
    if (node.childCount() == 0) return;
    node.GetChild(0)->SetLocalPosition(Engine::Vector3::zero);
    node.GetChild(0)->SetLocalEulerAngles(Engine::Vector3::zero);
}

} // namespace ItemMotion
