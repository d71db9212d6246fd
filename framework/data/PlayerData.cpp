/*
 * Sets the one default that needs code and describes the saved record to the reflection registry.
 * SaveExtension walks the fields registered here, so this list decides what reaches the store. A
 * member added to the class but not listed here is neither written nor read.
 */
#include "framework/data/PlayerData.h"

#include "engine/reflection/TypeRegistry.h"
#include "framework/data/DateText.h"
#include "framework/data/SaveExtension.h"

namespace Tavrin {

// A new record starts with the current time as its collection moment, already in the text form
// that DateText::Read accepts.
PlayerData::PlayerData() : NextCollectionTime(DateText::Write(Engine::DateTime::Now())) {}

void RegisterPlayerDataTypes(Engine::TypeRegistry& reg) {
    // The element classes of SkinsList and BoostsList have their own entries, as they are records
    // with named fields too.
    reg.Class<SkinData>("Tavrin.SkinData").Field("AdsWatched", &SkinData::AdsWatched).Field("IsUnlocked", &SkinData::IsUnlocked);
    reg.Class<BoostData>("Tavrin.BoostData").Field("Activations", &BoostData::Activations);
    using P = PlayerData;
    // These strings are the keys of the stored JSON. Changing one orphans the value in existing
    // saves: the old key names no field, is ignored on reading, and the field keeps its default.
    reg.Class<P>("Tavrin.PlayerData")
        .Field("SoundEnabled", &P::SoundEnabled)
        .Field("MusicEnabled", &P::MusicEnabled)
        .Field("HapticsEnabled", &P::HapticsEnabled)
        .Field("CurrentBank", &P::CurrentBank)
        .Field("CurrentSkin", &P::CurrentSkin)
        .Field("ClientCapacity", &P::ClientCapacity)
        .Field("CurrentTutorial", &P::CurrentTutorial)
        .Field("CurrentPrestigeMoney", &P::CurrentPrestigeMoney)
        .Field("ExtraSafety", &P::ExtraSafety)
        .Field("BonusRoomFreeUses", &P::BonusRoomFreeUses)
        .Field("InterstitialsType", &P::InterstitialsType)
        .Field("IsReviewCompleted", &P::IsReviewCompleted)
        .Field("IsFirstLaunchDone", &P::IsFirstLaunchDone)
        .Field("IsPausedWithoutInternet", &P::IsPausedWithoutInternet)
        .Field("IsNoAdsEnabled", &P::IsNoAdsEnabled)
        .Field("IsNoRvsEnabled", &P::IsNoRvsEnabled)
        .Field("IsFreeVipsEnabled", &P::IsFreeVipsEnabled)
        .Field("IsNoSecurityDrops", &P::IsNoSecurityDrops)
        .Field("IsNoMoreRobberyCameraChange", &P::IsNoMoreRobberyCameraChange)
        .Field("TutorialStage", &P::TutorialStage)
        .Field("TutorialCompleted", &P::TutorialCompleted)
        .Field("TutorialVersion", &P::TutorialVersion)
        .Field("missionIndex", &P::missionIndex)
        .Field("missionCount", &P::missionCount)
        .Field("NextCollectionTime", &P::NextCollectionTime)
        .Field("ItemData", &P::ItemData)
        .Field("StorageData", &P::StorageData)
        .Field("StorageExtraLevels", &P::StorageExtraLevels)
        .Field("UpgradeData", &P::UpgradeData)
        .Field("StackData", &P::StackData)
        .FieldAttribute(WriteOnly{})
        .Field("SkinsList", &P::SkinsList)
        .Field("BoostsList", &P::BoostsList);
}

} // namespace Tavrin
