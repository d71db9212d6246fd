/*
 * Keeps the extra reward per item in step with the upgrade levels. A remote value sets the divisor
 * and schedules a delayed recount, which sums the levels and writes the result to the game data.
 */
#include "game/progression/ProgressionSystem.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/data/GameData.h"
#include "game/progression/UpgradeComponent.h"

#include <algorithm>
#include <cstdint>
#include <limits>

void ProgressionSystem::OnInit() {
    i = this;
    remote_.Subscribe(*this, Tavrin::RemoteKeys().Int("SELL_PROGRESSION", [this](int value) {
        levelsRequired = value;
        Engine::Log::Info("[PROGRESSION SYSTEM] Received data from Firebase, its: " + std::to_string(value));
        RecalculateDelayed();
    }));
}

void ProgressionSystem::OnDestroy() {
    // Clears the pointer only if it still names this instance, so a newer system stays registered.
    if (i == this) i = nullptr;
}

void ProgressionSystem::RecalculateDelayed() {
    Invoke([this] { RecalculateExtraReward(); }, kRecalculateDelay);
}

void ProgressionSystem::RecalculateExtraReward() {
    int64_t total = 0;
    for (const UpgradeComponent* upgrade : Engine::FindObjectsOfType<UpgradeComponent>()) total += upgrade->GetLevel();
    // The division rounds down: 47 levels at 10 per extra give 4. The test on levelsRequired also
    // prevents a division by zero.
    int64_t reward = total >= 1 && levelsRequired >= 1 ? total / levelsRequired : 0;
    int extra = static_cast<int>(std::min<int64_t>(reward, std::numeric_limits<int32_t>::max()));
    if (game) game->ExtraItemReward = extra;
    Engine::Log::Info("Recalculating extra reward! Will reward extra: " + std::to_string(extra));
}
