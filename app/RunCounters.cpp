/*
 * Counts what happens in a run by listening to the game's events, and formats the counts as log
 * lines. The constructor subscribes and the destructor unsubscribes; in between, events add to the
 * totals directly or, for robberies, collect in told_ until AfterFrame passes them to
 * RobberyWatch. Upgrades are credited by pairing the last press that asked for a level with the
 * upgrade event that follows it. State and ShownSlots keep nothing and search the live scene
 * whenever they are called.
 */
#include "app/RunCounters.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/core/Bootstrap.h"
#include "framework/core/GameSystem.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "game/bank/ClientComponent.h"
#include "game/bank/ClientsSystem.h"
#include "game/bank/HostageComponent.h"
#include "game/bank/RobberySystem.h"
#include "game/core/ItemsSystem.h"
#include "game/core/PlayerComponent.h"
#include "game/core/StackComponent.h"
#include "game/core/WorkerComponent.h"
#include "game/progression/BankSystem.h"
#include "game/core/StorageComponent.h"
#include "game/progression/UpgradeComponent.h"
#include "sdk/ads/ZVSDK.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>
#include <utility>

namespace bankfloor {

namespace {

using Quarlo::VarozIrivez::ZVSDK;
using Press = AutopilotBrain::Press;

// A press is answered by the level it buys at once, or by the grant after its advert (some seconds
// of the advert, the game clock standing still).
constexpr double kBuyAnswerSeconds = 1;
constexpr double kAdvertAnswerSeconds = 30;

// Shared by the minute and summary lines, so both show these fields in the same order. It has no
// space at either end: the text before it must end with one and the text after it must start with
// one.
std::string Totals(const RunTotals& t) {
    char buffer[200];
    std::snprintf(buffer, sizeof buffer,
                  "upgrades %d+%d offers %d rewarded %d/%d/%d interstitials %d served %d/%d angry %d",
                  t.upgradesMoney, t.upgradesAdvert, t.offers, t.rewardedShown, t.rewardedGranted,
                  t.rewardedFailed, t.interstitials, t.servedByPlayer, t.servedByWorkers, t.leftAngry);
    return buffer;
}

// Height is left out, so a difference in y between two pivots does not affect who counts as
// nearest.
float Ground(const Engine::Vector3& a, const Engine::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

} // namespace

// Joins the fields in a fixed order. Deposits are listed per worker in the order of their first
// deposit, so counts of 3 and 5 read "3/5", and a run without deposits shows "0". The number of
// items in the minute comes from the caller, which keeps the earlier total.
std::string MinuteLine(int minute, double gameTime, int money, const RunTotals& totals, int itemsInMinute,
                       const RunState& state, double fps) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "min %d game %.1f money %d items %d +%d ", minute, gameTime, money,
                  totals.items, itemsInMinute);
    std::string deposits;
    for (int items : totals.workerItems) {
        if (!deposits.empty()) deposits += '/';
        deposits += std::to_string(items);
    }
    char state_[200];
    std::snprintf(state_, sizeof state_, " workers %d customers %d/%d over %d deposits %s bank %d prestige %d/%d",
                  state.workers, state.customers, state.capacity, totals.framesOverCapacity,
                  deposits.empty() ? "0" : deposits.c_str(), state.bank, state.prestige, state.required);
    return buffer + Totals(totals) + state_ + RobberyFields(state.safety, totals.robbery) + " fps " +
           std::to_string(std::llround(fps));
}

// The lists are taken by value because they are sorted here, which makes the line independent of
// the order in which the scene search finds the objects. Entries with the same slot keep their
// given order. A storage in slot 1 with amount 5 and 2 extra levels reads "1:5+2"; an upgrade in
// slot 3 at level 4 reads "3:4".
std::string StartLine(int bank, std::vector<SlotState> storages, std::vector<SlotState> upgrades) {
    auto bySlot = [](const SlotState& a, const SlotState& b) { return a.slot < b.slot; };
    std::stable_sort(storages.begin(), storages.end(), bySlot);
    std::stable_sort(upgrades.begin(), upgrades.end(), bySlot);
    std::string line = "start bank " + std::to_string(bank) + " storages";
    for (const SlotState& s : storages)
        line += " " + std::to_string(s.slot) + ":" + std::to_string(s.amount) + "+" + std::to_string(s.extraLevels);
    line += " upgrades";
    for (const SlotState& u : upgrades) line += " " + std::to_string(u.slot) + ":" + std::to_string(u.amount);
    return line;
}

