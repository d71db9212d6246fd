/*
 * Keeps the level, curves and stage position of one upgrade behind the calls that hub cards and
 * the growth system use. The public fields are configuration, while the private ones hold
 * progress. Two level counts run side by side: the raw one, against which maxLevel, the price
 * table and the stages are matched, and the visible one that GetLevel returns. OnUpgraded is
 * static and speaks for whichever upgrade changed; UpgradeAction belongs to a single object.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Sprite.h"
#include "game/core/EntityComponent.h"
#include "game/progression/CosmeticsComponent.h"
#include "game/progression/MissionType.h"
#include "game/progression/UpgradezoneComponent.h"

#include <string>

namespace Engine {
class TypeRegistry;
}
// Declared ahead of the class because its qualified friend declaration must name a function that
// is already known.
void RegisterProgressionTypes(Engine::TypeRegistry& registry);

// An improvable object: its raw and visible level, the price and value curves and the cosmetic
// stages. The visible level is the raw level less the levels push stages added on their own.
class UpgradeComponent : public Engine::Component {
public:
    static constexpr int kStartPriority = 1000;
    int StartPriority() const override { return kStartPriority; }

    MissionType type = MissionType::None;
    // Counted in raw levels; 0 means there is no maximum.
    int maxLevel = 0;
    float bankValue = 0;
    int uniqueID = 0;
    std::string title;
    bool showValue = false;
    bool addToGamedata = false;
    Engine::Sprite iconSprite;
    Engine::Sprite upgradeSprite;
    // Shifts the price curve along the levels: with 2 here and nothing skipped, raw level 2 costs
    // startingPrice before rounding.
    int priceFix = 0;
    int startingPrice = 0;
    // Factor between the prices of neighbouring levels, before rounding.
    float priceProgression = 0;
    std::string eventName;
    bool eventUnlockable = false;
    Engine::Ref<EntityComponent> entityInfo;
    // The value at level 1, not at level 0.
    float startingValue = 0;
    // Added per level; SetGrowthValue overwrites it until the step is locked.
    float valueProgression = 0;
    EGrowthTag valueGrowthTag = EGrowthTag::Default;
    int startingLevel = 0;
    bool hideOnMaxed = false;
    Engine::AudioClip upgradeSound;

    // After every level change of any upgrade.
    static inline Engine::Event<UpgradeComponent*> OnUpgraded;
    // After OnUpgraded, and after a growth change; the flag asks for no upgrade animation.
    Engine::Event<UpgradeComponent*, bool> UpgradeAction;

    void Awake() override;

    MissionType GetType() const { return type; }
    void SetType(MissionType value) { type = value; }
    int GetLevel() const;
    int GetRealLevel() const { return level; }
    int GetMaxLevel() const { return maxLevel; }
    int GetUniqueID() const { return uniqueID; }
    int GetStartingLevel() const { return startingLevel; }
    int GetSkipAmount() const { return skipAmount; }
    bool IsUnlockable() const { return eventUnlockable; }
    bool IsAddingToGamedata() const { return addToGamedata; }
    float GetBankValue() const { return bankValue; }
    float GetProgressionValue() const { return valueProgression; }
    const std::string& GetTitle() const { return title; }
    const std::string& GetEventName() const { return eventName; }
    const Engine::Sprite& GetIcon() const { return iconSprite; }
    const Engine::Sprite& GetUpgradeSprite() const { return upgradeSprite; }
    const Engine::AudioClip& GetUpgradeSound() const { return upgradeSound; }
    EGrowthTag GetValueGrowthTag() const { return valueGrowthTag; }
    // Null while there is no stage.
    const CosmeticData* GetCosmeticData() const { return Stage(currentCosmeticData); }
    const CosmeticData* GetPreviousCosmeticData() const { return Stage(previousCosmeticData); }
    EntityComponent* GetEntity() const { return entityInfo.Get(); }
    bool HasValue() const { return showValue; }
    // Compares the raw level, so after one skipped level an upgrade with a maxLevel of 5 is maxed
    // while GetLevel gives 4.
    bool IsMaxed() const { return maxLevel != 0 && level >= maxLevel; }
    bool ShouldHide() const { return hideOnMaxed && IsMaxed(); }
    // Also true from level 0 up when there are no stages, as maxCosmetics is then 0.
    bool IsFullCosmetics() const { return level >= maxCosmetics; }
    UpgradezoneComponent* GetZone() const { return zoneComponent.Get(); }

    // Passes the raw level because GetVirtualPrice takes skipAmount off itself; the visible level
    // would have it subtracted twice.
    int GetPrice() const { return GetVirtualPrice(level); }
    int GetVirtualPrice(int inputLevel) const;
    float GetValue(int levelValue) const;

    void ProgressUpgrade(bool isSkippingAnimation);
    // The target is a raw level; one at or below the present level changes nothing.
    void UpgradeToLevel(int targetLevel, bool isSkippingAnimation);
    void InitializeUpgrades();
    void ResetProgress();
    void RebuildCosmetics(bool isSkippingAnimation);
    void SetGrowthValue(int inputValue, bool isDisabling);

private:
    const CosmeticData* Stage(int index) const;
    void Sink(Engine::GameObject& marker, int stage);

    int level = 0;
    // Levels added by push stages since the last initialisation or reset.
    int skipAmount = 0;
    // Stage count as InitializeUpgrades found it; a list that changes later is not recounted until
    // the next initialisation.
    int maxCosmetics = 0;
    // Locks valueProgression; neither ResetProgress nor InitializeUpgrades clears it.
    bool isFetchedGrowth = false;
    // Stage indices; -1 for none.
    int currentCosmeticData = -1;
    int previousCosmeticData = -1;
    Engine::Ref<PriceComponent> priceComponent;
    Engine::Ref<CosmeticsComponent> cosmeticsComponent;
    Engine::Ref<UpgradezoneComponent> zoneComponent;
    // Limits the error about missing stages to one per component.
    bool reportedNoStages_ = false;

    friend void ::RegisterProgressionTypes(Engine::TypeRegistry&);
};
