#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quarlo::VarozIrivez {

// The player's lifetime advert revenue: stored across runs, handed to the conversion reporter, and
// reported once the first time it passes each threshold.
class AdImpressionTracker : public Engine::Component {
public:
    static constexpr const char* StoreKey = "ZV_LIFETIME_REVENUE";

    std::vector<double> revenueFloors{0.1, 0.2, 0.3, 0.4, 0.5, 1, 2};
    int32_t actualFloor = 0;
    double lifetimeRevenue = 0;

    void GetLifetimeRevenue();
    void IncreaseLifetimeRevenue(std::optional<double> revenue);
};

} // namespace Quarlo::VarozIrivez
