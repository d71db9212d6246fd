#pragma once

#include "app/AutopilotBrain.h"
#include "app/RobberyWatch.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ClientComponent;
class ClientsSystem;
class HostageComponent;
class RobberySystem;
namespace Engine {
class Object;
}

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
    int servedByPlayer = 0;  // customers who left with their items handed over to the player
    int servedByWorkers = 0; // ... to a worker
    int leftAngry = 0;       // customers who left with their items (their patience ran out)
    int framesOverCapacity = 0; // frames that ended with more customers in the bank than its capacity
    // Items each worker deposited, in the order they first did; a worker that deposited nothing yet
    // is not listed.
    std::vector<int> workerItems;
    RobberyTotals robbery;
};

// The state of the game at a line: workers at work, customers in the bank against the capacity, the
// bank shown and its prestige count against the requirement.
struct RunState {
    int workers = 0, customers = 0, capacity = 0;
    int bank = 0, prestige = 0, required = 0;
    int safety = 0;
};

// The progress line of one minute: the minute, game time, money, items deposited (in all and in the
// minute), upgrade levels (with money + by advert), offers taken, rewarded adverts (shown / rewarded
// / failed), interstitials shown and frames per second.
std::string MinuteLine(int minute, double gameTime, int money, const RunTotals& totals, int itemsInMinute,
                       const RunState& state, double fps);
// A storage's or upgrade's record slot with what it holds.
struct SlotState {
    int slot = 0;
    int amount = 0; // a storage's amount, an upgrade's raw level
    int extraLevels = 0;
};
// The world as the restore left it: the bank, each shown storage (slot:amount+extra levels) and each
// shown upgrade (slot:raw level), in slot order.
std::string StartLine(int bank, std::vector<SlotState> storages, std::vector<SlotState> upgrades);
// The shown storages and upgrades of the world now.
void ShownSlots(std::vector<SlotState>& storages, std::vector<SlotState>& upgrades);
// The moment a new bank is entered, with the money before the move and now.
std::string BankLine(int bank, double minutes, double gameTime, int moneyBefore, int money);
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
    // The game's state now.
    static RunState State();
    // Watches, after every frame, the customers against the capacity and the robberies.
    void AfterFrame();
    // The robbery that ended in the last frame, once.
    std::optional<RobberyEnd> TakeRobberyEnd() { return std::exchange(robberyEnd_, std::nullopt); }

private:
    void Upgraded();
    void CustomerLeft(ClientComponent* customer);
    void WorkerDeposited(const Engine::Object* worker);

    RunTotals totals_;
    // The robberies, from the game's flags and events and the player's hostage state.
    void WatchRobberies();
    RobberyWatch robberies_;
    RobberyWatch::Told told_;
    std::optional<RobberyEnd> robberyEnd_;
    Engine::Ref<RobberySystem> robberySystem_;
    Engine::Ref<HostageComponent> hostage_;
    int64_t robberyLookups_ = 0;
    std::map<uint64_t, size_t> workerIndex_;
    Engine::Ref<ClientsSystem> clients_;
    int64_t framesWithout_ = 0;
    AutopilotBrain::Press pending_ = AutopilotBrain::Press::None;
    double pendingAt_ = 0;
    Engine::EventToken items_, upgraded_, shown_, granted_, failed_, interstitial_, left_, carrier_, production_,
        deducted_, repelled_;
};

} // namespace bankfloor