// Appends to both lists without clearing them, so pass empty ones for a fresh picture. Upgrades
// have no extra levels, so theirs is set to 0.
void ShownSlots(std::vector<SlotState>& storages, std::vector<SlotState>& upgrades) {
    for (const StorageComponent* s : Engine::FindObjectsOfType<StorageComponent>())
        storages.push_back({s->GetUniqueID(), s->GetAmount(), s->GetExtraLevels()});
    for (const UpgradeComponent* u : Engine::FindObjectsOfType<UpgradeComponent>())
        upgrades.push_back({u->GetUniqueID(), u->GetRealLevel(), 0});
}

std::string BankLine(int bank, double minutes, double gameTime, int moneyBefore, int money) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "entered bank %d min %.2f game %.1f money %d (before the move %d)", bank,
                  minutes, gameTime, money, moneyBefore);
    return buffer;
}

// Unlike the minute line, this one also reports the frames the player was held after a robbery. %g
// drops trailing zeros, so ten minutes print as "10" and half a minute as "0.5".
std::string SummaryLine(double minutes, double gameTime, int money, const RunTotals& totals, double fps,
                        double peakMegabytes) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "total min %g game %.1f money %d items %d ", minutes, gameTime, money,
                  totals.items);
    char tail[64];
    std::snprintf(tail, sizeof tail, " fps %lld peak memory %.1f MB", std::llround(fps), peakMegabytes);
    const RobberyTotals& r = totals.robbery;
    char robberies[96];
    std::snprintf(robberies, sizeof robberies, " robberies %d/%d/%d taken %d held after %d", r.repelled, r.police,
                  r.lost, r.taken, r.heldAfter);
    return buffer + Totals(totals) + robberies + tail;
}

// Every handler captures this, so the object must stay at its address for as long as it is
// subscribed. Each token is kept because the destructor needs it to remove its handler.
RunCounters::RunCounters() {
    items_ = StorageComponent::OnStorageReceivedItem.Add([this](ItemType, int, Engine::Transform*) { ++totals_.items; });
    upgraded_ = UpgradeComponent::OnUpgraded.Add([this](UpgradeComponent*) { Upgraded(); });
    shown_ = ZVSDK::VideoDisplayEvent.Add([this] {
        ++totals_.rewardedShown;
        told_.advertShown = true;
    });
    // Any granted rewarded advert sets the note, whatever it was watched for. RobberyWatch
    // considers it only when the police button was pressed during the robbery.
    granted_ = ZVSDK::VideoSuccessEvent.Add([this] {
        ++totals_.rewardedGranted;
        told_.granted = true;
    });
    // Several deductions in one frame add up. They go to told_ rather than to the totals because
    // the amount taken is settled only when the robbery ends.
    deducted_ = RobberySystem::OnDeductMoney.Add([this](int amount) { told_.deducted += amount; });
    repelled_ = RobberySystem::OnRobberyRepelled.Add([this] { told_.repelled = true; });
    failed_ = ZVSDK::VideoFailEvent.Add([this] { ++totals_.rewardedFailed; });
    interstitial_ = ZVSDK::InterstitialDisplayEvent.Add([this] { ++totals_.interstitials; });
    left_ = ClientComponent::OnQueueLeaving.Add([this](ClientComponent* c) { CustomerLeft(c); });
    // Carriers and production workers raise separate events but share one list of deposit counts.
    carrier_ = WorkerComponent::WorkerStackDeposited.Add([this](WorkerComponent* w) { WorkerDeposited(w); });
    production_ = ProductionWorkerComponent::WorkerStackDeposited.Add(
        [this](ProductionWorkerComponent* w) { WorkerDeposited(w); });
}

