#pragma once

#include "engine/core/Transform.h"
#include "framework/core/GameSystem.h"

class BanditComponent;
class DangerComponent;

// Armed bandits standing still aim at the player who comes into their zone and follow the player
// with their heading; they relax when the player leaves.
class DangerSystem : public Tavrin::GameSystem {
public:
    static constexpr float kModelTurnTime = 0.2f;
    static constexpr float kAimAngle = 45;
    // Radians per second.
    static constexpr float kTurnSpeed = 8;

    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }
    void Subscribe(bool isSubbing);

    void AngryBandit(DangerComponent* danger, Engine::Transform* other);
    void AimBandit(DangerComponent* danger, Engine::Transform* other);
    void RelaxBandit(DangerComponent* danger, Engine::Transform* other);
};
