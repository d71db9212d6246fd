/*
 * Awake gathers the sibling components and takes the scene speed as the reference for later
 * changes. Speed changes go through SetSpeed, which passes them to the agent, while Move and
 * MoveCustom drive the character controller.
 */
#include "game/core/MoveComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/PlayerComponent.h"

#include <algorithm>

void MoveComponent::Awake() {
    animatorComponent = Engine::Ref<Engine::Animator>(GetComponentInChildren<Engine::Animator>(true));
    navComponent = Engine::Ref<Engine::NavMeshAgent>(GetComponent<Engine::NavMeshAgent>());
    playerComponent = Engine::Ref<PlayerComponent>(GetComponent<PlayerComponent>());
    characterComponent = Engine::Ref<Engine::CharacterController>(GetComponent<Engine::CharacterController>());
    // Having an agent is settled once here; IsNpc also asks whether it is enabled now, so a player
    // whose agent is off is steered by the axes.
    isNpc = static_cast<bool>(navComponent);
    maxSpeed = speed;
    startingSpeed = speed;
    if (navComponent) navComponent->speed = speed;
    UpdateBlending();
}

void MoveComponent::SetSpeed(float value) {
    speed = std::max(value, kMinSpeed);
    if (navComponent) navComponent->speed = speed;
}

bool MoveComponent::IsNpc() const {
    return isNpc && navComponent && navComponent->enabled();
}

bool MoveComponent::IsMoving() const {
    if (hMovement != 0 || vMovement != 0) return true;
    return isNpc && navComponent && navComponent->hasPath();
}

void MoveComponent::Move(const Engine::Vector3& direction) {
    MoveCustom(direction, speed);
}

void MoveComponent::MoveCustom(const Engine::Vector3& direction, float customSpeed) {
    // The direction is not normalized here, so its length scales the step.
    if (characterComponent) characterComponent->Move(direction * customSpeed * Engine::Time::deltaTime());
}

void MoveComponent::SetAnimatorBool(std::string_view name, bool value) {
    if (animatorComponent) animatorComponent->SetBool(name, value);
}

void MoveComponent::UpdateBlending() {
    if (!playerComponent || !animatorComponent || maxSpeed == 0) return;
    // Speed 2.5 with a maximum of 5 blends at 0.5; a boosted speed goes above 1. A maximum of 0
    // was turned away above.
    animatorComponent->SetFloat("MoveSpeed", speed / maxSpeed);
}

void MoveComponent::OnSkinUpdated() {
    animatorComponent = Engine::Ref<Engine::Animator>(GetComponentInChildren<Engine::Animator>());
    // The new skin's animator has not been given the blend yet.
    UpdateBlending();
}