// The events outlive this object, and a handler left behind would be called with a dangling this.
// A subscription added to the constructor needs its removal here.
RunCounters::~RunCounters() {
    StorageComponent::OnStorageReceivedItem.Remove(items_);
    UpgradeComponent::OnUpgraded.Remove(upgraded_);
    ZVSDK::VideoDisplayEvent.Remove(shown_);
    ZVSDK::VideoSuccessEvent.Remove(granted_);
    ZVSDK::VideoFailEvent.Remove(failed_);
    ZVSDK::InterstitialDisplayEvent.Remove(interstitial_);
    ClientComponent::OnQueueLeaving.Remove(left_);
    WorkerComponent::WorkerStackDeposited.Remove(carrier_);
    ProductionWorkerComponent::WorkerStackDeposited.Remove(production_);
    RobberySystem::OnDeductMoney.Remove(deducted_);
    RobberySystem::OnRobberyRepelled.Remove(repelled_);
}

// A customer leaving with nothing left was served, by the grabber nearest to it (the player or a
// carrier: only they take from customers); one leaving with items left angry, unless the move
// between banks sent it away.
void RunCounters::CustomerLeft(ClientComponent* customer) {
    if (!customer) return;
    // A customer without a stack is treated like one with an empty stack, as served.
    const StackComponent* stack = customer->GetStack();
    if (stack && stack->GetCount() > 0) {
        const auto* bank = Engine::FindObjectOfType<BankSystem>();
        if (!bank || !bank->IsMoving()) ++totals_.leftAngry;
        return;
    }
    // Both distances start at the largest float, so a side with nobody in the scene cannot be
    // nearer. The comparison is strict: a worker at 1.2 beats the player at 3.0, but at equal
    // distances, or with neither found, the player gets the credit.
    const Engine::Vector3 at = customer->transform().position();
    float player = std::numeric_limits<float>::max(), worker = player;
    for (const PlayerComponent* p : Engine::FindObjectsOfType<PlayerComponent>())
        player = std::min(player, Ground(p->transform().position(), at));
    for (const WorkerComponent* w : Engine::FindObjectsOfType<WorkerComponent>())
        worker = std::min(worker, Ground(w->transform().position(), at));
    ++(worker < player ? totals_.servedByWorkers : totals_.servedByPlayer);
}

void RunCounters::WorkerDeposited(const Engine::Object* worker) {
    if (!worker) return;
    // emplace offers the next free index but leaves a known worker's entry as it is. The third
    // worker to deposit gets index 2 and keeps it, as entries are not removed, so its place in the
    // deposits field stays the same through the run.
    auto [it, added] = workerIndex_.emplace(worker->GetInstanceID(), totals_.workerItems.size());
    if (added) totals_.workerItems.push_back(0);
    // Counts one per deposit event, whichever kind of worker raised it.
    ++totals_.workerItems[it->second];
}

// Call this once after each frame, before asking for a finished robbery, since the events of the
// frame are evaluated here. The search for the clients system runs on the first call without one
// and then on every 60th, because the counter advances only while it is missing.
void RunCounters::AfterFrame() {
    WatchRobberies();
    // Looked for again now and then while the scene has none.
    if (!clients_ && framesWithout_++ % 60 == 0)
        clients_ = Engine::Ref<ClientsSystem>(Engine::FindObjectOfType<ClientsSystem>());
    // Being exactly at capacity is fine; only frames with more customers than that count.
    if (const ClientsSystem* clients = clients_.Get())
        if (static_cast<int>(ClientComponent::Hashset.size()) > clients->GetCurrentCapacity()) ++totals_.framesOverCapacity;
}

