#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/OrderedSet.h"

#include <cstdint>
#include <map>
#include <string>

// Classes and kinds of the game that the run record names; the framework holds them weakly and
// never looks inside.
class ItemPanelUI;
class ScriptableItem;
class PlayerComponent;
class UpgradeComponent;
class MachineryComponent;
class LoandeskComponent;
enum class ItemType : int32_t;
enum class EBoostType : int32_t;

namespace Tavrin {

// The unsaved record of one run, new at every scene start and shared by every system.
class GameData {
public:
    bool IsLoansMenuOpen = false;
    bool IsBonusMenuOpen = false;
    bool IsCollectionMenuOpen = false;
    bool IsUpgradesMenuOpen = false;
    bool IsUpgradesHubMenuOpen = false;
    bool IsUpgradesShopMenuOpen = false;
    bool IsShopMenuOpen = false;
    bool IsMinigameEndScreenOpen = false;
    bool IsBonusInProgress = false;
    bool IsRobberyInProgress = false;
    bool IsCollectionInProgress = false;
    std::map<ItemType, Engine::Ref<ItemPanelUI>> ItemPanels;
    int ExtraItemReward = 0;
    bool IsMinigamesEnabled = true;
    bool IsBoostActive = false;
    EBoostType ActiveBoost = static_cast<EBoostType>(0); // Null
    int SafetyLevel = 0;
    float IncomeModifier = 1;
    float NextClientDelay = 0;
    float NextRobberyDelay = 0;
    float NextApplicantDelay = 0;
    float DropzoneExtraDelay = 0;
    Engine::Ref<Engine::Transform> PlayerTransform;
    Engine::Ref<::PlayerComponent> PlayerComponent;
    // Registries: members remove themselves before they go.
    Engine::OrderedSet<LoandeskComponent*> LoanBubbles;
    Engine::OrderedSet<ScriptableItem*> AllowedItems;
    std::string AdvertPlacement;
    float InterstitialCooldown = 60;
    bool ReviewMode = false;
    bool IsInteracting = false;
    bool IsInteractingNpc = false;
    bool IsPlayingMinigame = false;
    bool IsShowingMinigameInterstitial = true;
    std::map<std::string, Engine::Ref<UpgradeComponent>> UpgradablesData;
    std::map<std::string, Engine::Ref<MachineryComponent>> MachineryData;
    std::map<std::string, Engine::Ref<Engine::GameObject>> GameObjects;
    float BankLevel = 0;
};

} // namespace Tavrin
