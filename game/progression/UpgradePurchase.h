#pragma once

#include <string>

namespace Engine {
class AudioSource;
}
namespace Tavrin {
class PlayerData;
class GameData;
} // namespace Tavrin
class ItemsSystem;
class UpgradeComponent;

// The purchase rules every kind of upgrade station shares: a level for money, or, short of money,
// the rewarded advert of the station's placement and the level it grants.
struct UpgradePurchase {
    Engine::AudioSource* audio = nullptr;
    ItemsSystem* items = nullptr;
    Tavrin::PlayerData* player = nullptr;
    Tavrin::GameData* game = nullptr;
    const std::string& advertName;

    // Pays the price and saves when the money holds (true); otherwise asks for the advert unless the
    // no-videos flag is set (false). The caller checked that the upgrade is not maxed.
    bool BuyOrOfferAdvert(UpgradeComponent& upgrade) const;
    // A rewarded success is this station's when its placement was the last one asked for.
    bool IsOwnReward() const;
    // The level of a watched advert: the balance refreshed unchanged, then the save.
    void GrantRewarded(UpgradeComponent& upgrade) const;

    // Sound, haptic, analytics (before the level changes) and the level.
    static void Grant(Engine::AudioSource* audio, UpgradeComponent& upgrade, const char* currency);
    // Through the scene's upgrade station system, the one writer of upgrade levels.
    static void SaveUpgrades();
};
