/*
 * Drives the follow camera's framing from the player's stack and switches the view to the target
 * camera by priority. OnInit caches the player, its stack and the authored offset, which OnUpdate
 * then uses each frame. It also subscribes to new billboards, which receive the cached main
 * camera.
 */
#include "game/core/CameraSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "game/core/Billboard.h"
#include "game/core/MoveComponent.h"
#include "game/core/PlayerComponent.h"

void CameraSystem::OnInit() {
    mainCamera = Engine::Ref<Engine::Camera>(Engine::Camera::main());
    playerComponent = Engine::Ref<PlayerComponent>(Engine::FindObjectOfType<PlayerComponent>());
    stackComponent = Engine::Ref<StackComponent>(playerComponent ? playerComponent->GetStack() : nullptr);
    framingTransposer = Engine::Ref<Engine::FramingBody>(followingCamera ? followingCamera->body() : nullptr);
    if (followingCamera && playerComponent) followingCamera->follow = Engine::Ref<Engine::Transform>(&playerComponent->transform());
    // Removing first keeps a repeated init from subscribing the handler twice.
    Billboard::OnBillboardCreated.Remove(this, &CameraSystem::AssignMainCamera);
    Billboard::OnBillboardCreated.Add(this, &CameraSystem::AssignMainCamera);
    // Has to be read before the first OnUpdate, which overwrites this same field.
    if (framingTransposer) defaultOffset = framingTransposer->trackedObjectOffset.y;
}

void CameraSystem::OnUpdate() {
    if (framingTransposer) {
        const int carried = stackComponent ? stackComponent->GetItemCount() : 0;
        // Computed from the authored offset instead of added to the current one, so it falls back
        // as items leave. With an authored 2 and 5 per item, three items give 17.
        framingTransposer->trackedObjectOffset.y = defaultOffset + static_cast<float>(carried) * addOffset;
    }
    // The text is rebuilt only when the size differs from the last one shown; the initial -1 makes
    // the first real size count as a change.
    if (debugText && followingCamera && followingCamera->lens.orthographicSize != shownSize_) {
        shownSize_ = followingCamera->lens.orthographicSize;
        debugText->SetText(Engine::Invariant::ToString(shownSize_));
    }
}

void CameraSystem::ZoomIn(float zoomSize) {
    if (!followingCamera) return;
    // The lambdas hold their own reference, so they neither need this system nor touch a camera
    // destroyed during the tween.
    Engine::Ref<Engine::VirtualCamera> camera = followingCamera;
    Engine::Tweens::To([camera] { return camera ? camera->lens.orthographicSize : 0.f; },
                       [camera](float size) {
                           if (camera) camera->lens.orthographicSize = size;
                       },
                       zoomSize, 1, camera.Get());
}

void CameraSystem::ChangeTarget(Engine::Transform* target, float cameraSize, float yAngle) {
    (void)yAngle;
    if (!targetingCamera) return;
    targetingCamera->follow = Engine::Ref<Engine::Transform>(target);
    targetingCamera->priority = kTargetPriority;
    targetingCamera->lens.orthographicSize = cameraSize;
}

void CameraSystem::ResetTarget(float waitTime) {
    StartCoroutine(ResetTargetTimer(waitTime));
}

Engine::Routine CameraSystem::ResetTargetTimer(float waitTime) {
    co_await Engine::WaitForSeconds(waitTime);
    // Only the priority drops; target and size stay as set. The view returns to the follow camera
    // as long as its own priority is above 0.
    if (targetingCamera) targetingCamera->priority = 0;
}

void CameraSystem::AssignMainCamera(Billboard* billboard) {
    if (billboard) billboard->SetCamera(mainCamera.Get());
}
