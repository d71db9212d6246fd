#pragma once

#include "framework/core/GameSystem.h"

class StackComponent;

// Tall stacks sway, more strongly while their carrier walks.
class SwaySystem : public Tavrin::GameSystem, public Tavrin::IUpdating {
public:
    // Stacks of this many items or fewer keep still.
    int minStackHeight = 8;
    // Sway factor per place counted from the bottom.
    float integrityPerItem = 0.15f;
    // How fast an item approaches its sway offset.
    float swayLerp = 2;
    // Radians per second of game clock.
    float swaySpeed = 1;
    float swayShake = 0.1f;
    float swayStrength = 2;
    // On offset and rate while the carrier moves.
    float swaySpeedScale = 4;

    void OnUpdate() override;
    void Sway(StackComponent& stack, float time, float deltaTime) const;
};
