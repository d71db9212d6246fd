#pragma once

#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "framework/core/GameSystemWithScreen.h"
#include "game/bank/SecurityScreenUI.h"

#include <vector>

class UpgradeComponent;

// The look of one safety level on the bar.
struct SecurityLevel {
    Engine::Color Color;
    float FillAmount = 0;
};

// The security rating: weighs the bank's development against its "Security" upgrade and gives the
// bank a safety level from 0 (far too weak) to 3 (stronger than needed). Runs on events only.
class SecuritySystem : public Tavrin::GameSystemWithScreen<SecurityScreenUI> {
public:
    static constexpr const char* kSecurityTitle = "Security";
    static constexpr int kLevels = 4;
    // The first seconds after creation show changes without animation.
    static constexpr float kQuietTime = 2;

    // The look of each level, indexed by the level.
    std::vector<SecurityLevel> securityLevels;
    int safetyLevel = 0;
    int debugAdjust = 0;

    static inline Engine::Event<int> OnSecurityChanged;

    void Awake() override;
    void Start() override;
    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }
    void Subscribe(bool isSubbing);

    void UpdateBankLevel();
    void UpdateSecurityPanel();
    // The argument is the look to start from; the level found decides the look shown.
    void UpdateSafetyLevel(const SecurityLevel* selectedLevel);
    void AdjustSafetyTo(int targetSafety);
    void AdjustButton() { AdjustSafetyTo(debugAdjust); }
    void ShowPopup(bool isGood);

    int GetOldLevel() const { return oldLevel; }

private:
    // The "Security" upgrade while it is registered and shown; null otherwise.
    UpgradeComponent* SecurityUpgrade() const;
    // The entry of `securityLevels` nearest to the level; null without entries.
    const SecurityLevel* LookFor(int level) const;

    // 1000: no level shown yet.
    int oldLevel = 1000;
    float nextPopup = 0;

    friend void RegisterSecurityTypes(Engine::TypeRegistry&);
};
