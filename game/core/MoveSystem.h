#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "framework/core/GameSystem.h"

// Walks every character by its axes: the stick's direction turned by the camera's yaw, so that up
// on the screen always leads away from the camera. Characters led by their agent only animate.
class MoveSystem : public Tavrin::GameSystem, public Tavrin::IIniting, public Tavrin::IUpdating {
public:
    void OnInit() override;
    void OnUpdate() override;
    // The direction turned about the vertical axis by the main camera's local yaw.
    Engine::Vector3 ConvertoToIso(const Engine::Vector3& direction) const;

private:
    Engine::Ref<Engine::Camera> mainCamera;
};
