#pragma once

#include "framework/core/GameSystem.h"
#include "framework/core/RemoteConfigReader.h"

// Turns the player's overall progress into money: every paid item earns one extra per
// `levelsRequired` visible levels of the active upgrades.
class ProgressionSystem : public Tavrin::GameSystem, public Tavrin::IIniting {
public:
    static constexpr float kRecalculateDelay = 5;
    static inline ProgressionSystem* i = nullptr;

    int levelsRequired = 0;

    void OnInit() override;
    void OnDestroy() override;

    void RecalculateExtraReward();
    // The recomputation a while after the remote value arrived, on the game clock.
    void RecalculateDelayed();

private:
    Tavrin::RemoteConfigReader remote_;
};
