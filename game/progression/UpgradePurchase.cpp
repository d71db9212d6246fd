/*
 * Sells one upgrade level for salary money or, when the money is short, records a placement and
 * shows its rewarded advert. BuyOrOfferAdvert handles the click; when the advert pays out, the
 * caller checks IsOwnReward and then calls GrantRewarded. Both routes pass through Grant and end
 * in SaveUpgrades.
 */
#include "game/progression/UpgradePurchase.h"

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "game/core/ItemsSystem.h"
#include "game/progression/UpgradeComponent.h"
#include "game/progression/UpgradeSystem.h"
#include "game/services/VibrationsSystem.h"
#include "sdk/ads/SdkSystem.h"
#include "sdk/ads/ZVSDK.h"

using Quarlo::VarozIrivez::ZVSDK;

void UpgradePurchase::Grant(Engine::AudioSource* audio, UpgradeComponent& upgrade, const char* currency) {
    if (audio) {
        audio->SetPitch(Engine::Random::Range(0.9f, 1.1f));
        audio->PlayOneShot(upgrade.GetUpgradeSound());
    }
    if (VibrationsSystem::i) VibrationsSystem::i->Vibrate(Platform::HapticType::Success);
    if (SdkSystem::i) SdkSystem::i->SendEvent(upgrade, currency);
    upgrade.ProgressUpgrade(false);
}

void UpgradePurchase::SaveUpgrades() {
    // Without an UpgradeSystem the game is still saved, but no level is copied into its slot.
    if (auto* stations = dynamic_cast<UpgradeSystem*>(Tavrin::Bootstrap::systems.Find(typeid(UpgradeSystem)))) {
        stations->SaveUpgrades();
        return;
    }
    Engine::Log::Error("No UpgradeSystem in the scene: upgrade levels are not written into the record");
    Tavrin::Bootstrap::SaveGame();
}

bool UpgradePurchase::BuyOrOfferAdvert(UpgradeComponent& upgrade) const {
    // The price is read before Grant changes the level, so the sum checked is the sum taken.
    int price = upgrade.GetPrice();
    if (items && items->HasItemAmount(ItemType::Salary, price)) {
        Grant(audio, upgrade, "money");
        items->AddItem(ItemType::Salary, -price);
        SaveUpgrades();
        return true;
    }
    if (player && !player->IsNoRvsEnabled && game) {
        // Recorded before the showing, because IsOwnReward compares this name when the success
        // event arrives.
        game->AdvertPlacement = advertName;
        if (ZVSDK::IsRewardedReady(advertName)) ZVSDK::ShowRewarded(advertName);
    }
    // False also covers an advert that was not ready or not allowed.
    return false;
}

bool UpgradePurchase::IsOwnReward() const {
    return game && game->AdvertPlacement == advertName;
}

void UpgradePurchase::GrantRewarded(UpgradeComponent& upgrade) const {
    Grant(audio, upgrade, "ad");
    if (items) items->AddItem(ItemType::Salary, 0);
    SaveUpgrades();
}
