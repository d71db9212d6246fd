/*
 * Gives each game state its name, for logs and for the type registry, from a single table, so the
 * two cannot drift apart. ToString searches the table and RegisterGamestateEnum feeds it row by
 * row to the registry.
 */
#include "framework/core/EGamestate.h"

#include "engine/reflection/TypeRegistry.h"

#include <array>
#include <utility>

namespace Tavrin {

namespace {
using E = EGamestate;
// One table for the log names and the registered enum.
constexpr std::array<std::pair<const char*, E>, 35> kMembers{{
    {"Loading", E::Loading},
    {"Waiting", E::Waiting},
    {"Gameplay", E::Gameplay},
    {"Pause", E::Pause},
    {"Shared", E::Shared},
    {"ItemsShared", E::ItemsShared},
    {"UpgradesShared", E::UpgradesShared},
    {"PopupsShared", E::PopupsShared},
    {"InvestorShared", E::InvestorShared},
    {"RobberyShared", E::RobberyShared},
    {"UpgradeHubShared", E::UpgradeHubShared},
    {"VipShared", E::VipShared},
    {"Settings", E::Settings},
    {"UpgradeShopShared", E::UpgradeShopShared},
    {"SecurityShared", E::SecurityShared},
    {"CollectionShared", E::CollectionShared},
    {"HintsShared", E::HintsShared},
    {"StoragesShared", E::StoragesShared},
    {"Missions", E::Missions},
    {"LoansShared", E::LoansShared},
    {"Debug", E::Debug},
    {"BonusRoom", E::BonusRoom},
    {"FadingShared", E::FadingShared},
    {"Common", E::Common},
    {"NoConnection", E::NoConnection},
    {"PointersShared", E::PointersShared},
    {"MinigamesShared", E::MinigamesShared},
    {"NotificationsShared", E::NotificationsShared},
    {"Boosts", E::Boosts},
    {"LoansMinigame", E::LoansMinigame},
    {"SafesMinigame", E::SafesMinigame},
    {"RobberyMinigame", E::RobberyMinigame},
    {"PrintingMinigame", E::PrintingMinigame},
    {"CountingMinigame", E::CountingMinigame},
    {"CollectionMinigame", E::CollectionMinigame},
}};
} // namespace

std::string ToString(EGamestate state) {
    // The table's size is written out: a new row needs the 35 raised or the code does not compile,
    // while too large a number leaves trailing rows with a null name, which this loop could
    // return.
    for (const auto& [name, value] : kMembers)
        if (value == state) return name;
    // A value without a row, such as one cast from a stored number, comes out as digits: an
    // unlisted 99 gives "99".
    return std::to_string(static_cast<int32_t>(state));
}

void RegisterGamestateEnum(Engine::TypeRegistry& registry) {
    auto e = registry.Enum<EGamestate>("Tavrin.EGamestate");
    for (const auto& [name, value] : kMembers)
        e.Value(name, value);
}

} // namespace Tavrin
