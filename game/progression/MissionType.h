#pragma once

#include <cstdint>

// The kind of a mission; also the category of storages and upgrades.
enum class MissionType : int32_t {
    None = 0,
    Worker = 1,
    GoldSafeUnlock = 2,
    SecuritySafeUnlock = 3,
    Stall = 4,
    Money = 5,
    Gold = 6,
    Security = 7,
    UpgradeCapacity = 8,
    UpgradeSpeed = 9,
    Credit = 10,
    SecurityUpgrade = 11,
    LoanOfficer = 12,
};

// Selects the remote growth row of an upgrade.
enum class EGrowthTag : int32_t {
    Default = 0,
    CashSafe = 1,
    GoldSafe = 2,
    SecuritiesSafe = 3,
    ProductionSafe = 4,
};
