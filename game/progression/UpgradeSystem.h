#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "framework/core/GameSystemWithScreen.h"
#include "game/progression/UpgradePurchase.h"
#include "game/progression/UpgradesScreenUI.h"

#include <cstdint>
#include <set>
#include <string>

class ItemsSystem;
class UpgradeComponent;

// The single upgrade stations: the panel follows the player into and out of their zones; a level is
// bought with money or, short of money, for a rewarded advert. It also writes every upgrade level
// into the player record.
class UpgradeSystem : public Tavrin::GameSystemWithScreen<UpgradesScreenUI>, public Tavrin::IIniting {
public:
    std::string advertName;

    static inline Engine::Event<> OnUpgradesSaved;
    void OnInit() override;
    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }

    void OnZoneEntered(UpgradeComponent* upgrade);
    void OnZoneExited(UpgradeComponent* upgrade);
    void CloseWindow();
    void OnUpgradeClicked();
    void GetFreeUpgrade();
    void Subscribe(bool subscribe);
    // The levels of the upgrades on active objects into the record, then the save.
    void SaveUpgrades();
    UpgradeComponent* GetSelectedUpgrade() const { return selectedUpgrade.Get(); }

private:
    UpgradePurchase Purchase() const;

    Engine::Ref<Engine::AudioSource> audioSource;
    Engine::Ref<ItemsSystem> itemsSystem;
    Engine::Ref<UpgradeComponent> selectedUpgrade;
    // Upgrades already reported for an unusable slot, so the log says it once.
    std::set<uint64_t> reported_;
};
