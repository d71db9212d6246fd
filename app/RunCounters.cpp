#include "app/RunCounters.h"

#include "engine/core/World.h"
#include "game/core/StorageComponent.h"
#include "game/progression/UpgradeComponent.h"
#include "sdk/ads/ZVSDK.h"

#include <cmath>
#include <cstdio>

namespace bankfloor {

namespace {

using Quarlo::VarozIrivez::ZVSDK;
using Press = AutopilotBrain::Press;

// A press is answered by the level it buys at once, or by the grant after its advert (some seconds
// of the advert, the game clock standing still).
constexpr double kBuyAnswerSeconds = 1;
constexpr double kAdvertAnswerSeconds = 30;

std::string Totals(const RunTotals& t) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "upgrades %d+%d offers %d rewarded %d/%d/%d interstitials %d",
                  t.upgradesMoney, t.upgradesAdvert, t.offers, t.rewardedShown, t.rewardedGranted,
                  t.rewardedFailed, t.interstitials);
    return buffer;
}

} // namespace

std::string MinuteLine(int minute, double gameTime, int money, const RunTotals& totals, int itemsInMinute,
                       double fps) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "min %d game %.1f money %d items %d +%d ", minute, gameTime, money,
                  totals.items, itemsInMinute);
    return buffer + Totals(totals) + " fps " + std::to_string(std::llround(fps));
}

std::string SummaryLine(double minutes, double gameTime, int money, const RunTotals& totals, double fps,
                        double peakMegabytes) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "total min %g game %.1f money %d items %d ", minutes, gameTime, money,
                  totals.items);
    char tail[64];
    std::snprintf(tail, sizeof tail, " fps %lld peak memory %.1f MB", std::llround(fps), peakMegabytes);
    return buffer + Totals(totals) + tail;
}

RunCounters::RunCounters() {
    items_ = StorageComponent::OnStorageReceivedItem.Add([this](ItemType, int, Engine::Transform*) { ++totals_.items; });
    upgraded_ = UpgradeComponent::OnUpgraded.Add([this](UpgradeComponent*) { Upgraded(); });
    shown_ = ZVSDK::VideoDisplayEvent.Add([this] { ++totals_.rewardedShown; });
    granted_ = ZVSDK::VideoSuccessEvent.Add([this] { ++totals_.rewardedGranted; });
    failed_ = ZVSDK::VideoFailEvent.Add([this] { ++totals_.rewardedFailed; });
    interstitial_ = ZVSDK::InterstitialDisplayEvent.Add([this] { ++totals_.interstitials; });
}

RunCounters::~RunCounters() {
    StorageComponent::OnStorageReceivedItem.Remove(items_);
    UpgradeComponent::OnUpgraded.Remove(upgraded_);
    ZVSDK::VideoDisplayEvent.Remove(shown_);
    ZVSDK::VideoSuccessEvent.Remove(granted_);
    ZVSDK::VideoFailEvent.Remove(failed_);
    ZVSDK::InterstitialDisplayEvent.Remove(interstitial_);
}

void RunCounters::Pressed(Press press) {
    if (press == Press::OfferRefuse || press == Press::None) return;
    pending_ = press;
    pendingAt_ = Engine::World::Current().clock().unscaledTime;
}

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
    default: return;
    }
    // One level per press: the buy button takes one press per level.
    pending_ = Press::None;
}

} // namespace bankfloor
