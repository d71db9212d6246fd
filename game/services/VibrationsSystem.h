#pragma once

#include "framework/core/GameSystem.h"
#include "platform/device/IHaptics.h"

// The game's haptics: honours the player's preference; cooldown haptics share one cooldown.
class VibrationsSystem : public Tavrin::GameSystem, public Tavrin::IIniting {
public:
    float nextVibration = 0;
    static inline VibrationsSystem* i = nullptr;

    ~VibrationsSystem() override;
    void OnInit() override;

    void Vibrate(Platform::HapticType kind);
    // Dropped while the shared cooldown runs; otherwise plays (when haptics are on) and restarts it.
    void VibrateCooldown(Platform::HapticType kind, float cooldownTime);
    // Run by hand only.
    void EnableVibrations();
};
