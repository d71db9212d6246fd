/*
 * Holds the movement state that MoveSystem reads through the shared list: axes set from outside,
 * the current speed and the turning rate. The component does not walk by itself; the axes only
 * take effect when a caller turns them into a Move.
 */
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedSet.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "game/core/EntityComponent.h"
#include "game/core/StackComponent.h"

#include <string_view>

class PlayerComponent;

// The walking of a character: the player by the joystick, the others by their navigation agent.
class MoveComponent : public Engine::Component, public ISkinUser {
public:
    // Applied in SetSpeed only; a lower scene value stays as it is until then.
    static constexpr float kMinSpeed = 2.4f;

    // The scene's value; Awake also copies it to the maximum and the starting speed.
    float speed = 5;
    // Radians per second.
    float rotationSpeed = 10;

    // Every enabled movement component.
    static inline Engine::OrderedSet<MoveComponent*> List;

    void Awake() override;
    void OnEnable() override { List.Add(this); }
    void OnDisable() override { List.Remove(this); }
    // Removed here too, so that the list cannot keep a pointer to a destroyed component.
    ~MoveComponent() override { List.Remove(this); }

    // Never below 2.4; the agent follows.
    void SetSpeed(float value);
    // Changes only what the blend is measured against; the current speed stays, and the blend
    // follows at the next UpdateBlending.
    void SetMaxSpeed(float value) { maxSpeed = value; }
    float GetSpeed() const { return speed; }
    float GetMaxSpeed() const { return maxSpeed; }
    float GetStartingSpeed() const { return startingSpeed; }
    float GetRotationSpeed() const { return rotationSpeed; }
    // The axes hold until the next call, so stopping takes a call with two zeros.
    void SetMovement(float h, float v) {
        hMovement = h;
        vMovement = v;
    }
    Engine::Vector2 GetMovement() const { return {hMovement, vMovement}; }
    bool IsNpc() const;
    bool IsMoving() const;
    void Move(const Engine::Vector3& direction);
    void MoveCustom(const Engine::Vector3& direction, float customSpeed);
    void SetAnimatorBool(std::string_view name, bool value);
    // The player's "MoveSpeed" blend.
    void UpdateBlending();
    void OnSkinUpdated() override;

private:
    // Whether an agent was found in Awake; it does not follow the agent being switched on or off.
    bool isNpc = false;
    float maxSpeed = 0;
    float hMovement = 0;
    float vMovement = 0;
    float startingSpeed = 0;
    Engine::Ref<Engine::Animator> animatorComponent;
    Engine::Ref<Engine::NavMeshAgent> navComponent;
    Engine::Ref<PlayerComponent> playerComponent;
    Engine::Ref<Engine::CharacterController> characterComponent;
};
