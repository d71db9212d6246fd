#pragma once

#include <cstdint>
#include <string>

namespace Engine {
class TypeRegistry;
}

namespace Tavrin {

// Id of a game state and, by the same value, of the screen that belongs to it.
enum class EGamestate : int32_t {
    Loading = 1,
    Waiting = 2,
    Gameplay = 3,
    Pause = 10,
    Shared = 100,
    ItemsShared = 101,
    UpgradesShared = 102,
    PopupsShared = 103,
    InvestorShared = 104,
    RobberyShared = 105,
    UpgradeHubShared = 106,
    VipShared = 107,
    Settings = 108,
    UpgradeShopShared = 109,
    SecurityShared = 110,
    CollectionShared = 111,
    HintsShared = 112,
    StoragesShared = 113,
    Missions = 114,
    LoansShared = 115,
    Debug = 116,
    BonusRoom = 118,
    FadingShared = 119,
    Common = 120,
    NoConnection = 121,
    PointersShared = 122,
    MinigamesShared = 123,
    NotificationsShared = 124,
    Boosts = 125,
    LoansMinigame = 200,
    SafesMinigame = 201,
    RobberyMinigame = 202,
    PrintingMinigame = 203,
    CountingMinigame = 204,
    CollectionMinigame = 205,
};

// The member name ("Gameplay"); a value without a member is written as its number.
std::string ToString(EGamestate state);

void RegisterGamestateEnum(Engine::TypeRegistry& registry);

} // namespace Tavrin
