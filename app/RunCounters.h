#pragma once

#include "app/AutopilotBrain.h"
#include "engine/events/Event.h"

#include <string>

namespace bankfloor {

// What a run has done so far.
struct RunTotals {
    int items = 0;          // items deposited
    int upgradesMoney = 0;  // upgrade levels bought with money
    int upgradesAdvert = 0; // upgrade levels granted for a station's advert
    int offers = 0;         // storage offers taken (a free storage level)
    int rewardedShown = 0;
    int rewardedGranted = 0;
    int rewardedFailed = 0;
    int interstitials = 0;
};

// The progress line of one minute: the minute, game time, money, items deposited (in all and in the
// minute), upgrade levels (with money + by advert), offers taken, rewarded adverts (shown / rewarded
// / failed), interstitials shown and frames per second.
std::string MinuteLine(int minute, double gameTime, int money, const RunTotals& totals, int itemsInMinute,
                       double fps);
// The end of the run: the same totals, frames per second over the whole run and the peak memory.
std::string SummaryLine(double minutes, double gameTime, int money, const RunTotals& totals, double fps,
                        double peakMegabytes);

// Counts from the game's and the advertising facade's events, and from the autopilot's presses,
// which tell a level bought with money from one granted for an advert or an offer.
class RunCounters {
public:
    RunCounters();
    ~RunCounters();
    RunCounters(const RunCounters&) = delete;
    RunCounters& operator=(const RunCounters&) = delete;

    void Pressed(AutopilotBrain::Press press);
    const RunTotals& totals() const { return totals_; }

private:
    void Upgraded();

    RunTotals totals_;
    AutopilotBrain::Press pending_ = AutopilotBrain::Press::None;
    double pendingAt_ = 0;
    Engine::EventToken items_, upgraded_, shown_, granted_, failed_, interstitial_;
};

} // namespace bankfloor