void RunCounters::WatchRobberies() {
    // Looked for again now and then while the scene has none.
    if ((!robberySystem_ || !hostage_) && robberyLookups_++ % 60 == 0) {
        // Both references are looked up again if either is missing, so a scene that lacks one of
        // them repeats both searches every 60 frames.
        robberySystem_ = Engine::Ref<RobberySystem>(Engine::FindObjectOfType<RobberySystem>());
        if (const auto* player = Engine::FindObjectOfType<PlayerComponent>())
            hostage_ = Engine::Ref<HostageComponent>(player->GetComponent<HostageComponent>());
    }
    const auto& clock = Engine::World::Current().clock();
    RobberyWatch::Frame frame;
    frame.time = clock.time;
    frame.unscaled = clock.unscaledTime;
    frame.balance = ItemsSystem::i ? ItemsSystem::i->GetItemAmount(ItemType::Salary) : 0;
    // Without a robbery system or its game data the frame keeps its defaults: no robbery in
    // progress and safety 0. With scene false, a held player is not counted either.
    if (const RobberySystem* system = robberySystem_.Get()) {
        frame.scene = true;
        if (const auto& game = Tavrin::GameSystemAccess::Game(*system)) {
            frame.inProgress = game->IsRobberyInProgress;
            frame.safety = game->SafetyLevel;
        }
    }
    frame.playerHeld = hostage_ && hostage_->IsHostage();
    // The exchange empties told_ as it hands it over; otherwise the same deduction would be added
    // again next frame. robberyEnd_ is written only when a robbery ended, so a quiet frame does
    // not wipe a result still waiting to be taken.
    if (auto end = robberies_.Observe(frame, std::exchange(told_, {}))) robberyEnd_ = end;
    totals_.robbery = robberies_.totals();
}

// Reads the scene afresh, and whatever is missing leaves its field at the default. Several
// scene-wide searches make it suited to occasional log lines rather than to every frame.
RunState RunCounters::State() {
    RunState state;
    for (const WorkerComponent* w : Engine::FindObjectsOfType<WorkerComponent>()) state.workers += w != nullptr;
    for (const ProductionWorkerComponent* w : Engine::FindObjectsOfType<ProductionWorkerComponent>())
        state.workers += w != nullptr;
    state.customers = static_cast<int>(ClientComponent::Hashset.size());
    if (const auto* clients = Engine::FindObjectOfType<ClientsSystem>()) state.capacity = clients->GetCurrentCapacity();
    if (const auto* bank = Engine::FindObjectOfType<BankSystem>()) {
        if (const auto& player = Tavrin::GameSystemAccess::Player(*bank)) {
            state.bank = player->CurrentBank;
            state.prestige = player->CurrentPrestigeMoney;
        }
        if (const BankData* data = bank->GetCurrentBankData()) state.required = data->RequiredMoney;
        if (const auto& game = Tavrin::GameSystemAccess::Game(*bank)) state.safety = game->SafetyLevel;
    }
    return state;
}

// A police press goes to RobberyWatch and leaves a pending purchase alone. A new request for a
// level replaces an unanswered one, so only the latest press can be credited.
void RunCounters::Pressed(Press press) {
    if (press == Press::Police) robberies_.PolicePressed(Engine::World::Current().clock().unscaledTime);
    // Only presses that ask for a level.
    if (press != Press::Buy && press != Press::AdvertBuy && press != Press::OfferAccept) return;
    pending_ = press;
    pendingAt_ = Engine::World::Current().clock().unscaledTime;
}

// Credits an upgrade to the press before it if it came in time on the unscaled clock. An advert
// purchase pressed at 100 and answered at 112 counts, being within 30 seconds; a money purchase
// pressed at 100 and answered at 102 does not, as its limit is 1. A late answer still uses up the
// press.
void RunCounters::Upgraded() {
    const double since = Engine::World::Current().clock().unscaledTime - pendingAt_;
    switch (pending_) {
    case Press::Buy:
        if (since <= kBuyAnswerSeconds) ++totals_.upgradesMoney;
        break;
    case Press::AdvertBuy:
        if (since <= kAdvertAnswerSeconds) ++totals_.upgradesAdvert;
        break;
    case Press::OfferAccept:
        if (since <= kAdvertAnswerSeconds) ++totals_.offers;
        break;
    // With no press pending, the upgrade came from something else and is left out of all three
    // counts.
    default: return;
    }
    // One level per press: the buy button takes one press per level.
    pending_ = Press::None;
}

} // namespace bankfloor
