/*
 * Turns upgrade levels into a safety level and passes it to the screen and to listeners. Saved or
 * loaded upgrades trigger a new bank level, which is then compared with the security upgrade's
 * level plus the player's saved correction. The outcome is kept in the game data, and the previous
 * one is remembered so that an unchanged level normally ends the update early. A robbery's start
 * takes a separate path, straight to the screen's window.
 */
#include "game/bank/SecuritySystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "game/bank/RobberySystem.h"
#include "game/core/LoadingSystems.h"
#include "game/progression/UpgradeComponent.h"
#include "game/progression/UpgradeSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

void SecuritySystem::Awake() {
    // Set here and not in Start, so the quiet time runs from creation.
    nextPopup = Engine::Time::time() + kQuietTime;
}

void SecuritySystem::Start() {
    GameSystemWithScreen::Start();
    if (securityLevels.size() < kLevels)
        Engine::Log::Error("SecuritySystem on " + gameObject().name() + ": " + std::to_string(securityLevels.size()) +
                           " security levels instead of " + std::to_string(kLevels) +
                           "; the nearest one present is shown");
}

void SecuritySystem::Subscribe(bool isSubbing) {
    // Removing first lets a repeated call with true leave one handler per event instead of two.
    RobberySystem::OnRobberyStart.Remove(this, &SecuritySystem::ShowPopup);
    UpgradeSystem::OnUpgradesSaved.Remove(this, &SecuritySystem::UpdateBankLevel);
    LoadingUpgradesSystem::OnUpgradesLoaded.Remove(this, &SecuritySystem::UpdateBankLevel);
    if (!isSubbing) return;
    RobberySystem::OnRobberyStart.Add(this, &SecuritySystem::ShowPopup);
    UpgradeSystem::OnUpgradesSaved.Add(this, &SecuritySystem::UpdateBankLevel);
    LoadingUpgradesSystem::OnUpgradesLoaded.Add(this, &SecuritySystem::UpdateBankLevel);
}

void SecuritySystem::UpdateBankLevel() {
    if (!game) return;
    float sum = 0;
    for (const UpgradeComponent* upgrade : Engine::FindObjectsOfType<UpgradeComponent>())
        sum += upgrade->GetBankValue() * static_cast<float>(upgrade->GetLevel());
    // Rounded down after summing, so fractions of several upgrades add up: 0.5 * 3 + 0.4 * 2 = 2.3
    // gives 2. The equality test for level 2 relies on this whole number.
    game->BankLevel = std::floor(sum);
    UpdateSecurityPanel();
}

void SecuritySystem::UpdateSecurityPanel() {
    if (!game || !SecurityUpgrade()) return;
    if (screen) screen->ShowPanel();
    UpdateSafetyLevel(LookFor(0));
}

void SecuritySystem::UpdateSafetyLevel(const SecurityLevel* selectedLevel) {
    UpgradeComponent* security = SecurityUpgrade();
    if (!game || !player || !security) return;
    // In 64 bits, so that no saved correction wraps; both sides are whole numbers well inside a double.
    const double b = game->BankLevel;
    const double s = static_cast<double>(int64_t{security->GetLevel()} + int64_t{player->ExtraSafety});
    // With s = 5, a bank level of 7 gives 0, 6 gives 1, 5 gives 2 and 4 gives 3. A NaN fails every
    // test and leaves the former level in place.
    if (b - 1 > s)
        game->SafetyLevel = 0;
    else if (b > s)
        game->SafetyLevel = 1;
    else if (b == s)
        game->SafetyLevel = 2;
    else if (b < s)
        game->SafetyLevel = 3;
    selectedLevel = LookFor(game->SafetyLevel);
    if (player->IsNoSecurityDrops) {
        game->SafetyLevel = kLevels - 1;
        selectedLevel = LookFor(game->SafetyLevel);
    }
    // With drops switched off the level is pinned to 3, and each refresh still goes on to raise
    // the event and show the bar.
    if (game->SafetyLevel == oldLevel && !player->IsNoSecurityDrops) return;

    // Goes out before the old level is overwritten, so a listener can still read the previous one.
    OnSecurityChanged.Raise(game->SafetyLevel);
    if (selectedLevel && screen) {
        if (Engine::Time::time() < nextPopup)
            screen->RebuildPopup(oldLevel, game->SafetyLevel, selectedLevel->FillAmount, selectedLevel->Color);
        else
            screen->PopupSecurity(oldLevel, game->SafetyLevel, selectedLevel->FillAmount, selectedLevel->Color);
    }
    oldLevel = safetyLevel = game->SafetyLevel;
}

void SecuritySystem::AdjustSafetyTo(int targetSafety) {
    UpgradeComponent* security = SecurityUpgrade();
    if (!game || !player || !security) return;
    const double gap = static_cast<double>(game->BankLevel) - security->GetLevel();
    if (targetSafety >= 0 && targetSafety < kLevels && std::isfinite(gap)) {
        constexpr double lowest = std::numeric_limits<int>::min();
        constexpr double highest = std::numeric_limits<int>::max();
        // Inverts the comparison above: with bank level 7, security level 4 and target 3, the
        // correction is 3 + 1 = 4, so s = 8 exceeds 7 and yields 3.
        const double extra = std::trunc(gap) + (targetSafety - 2);
        // Clamped while still a double, because casting a value outside the range of int is
        // undefined.
        player->ExtraSafety = static_cast<int>(std::clamp(extra, lowest, highest));
    }
    // A target out of range changes no correction, yet the refresh and the save still take place.
    UpdateSecurityPanel();
    Tavrin::Bootstrap::SaveGame();
}

void SecuritySystem::ShowPopup(bool isGood) {
    if (screen) screen->ShowWindow(isGood);
}

UpgradeComponent* SecuritySystem::SecurityUpgrade() const {
    if (!game) return nullptr;
    auto it = game->UpgradablesData.find(kSecurityTitle);
    if (it == game->UpgradablesData.end() || !it->second) return nullptr;
    UpgradeComponent* upgrade = it->second.Get();
    // A registered but inactive upgrade counts as absent, which stops every update that asks for
    // it.
    return upgrade->gameObject().activeInHierarchy() ? upgrade : nullptr;
}

const SecurityLevel* SecuritySystem::LookFor(int level) const {
    if (securityLevels.empty()) return nullptr;
    const int last = static_cast<int>(securityLevels.size()) - 1;
    // With three entries, level 3 shows entry 2. The pointer leads into the vector, so it must not
    // be kept across a change of the list.
    return &securityLevels[static_cast<size_t>(std::clamp(level, 0, last))];
}
