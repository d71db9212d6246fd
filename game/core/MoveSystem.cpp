/*
 * Each frame the listed characters fall into three cases: those at rest, those led by their agent,
 * and those steered by their axes. Only the last are turned and moved here; the others just get
 * their animator flag.
 */
#include "game/core/MoveSystem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "game/core/MoveComponent.h"

void MoveSystem::OnInit() {
    mainCamera = Engine::Ref<Engine::Camera>(Engine::Camera::main());
}

Engine::Vector3 MoveSystem::ConvertoToIso(const Engine::Vector3& direction) const {
    // Without a camera the yaw is 0 and the direction stays as it is; a yaw of 180 turns (0, 0, 1)
    // into (0, 0, -1).
    const float yaw = mainCamera ? mainCamera->transform().localEulerAngles().y : 0.f;
    const Engine::Matrix4x4 turn = Engine::Matrix4x4::Rotate(Engine::Quaternion::Euler(0, yaw, 0));
    return turn.MultiplyVector(direction);
}

void MoveSystem::OnUpdate() {
    // The main camera may have been missing at init or destroyed since.
    if (!mainCamera) mainCamera = Engine::Ref<Engine::Camera>(Engine::Camera::main());
    const float dt = Engine::Time::deltaTime();
    for (MoveComponent* move : MoveComponent::List) {
        if (!move->IsMoving()) {
            move->SetAnimatorBool("IsMoving", false);
            continue;
        }
        if (move->IsNpc()) {
            move->SetAnimatorBool("IsMoving", true);
            continue;
        }
        const Engine::Vector2 axes = move->GetMovement();
        // Normalizing keeps a diagonal from being faster than a straight line; a half-tilted stick
        // also walks at full speed.
        const Engine::Vector3 target = ConvertoToIso(Engine::Vector3(axes.x, 0, axes.y).normalized());
        Engine::Transform& t = move->transform();
        // The turn is limited per frame: 10 radians per second over 0.02 s allows 0.2.
        const Engine::Vector3 forward =
            Engine::Vector3::RotateTowards(t.forward(), target, move->GetRotationSpeed() * dt, 0);
        if (forward.sqrMagnitude() > 0) {
            // Only the turn about the vertical axis: the character never leans into its heading.
            const Engine::Quaternion look = Engine::Quaternion::LookRotation(forward);
            t.SetRotation(Engine::Quaternion::Normalize({0, look.y, 0, look.w}));
        }
        // The step follows the stick and not the facing, so the character sets off at once while
        // its body is still turning.
        move->Move(target);
        move->SetAnimatorBool("IsMoving", true);
    }
}
