#pragma once

#include "engine/camera/Camera.h"
#include "engine/camera/FramingBody.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "framework/core/GameSystem.h"

class Billboard;
class PlayerComponent;
class StackComponent;

// The two virtual cameras of the floor: the follow camera on the player, lifting its framing as the
// carried stack grows, and the target camera that other parts point at a visitor or a robbery for a
// while. The brain shows whichever has the higher priority.
class CameraSystem : public Tavrin::GameSystem, public Tavrin::IIniting, public Tavrin::IUpdating {
public:
    static constexpr int kTargetPriority = 100;

    // Vertical framing offset per carried item.
    float addOffset = 5;
    // Optional: shows the follow camera's size.
    Engine::Ref<Engine::Text> debugText;
    Engine::Ref<Engine::VirtualCamera> followingCamera;
    Engine::Ref<Engine::VirtualCamera> targetingCamera;

    void OnInit() override;
    void OnUpdate() override;
    // The follow camera's size tweened to `zoomSize` over 1 s.
    void ZoomIn(float zoomSize);
    // The target camera follows `target` at that size and takes the view. The angle is not used.
    void ChangeTarget(Engine::Transform* target, float cameraSize, float yAngle);
    void ResetTarget(float waitTime);
    // After `waitTime` s of game time the target camera gives the view back. Timers are never
    // cancelled: an earlier one also ends a target set after it.
    Engine::Routine ResetTargetTimer(float waitTime);
    void AssignMainCamera(Billboard* billboard);

    float GetDefaultOffset() const { return defaultOffset; }

private:
    float defaultOffset = 0;
    float shownSize_ = -1;
    Engine::Ref<Engine::Camera> mainCamera;
    Engine::Ref<StackComponent> stackComponent;
    Engine::Ref<PlayerComponent> playerComponent;
    Engine::Ref<Engine::FramingBody> framingTransposer;
};
