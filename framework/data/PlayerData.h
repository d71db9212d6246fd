#pragma once

#include "engine/content/ScriptableObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class TypeRegistry;
}

namespace Tavrin {

struct SkinData {
    int AdsWatched = 0;
    bool IsUnlocked = false;
};

struct BoostData {
    int Activations = 0;
};

// The one saved record of a player. Stored as the compact JSON of its fields, in this order.
class PlayerData {
public:
    PlayerData();

    bool SoundEnabled = true;
    bool MusicEnabled = true;
    bool HapticsEnabled = true;
    int CurrentBank = 0;
    int CurrentSkin = 0;
    int ClientCapacity = 0;
    int CurrentTutorial = 0;
    int CurrentPrestigeMoney = 0;
    int ExtraSafety = 1;
    int BonusRoomFreeUses = 1;
    int InterstitialsType = 0;
    bool IsReviewCompleted = false;
    bool IsFirstLaunchDone = false;
    bool IsPausedWithoutInternet = false;
    bool IsNoAdsEnabled = false;
    bool IsNoRvsEnabled = false;
    bool IsFreeVipsEnabled = false;
    bool IsNoSecurityDrops = false;
    bool IsNoMoreRobberyCameraChange = false;
    int TutorialStage = 0;
    bool TutorialCompleted = false;
    std::string TutorialVersion;
    int missionIndex = 0;
    int missionCount = 0;
    // A 64-bit date text: the binary form of a local moment (see DateText).
    std::string NextCollectionTime;
    std::vector<int> ItemData{0, 0, 0, 0, 0};
    std::vector<int> StorageData;
    std::vector<int> StorageExtraLevels;
    std::vector<int> UpgradeData;
    // The carried item definitions, bottom first; written, never read back.
    std::vector<Engine::Ref<Engine::ScriptableObject>> StackData;
    std::vector<SkinData> SkinsList;
    std::vector<BoostData> BoostsList;

    // Balances per currency the systems index without a check.
    static constexpr size_t kCurrencies = 5;
};

void RegisterPlayerDataTypes(Engine::TypeRegistry& registry);

} // namespace Tavrin
