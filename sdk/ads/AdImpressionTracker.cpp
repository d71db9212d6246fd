/*
 * Keeps a running total of advert revenue in player preferences and derives a conversion value and
 * revenue-floor events from it. GetLifetimeRevenue has to run before the first increase, because
 * each increase overwrites the stored total with the one in memory.
 */
#include "sdk/ads/AdImpressionTracker.h"

#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "sdk/ads/ConversionReporter.h"
#include "sdk/core/locator/Core.h"
#include "sdk/services/firebase/IFirebaseService.h"

#include <cmath>

namespace Quarlo::VarozIrivez {

void AdImpressionTracker::GetLifetimeRevenue() {
    lifetimeRevenue = 0;
    if (!Engine::PlayerPrefs::HasKey(StoreKey)) return;
    double stored = 0;
    if (Engine::Invariant::TryParse(Engine::PlayerPrefs::GetString(StoreKey), stored) ==
        Engine::Invariant::ParseResult::Ok)
        lifetimeRevenue = stored;
}

// Without a revenue the total stays as it is, but the conversion value, the floors and the store
// are still brought up to date.
void AdImpressionTracker::IncreaseLifetimeRevenue(std::optional<double> revenue) {
    if (revenue) {
        // A broken report must not poison the stored total for good.
        if (std::isfinite(*revenue) && *revenue >= 0)
            lifetimeRevenue += *revenue;
        else
            Engine::Log::Warning("AdImpressionTracker :: ignored an advert revenue that is not a finite amount of "
                                 "0 or more: " +
                                 Engine::Invariant::ToString(*revenue));
    }
    if (ConversionReporter::Instance)
        ConversionReporter::Instance->UpdateConversionValue(static_cast<float>(lifetimeRevenue));
    auto analytics = Velmora::Core::GetService<Velmora::Firebase::IFirebaseService>();
    // One increase can pass several floors: a total of 0.25 passes 0.1 and 0.2, then stops at 0.3.
    // The floors must be in ascending order, since the loop ends at the first one not exceeded; a
    // total equal to a floor has not passed it.
    while (actualFloor < static_cast<int32_t>(revenueFloors.size()) && lifetimeRevenue > revenueFloors[actualFloor]) {
        double floor = revenueFloors[actualFloor];
        ++actualFloor;
        if (!analytics) continue;
        // Dots become underscores, so the floor 0.1 is reported as ad_revenue_over_0_1.
        std::string name = "ad_revenue_over_" + Engine::Invariant::ToString(floor);
        for (char& c : name)
            if (c == '.') c = '_';
        analytics->LogEventOnce(name);
    }
    Engine::PlayerPrefs::SetString(StoreKey, Engine::Invariant::ToString(lifetimeRevenue, "G15"));
}

} // namespace Quarlo::VarozIrivez
