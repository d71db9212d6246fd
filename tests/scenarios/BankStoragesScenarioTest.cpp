/*
 * Loads the shipped Bank scene over the simulated advertising SDKs and checks its storages, drop
 * zones and upgrade stations by moving the player's body about. SetUp resets the static state,
 * loads the scene, zeroes the saved arrays and only then initializes the upgrades. The tests then
 * place the player in a zone, let simulated time pass and read the amounts, the saved record and
 * the screens. The helpers search static sets of components, so they find something only once the
 * scene is loaded.
 */
#include "engine/content/ContentLoader.h"
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "framework/pooling/PoolingSystem.h"
#include "framework/ui/UIManager.h"
#include "game/core/DropzoneComponent.h"
#include "game/core/DropzoneSystem.h"
#include "game/core/ItemsSystem.h"
#include "game/core/PlayerComponent.h"
#include "game/core/PopupTextUI.h"
#include "game/core/StorageComponent.h"
#include "game/core/StorageSystem.h"
#include "game/progression/UpgradeComponent.h"
#include "game/progression/UpgradeSystem.h"
#include "game/progression/UpgradezoneComponent.h"
#include "sdk/ads/SdkSystem.h"
#include "game/core/StoragesScreenUI.h"
#include "tests/sdk/ads/AdsFixture.h"
#include "tests/testkit/UiDriver.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// The shipped bank's storages and stations over the simulated advertising SDKs, with the upgrades
// restored by hand at level 0 as the loading systems will do.
class BankStoragesScenarioTest : public AdsTests::AdsFixture {
protected:
    // This body runs before the base fixture is torn down, so the statics are reset while the
    // fixture's world still exists.
    ~BankStoragesScenarioTest() override { Forget(); }
    // Called both before set-up and at destruction, so a test neither inherits these statics from
    // an earlier one nor leaves its own behind.
    static void Forget() {
        Tavrin::Bootstrap::ResetForTests();
        Tavrin::UIManager::ResetForTests();
        Tavrin::Pooling::PoolingSystem::ResetForTests();
    }
    void SetUp() override {
        Forget();
        AdsFixture::SetUp();
        auto& loader = Engine::ContentLoader::Of(world.world());
        loader.Configure(world.registry(), shippedContent);
        loader.LoadScene("Bank");
        world.StepFrames(3);
        player = Engine::FindObjectOfType<PlayerComponent>();
        ASSERT_NE(player, nullptr);
        auto& record = *Tavrin::GameSystemAccess::Player(Tavrin::Bootstrap::GetSystem<StorageSystem>());
        // Storages and upgrades index these arrays by their unique IDs, as the tests below do when
        // they read them back. Each array must therefore be longer than the highest ID used with
        // it: IDs 0 to 7 fit the first, 0 to 16 the upgrades.
        record.StorageData.assign(8, 0);
        record.StorageExtraLevels.assign(8, 0);
        record.UpgradeData.assign(17, 0);
        // Must follow the zeroed record, which stands for the saved levels.
        for (UpgradeComponent* upgrade : Engine::FindObjectsOfType<UpgradeComponent>()) upgrade->InitializeUpgrades();
        world.RunFor(1.2);
    }
    Tavrin::PlayerData& Record() { return *Tavrin::GameSystemAccess::Player(Tavrin::Bootstrap::GetSystem<StorageSystem>()); }
    // Returns the first match, which is enough while the scene has one storage of each type.
    // Throwing makes a missing storage fail the test instead of handing back a null reference.
    StorageComponent& Storage(ItemType type) {
        for (StorageComponent* s : StorageComponent::Hashset)
            if (s->GetItemType() == type) return *s;
        throw std::logic_error("no storage of that kind");
    }
    // Matches by the storage's address, not by its item type.
    DropzoneComponent& ZoneOf(const StorageComponent& storage) {
        for (DropzoneComponent* zone : DropzoneComponent::Hashset)
            if (zone->GetStorage() == &storage) return *zone;
        throw std::logic_error("no zone for that storage");
    }
    // The player's body stands at the point (its grab box with it); the physics step reports it.
    void StandAt(const Engine::Vector3& point) {
        // Only x and z are taken from the point; the body keeps its own height. It jumps there
        // without crossing the zones in between.
        player->transform().SetPosition({point.x, player->transform().position().y, point.z});
        world.StepFrames(3);
    }

    PlayerComponent* player = nullptr;
};

