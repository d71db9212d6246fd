/*
 * Plays haptics on the installed device service; Vibrate checks the saved preference, and
 * VibrateCooldown adds a time limit.
 */
#include "game/services/VibrationsSystem.h"

#include "engine/core/Time.h"
#include "framework/data/PlayerData.h"
#include "platform/device/Device.h"

VibrationsSystem::~VibrationsSystem() {
    if (i == this) i = nullptr;
}

void VibrationsSystem::OnInit() {
    i = this;
    // Cooldown haptics stay quiet for the first second.
    nextVibration = Engine::Time::time() + 1;
}

void VibrationsSystem::Vibrate(Platform::HapticType kind) {
    if (player && player->HapticsEnabled) Platform::Device::Haptics().Play(kind);
}

void VibrationsSystem::VibrateCooldown(Platform::HapticType kind, float cooldownTime) {
    float now = Engine::Time::time();
    if (nextVibration > now) return;
    Vibrate(kind);
    // A call at 5.0 with a cooldown of 0.5 drops later ones before 5.5, whatever their kind.
    nextVibration = now + cooldownTime;
}

void VibrationsSystem::EnableVibrations() {
    // Skips the preference check that Vibrate makes.
    Platform::Device::Haptics().Vibrate();
}
