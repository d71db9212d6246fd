#include "app/Autopilot.h"
#include "app/RunCounters.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/data/PlayerDataInstaller.h"
#include "game/core/ItemsSystem.h"
#include "game/core/StackComponent.h"
#include "game/core/StorageComponent.h"
#include "game/progression/UpgradeComponent.h"
#include "game/progression/UpgradezoneComponent.h"
#include "platform/vendors/Vendors.h"
#include "sdk/ads/ZVSDK.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/scenarios/BankSceneFixture.h"

#include <algorithm>
#include <limits>
#include <map>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <nlohmann/json.hpp>

namespace {

using Press = bankfloor::AutopilotBrain::Press;
using Quarlo::VarozIrivez::ZVSDK;

// The shipped bank scene played by the autopilot, frame by frame as the program plays it, over the
// simulated advertising network filling every request or none.
class AutopilotScenarioBase : public Scenarios::BankSceneFixture {
protected:
    explicit AutopilotScenarioBase(bool fill) {
        ZVSDK::ResetForTests();
        Platform::Vendors::Sdks::ResetForTests();
        Platform::Vendors::AdMediationScript script;
        script.fill = fill;
        Platform::Vendors::Sdks::Emplace<Platform::Vendors::SimulatedAdMediationSdk>(script);
    }
    ~AutopilotScenarioBase() override { Platform::Vendors::Sdks::ResetForTests(); }
    void SetUp() override {
        BankSceneFixture::SetUp();
        autopilot = std::make_unique<bankfloor::Autopilot>(world.world(), world.registry());
        // After the facade's reset of the constructor: the counters listen to its events.
        counters = std::make_unique<bankfloor::RunCounters>();
        autopilot->onPress = [this](Press press) {
            counters->Pressed(press);
            presses.emplace_back(press, Now());
        };
    }
    double Now() { return world.world().clock().unscaledTime; }
    // Plays until the predicate holds or the seconds of unscaled time have passed; true when it held.
    bool Play(const std::function<bool()>& until, double seconds) {
        const double end = Now() + seconds;
        while (Now() < end) {
            autopilot->BeforeFrame();
            world.StepFrames(1);
            if (until()) return true;
        }
        return false;
    }
    float GroundDistance(const Engine::Vector3& to) const {
        const Engine::Vector3 at = player->transform().position();
        return std::hypot(at.x - to.x, at.z - to.z);
    }
    static StorageComponent& CashStorage() {
        for (StorageComponent* s : StorageComponent::Hashset)
            if (s->GetItemType() == ItemType::Cash) return *s;
        throw std::logic_error("no cash storage");
    }
    static int Money() { return ItemsSystem::i->GetItemAmount(ItemType::Salary); }
    // The player record as saved.
    static nlohmann::json Saved() {
        return nlohmann::json::parse(Engine::PlayerPrefs::GetString(Tavrin::PlayerDataInstaller::kSaveKey, "{}"));
    }
    bool Pressed(Press press) const {
        return std::any_of(presses.begin(), presses.end(), [&](const auto& p) { return p.first == press; });
    }