TEST_F(BankStoragesScenarioTest, TheFirstBanksStoragesFillBeforeTheirUpgradeIsAffordable) {
    for (ItemType type : {ItemType::Cash, ItemType::Gold}) {
        StorageComponent& storage = Storage(type);
        UpgradeComponent& upgrade = *storage.GetUpgrade();
        // What a full storage has paid out in total. At a reward of 10, a capacity of 20 would
        // give 200, so the upgrade would have to cost at least 201.
        const int fullValue = storage.GetCapacity() * storage.GetItemData()->DepositReward;
        EXPECT_GT(storage.GetCapacity(), 0);
        EXPECT_LT(fullValue, upgrade.GetPrice()) << storage.GetItemData()->Name << ": full before its upgrade is affordable";
        EXPECT_EQ(ZoneOf(storage).GetStorageDictionary().count(type), 1u);
        EXPECT_NE(Tavrin::Bootstrap::GetSystem<StorageSystem>().GetBubble(storage), nullptr);
        EXPECT_NE(storage.GetDropTransform(), nullptr);
        ASSERT_NE(upgrade.GetZone(), nullptr);
        EXPECT_EQ(upgrade.GetZone()->gameObject().layer(), Engine::LayerMask::NameToLayer("PlayerZones"));
    }
    // Each placement its own name, apart from the advertising controller's.
    std::set<std::string> names{Tavrin::Bootstrap::GetSystem<DropzoneSystem>().advertName,
                                Tavrin::Bootstrap::GetSystem<StorageSystem>().advertName,
                                Tavrin::Bootstrap::GetSystem<UpgradeSystem>().advertName, SdkSystem::ClassicPlacement,
                                SdkSystem::MinigameNoThanksPlacement};
    // A set drops duplicates, so five entries mean five different names. An empty name would still
    // count as one, hence the next check.
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(names.count(""), 0u);

    // Only the player's body reaches the stations' zones.
    const int zones = Engine::LayerMask::NameToLayer("PlayerZones");
    // The query answers true for a pair that is ignored, so false here means that the player and
    // the zones do meet.
    EXPECT_FALSE(Engine::Physics::GetIgnoreLayerCollision(zones, Engine::LayerMask::NameToLayer("Player")));
    EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(zones, 0));
    EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(zones, Engine::LayerMask::NameToLayer("Characters")));
    EXPECT_EQ(player->gameObject().layer(), Engine::LayerMask::NameToLayer("Player"));
    EXPECT_NE(player->GetReaction(), nullptr);
}

TEST_F(BankStoragesScenarioTest, CarriedCashIsPaidForAndTheStationOpensForThePlayer) {
    StorageComponent& safe = Storage(ItemType::Cash);
    StackComponent& stack = *player->GetStack();
    for (int n = 0; n < 3; ++n) {
        ItemComponent* item = ItemsSystem::i->CreateItem(*safe.GetItemData(), stack.transform());
        item->isOwned = true;
        ASSERT_TRUE(stack.AddToStack(item, false));
    }
    StandAt(ZoneOf(safe).transform().position());
    world.RunFor(1.5);
    EXPECT_EQ(safe.GetAmount(), 3);
    // Three items at 10 each. The balance is compared as a whole, so the test also relies on it
    // starting at 0.
    EXPECT_EQ(ItemsSystem::i->GetItemAmount(ItemType::Salary), 30);
    EXPECT_EQ(stack.GetCount(), 0);
    int texts = 0;
    for (PopupTextUI* text : PopupTextUI::Hashset) texts += text->GetText()->text() == "+10#" ? 1 : 0;
    EXPECT_EQ(texts, 3) << "a floating text per payment";

    // Moving to the station also takes the player out of the safe's drop zone, and the saved
    // amount is read only after that.
    StandAt(safe.GetUpgrade()->GetZone()->transform().position());
    EXPECT_EQ(Record().StorageData[static_cast<size_t>(safe.GetUniqueID())], 3) << "saved on leaving the zone";
    EXPECT_EQ(Tavrin::Bootstrap::GetSystem<UpgradeSystem>().GetSelectedUpgrade(), safe.GetUpgrade());
    EXPECT_TRUE(Tavrin::GameSystemAccess::Game(Tavrin::Bootstrap::GetSystem<UpgradeSystem>())->IsUpgradesMenuOpen);
}

TEST_F(BankStoragesScenarioTest, ThePlayerFillingASafeIsOfferedAFreeLevelForARewardedAdvert) {
    StorageComponent& safe = Storage(ItemType::Cash);
    const int capacity = safe.GetCapacity();
    // One short of full, so the single item carried below is the one that fills the safe.
    safe.SetAmount(capacity - 1);
    ASSERT_TRUE(world.RunUntil([] { return AdsTests::ZVSDK::IsRewardedReady(""); }, 15));
    StackComponent& stack = *player->GetStack();
    ItemComponent* item = ItemsSystem::i->CreateItem(*safe.GetItemData(), stack.transform());
    item->isOwned = true;
    ASSERT_TRUE(stack.AddToStack(item, false));
    StandAt(ZoneOf(safe).transform().position());
    world.RunFor(1.5);
    ASSERT_EQ(safe.GetAmount(), capacity);

    auto& offer = Tavrin::UIManager::GetUIScreen<StoragesScreenUI>();
    ASSERT_TRUE(offer.mainPanel->gameObject().activeInHierarchy()) << "the offer slid in";
    // Being active is not enough: the panel must also have reached its resting position by now.
    EXPECT_EQ(offer.mainPanel->anchoredPosition(), offer.panelPosition);
    EXPECT_TRUE(offer.advertContent->activeInHierarchy());
    Testkit::UiDriver finger(world.world());
    finger.Click(*offer.advertButton);
    ASSERT_TRUE(world.RunUntil([] { return Engine::Time::timeScale() == 0; }, 2)) << "the advert shows";
    // The advert holds the time scale at 0, so scaled time stands still and only the unscaled
    // clock can measure its length.
    const float shownAt = Engine::Time::unscaledTime();
    ASSERT_TRUE(world.RunUntil([&] { return safe.GetUpgrade()->GetLevel() == 1; }, 10));
    EXPECT_NEAR(Engine::Time::unscaledTime() - shownAt, 5, 0.5);
    // The progression value is read after the level has risen, so it is the one for level 1, added
    // to the capacity noted at level 0.
    EXPECT_EQ(safe.GetCapacity(), capacity + static_cast<int>(safe.GetUpgrade()->GetProgressionValue()));
    EXPECT_EQ(Record().UpgradeData[static_cast<size_t>(safe.GetUpgrade()->GetUniqueID())], 1);
    world.RunFor(1);
    EXPECT_FALSE(offer.mainPanel->gameObject().activeInHierarchy());
}

} // namespace
