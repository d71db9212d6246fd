/*
 * Lets the player buy upgrades at the bank's hub and shop, and compares the shipped remote
 * defaults with the values in the scene. SetUp puts all upgrades at level 0 through the record, so
 * prices and labels start from known values. The first test walks from hub to shop and clicks as a
 * player would; the second loads the defaults file into the scripted remote config and checks that
 * nothing in the scene changes.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/FileSystem.h"
#include "engine/physics/LayerMask.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "framework/ui/UIManager.h"
#include "game/core/DropzoneSystem.h"
#include "game/core/ItemsSystem.h"
#include "game/core/PlayerComponent.h"
#include "game/core/StorageSystem.h"
#include "game/progression/ProgressionSystem.h"
#include "game/progression/UpgradeComponent.h"
#include "game/progression/UpgradeFirebaseSystem.h"
#include "game/progression/UpgradeHubSystem.h"
#include "game/progression/UpgradeShopSystem.h"
#include "game/progression/UpgradeSystem.h"
#include "tests/scenarios/BankSceneFixture.h"
#include "tests/testkit/UiDriver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <map>
#include <set>

namespace {

// The shipped bank with its hub and shop, and the upgrades restored by hand at level 0 as the
// loading systems will do.
class BankShopScenarioTest : public Scenarios::BankSceneFixture {
protected:
    // The record is filled before the upgrades are initialized, because they take their levels
    // from it. Seventeen zeros cover slots 0 to 16, the last two being the player's speed and
    // capacity.
    void SetUp() override {
        BankSceneFixture::SetUp();
        Record().UpgradeData.assign(17, 0);
        for (UpgradeComponent* upgrade : Engine::FindObjectsOfType<UpgradeComponent>()) upgrade->InitializeUpgrades();
        world.RunFor(1.2);
    }
    Tavrin::PlayerData& Record() { return *Tavrin::GameSystemAccess::Player(Tavrin::Bootstrap::GetSystem<UpgradeSystem>()); }
    Tavrin::GameData& Game() { return *Tavrin::GameSystemAccess::Game(Tavrin::Bootstrap::GetSystem<UpgradeSystem>()); }
    // Keeps the player's height and runs only three frames, enough to enter or leave a zone.
    // Callers that need an opened or closed screen run more time themselves.
    void StandAt(const Engine::Vector3& point) {
        player->transform().SetPosition({point.x, player->transform().position().y, point.z});
        world.StepFrames(3);
    }
    // A file that cannot be read gives an empty list, and the test then fails on the missing
    // values. Each entry must be a JSON string, even for numbers, as get throws on other types.
    Testkit::ScriptedRemoteConfig::Pairs ShippedDefaults() {
        auto text = Engine::FileSystem::ReadFile(shippedContent / "resources/Android/remote-config-default.json");
        Testkit::ScriptedRemoteConfig::Pairs pairs;
        if (!text) return pairs;
        const nlohmann::json json = nlohmann::json::parse(*text);
        for (const auto& [k, v] : json.items()) pairs.emplace_back(k, v.get<std::string>());
        return pairs;
    }
    // Returns the first match among the upgrades found. It throws when there is none, since a
    // reference cannot be empty, and the title in the message tells which one was missing.
    static UpgradeComponent& Titled(const std::string& title) {
        for (UpgradeComponent* u : Engine::FindObjectsOfType<UpgradeComponent>())
            if (u->GetTitle() == title) return *u;
        throw std::logic_error("no upgrade titled " + title);
    }
};

TEST_F(BankShopScenarioTest, TheHubAndTheShopSellToThePlayerWhoWalksIntoThem) {
    auto* hub = Engine::FindObjectOfType<HubComponent>();
    auto* shop = Engine::FindObjectOfType<ShopComponent>();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(shop, nullptr);
    const int zones = Engine::LayerMask::NameToLayer("PlayerZones");
    EXPECT_EQ(hub->gameObject().layer(), zones);
    EXPECT_EQ(shop->gameObject().layer(), zones);
    // A set drops duplicates, so two stations sharing a name would leave fewer than five.
    std::set<std::string> names{Tavrin::Bootstrap::GetSystem<UpgradeSystem>().advertName,
                                Tavrin::Bootstrap::GetSystem<UpgradeHubSystem>().advertName,
                                Tavrin::Bootstrap::GetSystem<UpgradeShopSystem>().advertName,
                                Tavrin::Bootstrap::GetSystem<StorageSystem>().advertName,
                                Tavrin::Bootstrap::GetSystem<DropzoneSystem>().advertName};
    EXPECT_EQ(names.size(), 5u) << "each station kind its own placement";

    // The hub: the player's speed and capacity.
    ItemsSystem::i->AddItem(ItemType::Salary, 1000);
    StandAt(hub->transform().position());
    world.RunFor(1);
    auto& hubScreen = Tavrin::UIManager::GetUIScreen<UpgradeHubScreenUI>();
    ASSERT_EQ(hubScreen.GetCards().size(), 2u);
    EXPECT_EQ(hubScreen.GetCards()[0]->nameText->text(), "Speed");
    EXPECT_EQ(hubScreen.GetCards()[1]->nameText->text(), "Capacity");
    Testkit::UiDriver finger(world.world());
    // Speed costs 150, which leaves 850 of the 1000. That also has to pay for the capacity bought
    // in the shop.
    finger.Click(*hubScreen.GetCards()[0]->GetPurchaseButton()->GetButton(), 2);
    EXPECT_EQ(Titled("Speed").GetLevel(), 1);
    EXPECT_EQ(ItemsSystem::i->GetItemAmount(ItemType::Salary), 850);
    EXPECT_EQ(Record().UpgradeData.at(15), 1);
    EXPECT_EQ(hubScreen.GetCards()[0]->numberText->text(), "1");
    StandAt({0, 0, -6});
    world.RunFor(0.5);
    // Walking away is enough to close the hub; no button is pressed.
    EXPECT_FALSE(Game().IsUpgradesHubMenuOpen);

    // The shop: three tabs, the player's open first; its exit button closes it.
    StandAt(shop->transform().position());
    world.RunFor(1);
    auto& shopScreen = Tavrin::UIManager::GetUIScreen<UpgradeShopScreenUI>();
    std::vector<std::string> captions;
    // Captions are collected in tab order, so the comparison checks the order as well as the
    // names.
    for (TabButtonUI* tab : shopScreen.GetTabs()) captions.push_back(tab->GetComponentInChildren<Engine::Text>()->text());
    EXPECT_EQ(captions, (std::vector<std::string>{"Player", "Printers", "Safes"}));
    ASSERT_EQ(shopScreen.GetActiveTab(), shopScreen.GetTabs().front());
    std::vector<ShopButtonUI*> rows = shopScreen.GetRows(shopScreen.GetActiveTab());
    ASSERT_EQ(rows.size(), 2u);
    // Speed reads level 1 because it was bought at the hub a moment ago, while capacity at level 0
    // offers to unlock. The shop part therefore depends on the hub part having run first.
    EXPECT_EQ(rows[0]->subtitleText->text(), "Lv. 1");
    EXPECT_EQ(rows[1]->subtitleText->text(), "Unlock");
    finger.Click(*rows[1]->GetPurchaseButton()->GetButton(), 2);
    EXPECT_EQ(Titled("Capacity").GetLevel(), 1);
    EXPECT_EQ(rows[1]->subtitleText->text(), "Lv. 1");
    // The open flag falls with the click, but the tabs and rows stay until the panel has gone,
    // hence the extra half second before they are counted.
    finger.Click(*shopScreen.exitButton, 1);
    EXPECT_FALSE(Game().IsUpgradesShopMenuOpen);
    world.RunFor(0.5);
    EXPECT_TRUE(shopScreen.GetTabs().empty()) << "tabs and rows go once the panel is away";
}

TEST_F(BankShopScenarioTest, TheShippedRemoteDefaultsMatchTheSceneAndDriveTheExtraReward) {
    auto& growth = Tavrin::Bootstrap::GetSystem<UpgradeFirebaseSystem>();
    // Comparing sets of tags fails both on a missing row and on one too many.
    std::set<EGrowthTag> tags;
    for (const UpgradeGrowthData& row : growth.growthDatas) tags.insert(row.Tag);
    EXPECT_EQ(tags, (std::set<EGrowthTag>{EGrowthTag::CashSafe, EGrowthTag::GoldSafe, EGrowthTag::SecuritiesSafe,
                                          EGrowthTag::ProductionSafe}));
    UpgradeComponent& cash = Titled("Cash safe");
    UpgradeComponent& gold = Titled("Gold safe");
    // Both steps are read before the remote values are loaded, so they are the scene's own and can
    // serve as the reference afterwards.
    const float cashStep = cash.GetProgressionValue();
    const float goldStep = gold.GetProgressionValue();

    Testkit::ScriptedRemoteConfig::Pairs defaults = ShippedDefaults();
    std::map<std::string, std::string> values(defaults.begin(), defaults.end());
    // The comparison is on text, so a default has to be written exactly as to_string prints the
    // amount. A name missing from the file yields an empty string, which matches no number.
    for (const UpgradeGrowthData& row : growth.growthDatas)
        EXPECT_EQ(values[row.RemoteName], std::to_string(row.GrowthAmount)) << row.RemoteName;
    ASSERT_EQ(values.count("SELL_PROGRESSION"), 1u);
    // The three seconds let the systems take the loaded values over. The steps must then equal
    // those read earlier, so a player sees the same capacities with or without the remote values.
    remoteConfig->Load(defaults);
    world.RunFor(3);
    EXPECT_EQ(cash.GetProgressionValue(), cashStep);
    EXPECT_EQ(gold.GetProgressionValue(), goldStep);
    auto* progression = ProgressionSystem::i;
    ASSERT_NE(progression, nullptr);
    // This value, unlike the steps, is checked against the file itself, which shows that the
    // loaded defaults did arrive.
    EXPECT_EQ(std::to_string(progression->levelsRequired), values["SELL_PROGRESSION"]);

    // Enough levels bought make every paid item worth more.
    for (UpgradeComponent* u : Engine::FindObjectsOfType<UpgradeComponent>()) u->UpgradeToLevel(u->GetMaxLevel(), true);
    Tavrin::Bootstrap::GetSystem<UpgradeSystem>().SaveUpgrades();
    // Only a lower bound is checked, since the exact reward depends on how many levels the scene
    // offers and on levelsRequired.
    EXPECT_GE(Game().ExtraItemReward, 1);
}

} // namespace