    std::unique_ptr<bankfloor::Autopilot> autopilot;
    std::unique_ptr<bankfloor::RunCounters> counters;
    std::vector<std::pair<Press, double>> presses;
};

class AutopilotScenarioTest : public AutopilotScenarioBase {
protected:
    AutopilotScenarioTest() : AutopilotScenarioBase(true) {}
};

class AutopilotNoFillScenarioTest : public AutopilotScenarioBase {
protected:
    AutopilotNoFillScenarioTest() : AutopilotScenarioBase(false) {}
};

// The autopilot walks the player by the stick alone to the printed paper and fills its stack; a first
// press that lands on a screen above the stick is lifted and made again.
TEST_F(AutopilotScenarioTest, TheStickTakesThePlayerToThePrintedPaper) {
    Engine::Canvas& cover = UiTest::MakeCanvas("Cover", 1000);
    UiTest::MakeImage("Curtain", cover.transform(), {.size = {5000, 5000}});
    const Engine::Vector3 start = player->transform().position();
    Play([] { return false; }, 0.5);
    EXPECT_EQ(Engine::Vector3::Distance(player->transform().position(), start), 0) << "the stick is covered";
    Engine::Destroy(cover.gameObject());
    StackComponent& stack = *player->GetStack();
    // On the way it may cross the cash printer's output, which hands its cash out too.
    auto paper = [&] {
        return std::count_if(stack.GetContents().begin(), stack.GetContents().end(),
                             [](const auto& item) { return item && item->itemType == ItemType::PrintingPaper; });
    };
    // It reads the stations' prices on the way first.
    EXPECT_TRUE(Play([&] { return paper() > 0; }, 60));
}

// Printed cash carried into the storage pays for the cheapest level at the stations, bought with the
// buy face; the balance and the saved record show both.
TEST_F(AutopilotNoFillScenarioTest, CashCarriedIntoAStoragePaysForTheCheapestLevel) {
    int cheapest = std::numeric_limits<int>::max();
    for (UpgradezoneComponent* zone : Engine::FindObjectsOfType<UpgradezoneComponent>())
        cheapest = std::min(cheapest, zone->upgradeComponent->GetPrice());
    ItemsSystem::i->SetItem(ItemType::Salary, cheapest - 10, false);
    int paid = 0;
    UpgradeComponent* bought = nullptr;
    auto received = StorageComponent::OnStorageReceivedItem.Add([&](ItemType, int amount, Engine::Transform*) { paid += amount; });
    auto upgraded = UpgradeComponent::OnUpgraded.Add([&](UpgradeComponent* upgrade) { bought = upgrade; });
    ASSERT_TRUE(Play([&] { return counters->totals().upgradesMoney > 0; }, 120));
    StorageComponent::OnStorageReceivedItem.Remove(received);
    UpgradeComponent::OnUpgraded.Remove(upgraded);
    ASSERT_NE(bought, nullptr);
    EXPECT_GE(paid, 10) << "it carried cash in first";
    EXPECT_EQ(bought->GetLevel(), 1);
    EXPECT_EQ(Money(), cheapest - 10 + paid - cheapest) << "the cheapest level was bought";
    EXPECT_TRUE(Pressed(Press::Buy));
    const nlohmann::json saved = Saved();
    EXPECT_EQ(saved["UpgradeData"][bought->GetUniqueID()], 1);
    EXPECT_EQ(saved["ItemData"][0], Money());
}

// A full storage's zone offers a free level; with empty hands the autopilot goes there first and
// accepts, the simulated advert runs for 5 s of unscaled time with the game clock stopped, and the
// level comes after it, saved.
TEST_F(AutopilotScenarioTest, AFullStorageOffersALevelForAnAdvert) {
    StorageComponent& storage = CashStorage();
    UpgradeComponent& safe = *storage.GetUpgrade();
    // The network's first advert is loaded before the storage fills.
    ASSERT_TRUE(world.RunUntil([] { return ZVSDK::IsRewardedReady(""); }, 15));
    storage.SetAmount(storage.GetCapacity());
    ASSERT_TRUE(Play([&] { return Pressed(Press::OfferAccept); }, 120));
    const double pressed = Now();
    const int level = safe.GetLevel();
    const int capacity = storage.GetCapacity();
    EXPECT_EQ(storage.GetAmount(), capacity) << "it was full";
    double stoppedFor = 0;
    ASSERT_TRUE(Play(
        [&] {
            if (Engine::Time::timeScale() == 0.f) stoppedFor += world.world().clock().unscaledDeltaTime;
            return safe.GetLevel() > level;
        },
        10));
    EXPECT_NEAR(Now() - pressed, 5.5, 0.3) << "granted when the advert closed";
    EXPECT_GE(stoppedFor, 5) << "the game clock stood still while the advert showed";
    EXPECT_EQ(safe.GetLevel(), level + 1);
    EXPECT_GT(storage.GetCapacity(), capacity);
    EXPECT_EQ(counters->totals().offers, 1);
    EXPECT_EQ(Saved()["UpgradeData"][safe.GetUniqueID()], level + 1);
}

// Ten minutes of a new player: a level within two minutes and at least three in all, deposits in
// every minute from the second on, adverts granted about 5.5 s after their press for the placements
// that showed them, and every level in the saved record.
TEST_F(AutopilotScenarioTest, TenMinutesOfANewPlayer) {
    std::map<UpgradeComponent*, int> startLevels; // some upgrades start above level 0
    for (UpgradeComponent* upgrade : Engine::FindObjectsOfType<UpgradeComponent>()) startLevels[upgrade] = upgrade->GetLevel();
    std::vector<double> granted;
    auto token = ZVSDK::VideoSuccessEvent.Add([&] { granted.push_back(Now()); });
    std::vector<int> itemsByMinute{0};
    for (int minute = 1; minute <= 10; ++minute) {
        Play([] { return false; }, 60);
        const auto& t = counters->totals();
        itemsByMinute.push_back(t.items);
        if (minute == 2) EXPECT_GE(t.upgradesMoney + t.upgradesAdvert, 1) << "a level within two minutes";
        if (minute >= 2) EXPECT_GT(itemsByMinute[minute], itemsByMinute[minute - 1]) << "deposits in minute " << minute;
    }
    ZVSDK::VideoSuccessEvent.Remove(token);
    const auto& t = counters->totals();
    EXPECT_GE(t.upgradesMoney + t.upgradesAdvert, 3);
    ASSERT_FALSE(granted.empty());
    for (double at : granted) {
        auto press = std::find_if(presses.rbegin(), presses.rend(), [&](const auto& p) {
            return p.second < at && (p.first == Press::AdvertBuy || p.first == Press::OfferAccept);
        });
        ASSERT_NE(press, presses.rend());
        EXPECT_NEAR(at - press->second, 5.5, 0.3);
    }
    EXPECT_EQ(t.rewardedGranted, static_cast<int>(granted.size()));
    std::set<std::string> locations;
    bool storageFull = false;
    for (const auto& event : analytics.Events()) {
        if (event.name == "ad_video") locations.insert(event["ad_location"]);
        storageFull |= event.name == "storageFull";
    }
    EXPECT_TRUE(storageFull);
    if (t.offers > 0) EXPECT_TRUE(locations.count("R_StorageFreeLevel"));
    if (t.upgradesAdvert > 0) EXPECT_TRUE(locations.count("R_SingleUpgrade"));
    // Every level it got is in the scene and in the saved record.
    const nlohmann::json record = Saved();
    int levels = 0;
    for (UpgradeComponent* upgrade : Engine::FindObjectsOfType<UpgradeComponent>()) {
        levels += upgrade->GetLevel() - startLevels[upgrade];
        EXPECT_EQ(record["UpgradeData"][upgrade->GetUniqueID()], upgrade->GetRealLevel()) << upgrade->GetTitle();
    }
    EXPECT_EQ(levels, t.upgradesMoney + t.upgradesAdvert + t.offers);
}

// Without adverts to show, it watches none and presses no advert button, refuses the offer's
// no-advert look, and still buys with money.
TEST_F(AutopilotNoFillScenarioTest, WithoutAdvertsItRefusesTheOfferAndBuysWithMoney) {
    ASSERT_TRUE(Play([&] { return Pressed(Press::OfferRefuse); }, 180)) << "the offer showed its no-advert look";
    Play([] { return false; }, 30);
    EXPECT_EQ(counters->totals().rewardedShown, 0);
    EXPECT_FALSE(Pressed(Press::OfferAccept) || Pressed(Press::AdvertBuy));
    EXPECT_GE(counters->totals().upgradesMoney, 1);
}

} // namespace
