/*
 * Checks that the bank scene brings back the world a stored record describes, in bank 1 and in
 * bank 2. The fixture loads the scene once; all tests but the first then write a JSON record,
 * clear the static framework state and load the scene again, which stands for a restart of the
 * game. Some also move to bank 2 in play, and two of them restart from what that session saved.
 * Live components are looked up by unique ID, and the same number is their slot in the saved
 * arrays.
 */
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "framework/ui/UIManager.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "framework/data/PlayerDataInstaller.h"
#include "game/core/InputSystem.h"
#include "game/core/ItemsSystem.h"
#include "game/core/LoadingSystems.h"
#include "game/core/PlayerComponent.h"
#include "game/core/ProductionWorkerSystem.h"
#include "game/core/StackComponent.h"
#include "game/core/StorageComponent.h"
#include "game/core/StorageSystem.h"
#include "game/core/WorkerComponent.h"
#include "game/core/WorkersSystem.h"
#include "game/progression/BankSystem.h"
#include "game/progression/UpgradeComponent.h"
#include "game/progression/UpgradeFirebaseSystem.h"
#include "game/progression/UpgradeHubSystem.h"
#include "game/progression/UpgradeShopSystem.h"
#include "game/progression/UpgradeSystem.h"
#include "tests/scenarios/BankSceneFixture.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/UiDriver.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The shipped bank scene restores the stored world at start.
class BankRestoreScenarioTest : public Scenarios::BankSceneFixture {
protected:
    // Keyed by unique ID, which is the index into StorageData. A hidden bank's storages are not
    // found, so a missing key means the bank is not shown. The map is a snapshot: take a new one
    // after a move or a restart. Indexing it with an absent ID would insert a null pointer, so the
    // tests check count() first or use at().
    static std::map<int, StorageComponent*> Storages() {
        std::map<int, StorageComponent*> out;
        for (StorageComponent* s : Engine::FindObjectsOfType<StorageComponent>()) out[s->GetUniqueID()] = s;
        return out;
    }
    // Same kind of snapshot for upgrades, keyed by their index into UpgradeData. Test bodies call
    // it again after each restart, since older pointers belong to the scene loaded before.
    static std::map<int, UpgradeComponent*> Upgrades() {
        std::map<int, UpgradeComponent*> out;
        for (UpgradeComponent* u : Engine::FindObjectsOfType<UpgradeComponent>()) out[u->GetUniqueID()] = u;
        return out;
    }
    // The record has to be in the store before the scene loads, because the systems restore from
    // it at start. Clearing the statics comes in between, so that no system of the previous
    // session carries its state over. The player is looked up last, after three frames, as the old
    // pointer belongs to the earlier load.
    void Restart(const std::string& record) {
        Engine::PlayerPrefs::SetString(Tavrin::PlayerDataInstaller::kSaveKey, record);
        ResetStatics();
        Engine::ContentLoader::Of(world.world()).LoadScene("Bank");
        world.StepFrames(3);
        player = Engine::FindObjectOfType<PlayerComponent>();
    }
    // Looked up on each call rather than kept, since Restart resets the bootstrap and a stored
    // reference would point at the previous session's system.
    const BankSystem& Banks() { return Tavrin::Bootstrap::GetSystem<BankSystem>(); }
};

// Runs on the fixture's first load with no restart, so the values come from the record and scene
// as a new player gets them.
TEST_F(BankRestoreScenarioTest, AFreshStartShowsBankOneWithItsStoragesSizedAndThePlayersUpgradesBound) {
    const auto record = Tavrin::PlayerDataInstaller::LoadRecord();
    EXPECT_EQ(record->CurrentBank, 1);
    // Slots 0 to 40, 41 in all, for both banks together. The loops that build records below run
    // over the same range.
    EXPECT_EQ(record->UpgradeData.size(), 41u);
    EXPECT_EQ(record->StorageData.size(), 41u);
    const auto& list = Banks().GetBanksList();
    // The list is indexed by bank number, so banks 1 and 2 need three entries. The size is
    // asserted because the lines below index it directly.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[1].BankObject->activeSelf());
    EXPECT_FALSE(list[2].BankObject->activeSelf());
    auto storages = Storages();
    ASSERT_TRUE(storages.count(0) && storages.count(1));
    EXPECT_EQ(storages[0]->GetCapacity(), 30);
    EXPECT_GT(storages[1]->GetCapacity(), 0);
    EXPECT_EQ(player->GetStack()->GetCapacity(), 6);
    EXPECT_EQ(Banks().GetInsidePoint() != nullptr && Banks().GetOutsidePoint() != nullptr, true);
}

// Gives bank 2's slots values that differ from one another, so that a value restored to the wrong
// slot shows up as a wrong number.
TEST_F(BankRestoreScenarioTest, ARestartInBankTwoShowsItsFloorWithTheLevelsAndAmountsOfItsSlots) {
    std::string storagesList = "[", extras = "[", upgrades = "[";
    // Amounts count up from slot 20: 20 - 15 = 5, 21 - 15 = 6, while bank 1's slots stay 0. Only
    // slot 20 gets extra levels, and slots 20 to 27 get upgrade level 2.
    for (int slot = 0; slot <= 40; ++slot) {
        // The comma goes before each value but the first, since JSON accepts none after the last.
        const char* sep = slot ? "," : "";
        storagesList += sep + std::to_string(slot >= 20 ? slot - 15 : 0);
        extras += sep + std::to_string(slot == 20 ? 2 : 0);
        upgrades += sep + std::to_string(slot >= 20 && slot <= 27 ? 2 : 0);
    }
    // The builders opened their brackets but did not close them; the literals between them do.
    Restart(R"({"CurrentBank":2,"StorageData":)" + storagesList + R"(],"StorageExtraLevels":)" + extras +
            R"(],"UpgradeData":)" + upgrades + "]}");
    const auto& list = Banks().GetBanksList();
    EXPECT_FALSE(list[1].BankObject->activeSelf());
    ASSERT_TRUE(list[2].BankObject->activeSelf());
    auto storages = Storages();
    auto levels = Upgrades();
    ASSERT_TRUE(storages.count(20) && storages.count(21));
    EXPECT_FALSE(storages.count(0)) << "bank 1 is hidden";
    EXPECT_EQ(storages[20]->GetAmount(), 5);
    EXPECT_EQ(storages[20]->GetExtraLevels(), 2);
    EXPECT_EQ(storages[21]->GetAmount(), 6);
    for (int slot = 20; slot <= 27; ++slot) {
        ASSERT_TRUE(levels.count(slot)) << slot;
        // A saved level below the upgrade's starting level does not pull it down: saved 2 with a
        // start of 1 gives 2, with a start of 3 gives 3.
        EXPECT_EQ(levels[slot]->GetRealLevel(), std::max(2, levels[slot]->GetStartingLevel())) << slot;
    }
    // Bank 2's capacity upgrade sizes the player's stack: 10 - 2 + 2 × 2.
    EXPECT_EQ(player->GetStack()->GetCapacity(), 12);
    // Loading must leave the stored bank number alone, or the next start would open bank 1.
    EXPECT_EQ(Tavrin::PlayerDataInstaller::LoadRecord()->CurrentBank, 2);
}

// Plays the whole move by stick: earn the requirement, walk out, change banks, walk in. It then
// saves a changed bank 2 and restarts from that save.
TEST_F(BankRestoreScenarioTest, TheStickWalksThePlayerIntoTheExitAndTheMoveBringsItIntoBankTwo) {
    auto& banks = Tavrin::Bootstrap::GetSystem<BankSystem>();
    auto& record = *Tavrin::GameSystemAccess::Player(banks);
    const int required = banks.GetBanksList()[1].RequiredMoney;
    // The last earnings of bank 1.
    ItemsSystem::i->AddItem(ItemType::Salary, required / 2);
    // The two payments add up to one and a half times the requirement, but the counter stops at
    // the requirement: with 100 required, 50 and then 100 leave it at 100, not 150.
    ItemsSystem::i->AddItem(ItemType::Salary, required);
    ASSERT_EQ(record.CurrentPrestigeMoney, required);
    // Read after the payments, so the later comparison shows whether the move itself cost any
    // money.
    const int money = record.ItemData[0];
    // Opened before the walk starts, so that messages from both walks and from the bank load are
    // caught.
    Testkit::LogCapture log;

    // Down and to the right on this view leads south, out through the entrance.
    auto& input = Tavrin::Bootstrap::GetSystem<InputSystem>();
    Testkit::UiDriver finger(world.world());
    finger.TiltJoystick(*input.GetJoystick(), {0.7f, -0.7f});
    // Waits on the state and not on a fixed time, as the length of the walk depends on the scene.
    // Once the state is Leaving the stick is let go, and the rest of the move has to run by
    // itself.
    ASSERT_TRUE(world.RunUntil([&] { return banks.GetPlayerState() == EPlayerState::Leaving; }, 10));
    finger.Release();
    EXPECT_TRUE(Tavrin::GameSystemAccess::Game(banks)->IsInteracting);
    ASSERT_TRUE(world.RunUntil([&] { return record.CurrentBank == 2; }, 25));
    // The bank number changes before the move is over, so the end of the walk inside needs a wait
    // of its own. Checking the position or IsInteracting earlier would catch the player half way.
    ASSERT_TRUE(world.RunUntil([&] { return !banks.IsMoving(); }, 25));
    EXPECT_FALSE(Tavrin::GameSystemAccess::Game(banks)->IsInteracting);
    EXPECT_TRUE(banks.GetBanksList()[2].BankObject->activeSelf());
    EXPECT_FALSE(banks.GetBanksList()[1].BankObject->activeSelf());
    // The move resets the progress towards the next bank but keeps the spendable balance.
    EXPECT_EQ(record.CurrentPrestigeMoney, 0);
    EXPECT_EQ(record.ItemData[0], money);
    EXPECT_LT(player->transform().position().z, -6) << "arrived at bank 2's inside point";
    EXPECT_FALSE(log.Contains("has not reached")) << "both walks arrived on the mesh";
    EXPECT_TRUE(log.Contains("Loading bank Bank2!"));

    // Bank 2 played a little: its cash safe holds 7 and is one level up, as saved.
    Storages().at(20)->SetAmount(7);
    Upgrades().at(24)->ProgressUpgrade(false);
    // The changes above were made on live components. Both saves have to come before the restart,
    // which sees nothing but the stored string.
    Tavrin::Bootstrap::GetSystem<StorageSystem>().SaveStorages();
    Tavrin::Bootstrap::GetSystem<UpgradeSystem>().SaveUpgrades();
    // Feeds the saved text back unchanged, so this covers writing the record as well as reading
    // it.
    Restart(Engine::PlayerPrefs::GetString(Tavrin::PlayerDataInstaller::kSaveKey));
    EXPECT_EQ(Tavrin::PlayerDataInstaller::LoadRecord()->CurrentBank, 2);
    EXPECT_TRUE(Banks().GetBanksList()[2].BankObject->activeSelf());
    ASSERT_TRUE(Storages().count(20));
    EXPECT_EQ(Storages().at(20)->GetAmount(), 7);
    EXPECT_EQ(Upgrades().at(24)->GetLevel(), 1);
}

// Checks that the move hands the worker systems over to the new bank: the workers found, the safes
// they know and the work they do must all be bank 2's.
TEST_F(BankRestoreScenarioTest, AfterTheMoveBankTwosHiredWorkersServeBankTwosSafes) {
    // Both banks' workers hired (slots 7, 8 and 28, 29), bank 1's requirement earned.
    std::string upgrades = "[";
    for (int slot = 0; slot <= 40; ++slot) upgrades += std::string(slot ? "," : "") + (slot == 7 || slot == 8 || slot == 28 || slot == 29 ? "1" : "0");
    // StorageData is left out, so the test relies on a partial record being accepted and on bank
    // 2's safes starting empty.
    Restart(R"({"CurrentBank":1,"CurrentPrestigeMoney":15000,"UpgradeData":)" + upgrades + "]}");
    auto& banks = Tavrin::Bootstrap::GetSystem<BankSystem>();
    auto& production = Tavrin::Bootstrap::GetSystem<ProductionWorkerSystem>();
    const Engine::GameObject& bank2 = *banks.GetBanksList()[2].BankObject;
    // Bank 1's production worker is mid-step when the move begins.
    world.RunFor(10);
    // Makes sure a production step really is under way. Otherwise the move would not interrupt
    // one, and the restart of the work in bank 2 would go untested.
    ASSERT_TRUE(production.isBuisy);
    banks.LeaveBankButton();
    ASSERT_TRUE(world.RunUntil([&] { return !banks.IsMoving(); }, 50));
    ASSERT_EQ(Tavrin::GameSystemAccess::Player(banks)->CurrentBank, 2);

    // Looked up after the move, when bank 1 is hidden; the parent checks below prove that the
    // workers found belong to bank 2.
    auto* carrier = Engine::FindObjectOfType<WorkerComponent>();
    auto* producer = Engine::FindObjectOfType<ProductionWorkerComponent>();
    ASSERT_TRUE(carrier && producer);
    EXPECT_TRUE(carrier->transform().IsChildOf(bank2.transform()));
    EXPECT_TRUE(producer->transform().IsChildOf(bank2.transform()));
    auto storages = Storages();
    ASSERT_TRUE(storages.count(20) && storages.count(21));
    StorageComponent& cash = *storages[20];
    StorageComponent& gold = *storages[21];
    const auto& map = Tavrin::Bootstrap::GetSystem<WorkersSystem>().GetStorages();
    ASSERT_EQ(map.size(), 2u) << "bank 1's safes are forgotten";
    // The map is keyed by item type, which both banks can share, so the test compares addresses. A
    // bank 1 safe left under the same key would fail here although the size is right.
    EXPECT_EQ(map.at(cash.GetItemType()).Get(), &cash);
    EXPECT_EQ(map.at(gold.GetItemType()).Get(), &gold);
    ASSERT_EQ(production.GetStorages().size(), 1u);
    EXPECT_EQ(production.GetStorages()[0].Get(), &cash);

    // The carrier takes a load of gold into bank 2's gold safe; the restarted production worker
    // brings printed cash to bank 2's cash safe.
    StackComponent& load = *carrier->GetStack();
    // Fills the carrier's stack by hand, so the delivery does not depend on how gold is produced.
    // Its capacity sets how many items should reach the safe.
    for (int n = 0; n < load.GetCapacity(); ++n)
        ASSERT_TRUE(load.AddToStack(ItemsSystem::i->CreateItem(*gold.GetItemData(), load.transform()), false));
    // Equality works because the safe starts empty: a stack of 3 must end as exactly 3 in the
    // safe.
    ASSERT_TRUE(world.RunUntil([&] { return gold.GetAmount() == load.GetCapacity(); }, 30)) << "gold " << gold.GetAmount();
    ASSERT_TRUE(world.RunUntil([&] { return cash.GetAmount() > 0; }, 80)) << "the production worker stands idle";
    EXPECT_TRUE(production.isBuisy);
}

// Compares two ways of reaching the same safes. If the scene's step and the growth row differed, a
// player's capacities would change just by restarting.
TEST_F(BankRestoreScenarioTest, BankTwosSafesGrowAlikeWhetherReachedByTheMoveOrShownAtStart) {
    // Reads the system anew at each call, so after the restart it gives the new session's rows.
    auto rows = [] {
        std::map<EGrowthTag, int> out;
        for (const UpgradeGrowthData& row : Tavrin::Bootstrap::GetSystem<UpgradeFirebaseSystem>().growthDatas) out[row.Tag] = row.GrowthAmount;
        return out;
    };
    // Bank 2's safes: cash on slot 24, gold on 25.
    auto safes = [&] {
        auto upgrades = Upgrades();
        return std::vector<UpgradeComponent*>{upgrades.at(24), upgrades.at(25)};
    };
    Restart(R"({"CurrentBank":1,"CurrentPrestigeMoney":15000})");
    auto& banks = Tavrin::Bootstrap::GetSystem<BankSystem>();
    banks.LeaveBankButton();
    ASSERT_TRUE(world.RunUntil([&] { return !banks.IsMoving(); }, 50));
    ASSERT_EQ(Tavrin::GameSystemAccess::Player(banks)->CurrentBank, 2);
    // Reached by the move, they keep the scene's step; shown at the next start, the growth rows give
    // theirs: the two agree, so a restart changes no capacity.
    std::vector<std::vector<float>> values;
    // The first pass measures after the move and ends with a restart; the second measures the
    // restored scene. The safes are fetched inside the loop because the restart replaces them.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "after the move" : "after a restart");
        const std::vector<UpgradeComponent*> bank2 = safes();
        EXPECT_EQ(bank2[0]->GetValueGrowthTag(), EGrowthTag::CashSafe);
        EXPECT_EQ(bank2[1]->GetValueGrowthTag(), EGrowthTag::GoldSafe);
        // The reference holds only until the next emplace_back, which comes in the next pass.
        std::vector<float>& v = values.emplace_back();
        for (UpgradeComponent* safe : bank2) {
            EXPECT_EQ(safe->GetProgressionValue(), rows().at(safe->GetValueGrowthTag()));
            // Two safes at three levels give six values a pass, kept in the same order so the
            // vectors can be compared directly.
            for (int level : {1, 4, 9}) v.push_back(safe->GetValue(level));
        }
        if (run == 0) Restart(Engine::PlayerPrefs::GetString(Tavrin::PlayerDataInstaller::kSaveKey));
    }
    EXPECT_EQ(values[0], values[1]);
}

// Buys through the real screens and then reads the saved record, to prove that the purchases land
// in bank 2's slots and not in bank 1's.
TEST_F(BankRestoreScenarioTest, AfterARestartInBankTwoItsHubAndShopSellBankTwosUpgrades) {
    Restart(R"({"CurrentBank":2})");
    auto* hub = Engine::FindObjectOfType<HubComponent>();
    auto* shop = Engine::FindObjectOfType<ShopComponent>();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(shop, nullptr);
    const Engine::GameObject* bank2 = Banks().GetBanksList()[2].BankObject.Get();
    // Both pointers are cast to the shared base because an initializer list needs one element
    // type.
    for (const Engine::Component* zone : {static_cast<const Engine::Component*>(hub), static_cast<const Engine::Component*>(shop)}) {
        EXPECT_TRUE(zone->transform().IsChildOf(bank2->transform()));
        EXPECT_EQ(zone->gameObject().layer(), Engine::LayerMask::NameToLayer("PlayerZones"));
    }
    // Moves the player only in the ground plane and keeps its height. The second that follows
    // gives the zone time to notice the player and open its screen.
    auto standAt = [&](const Engine::Vector3& point) {
        player->transform().SetPosition({point.x, player->transform().position().y, point.z});
        world.RunFor(1);
    };
    // Loads from the store at each call, so the checks below see what was saved and not just what
    // is in memory.
    const auto record = [] { return Tavrin::PlayerDataInstaller::LoadRecord(); };
    ItemsSystem::i->AddItem(ItemType::Salary, 5000);
    Testkit::UiDriver finger(world.world());

    standAt(hub->transform().position());
    auto& hubScreen = Tavrin::UIManager::GetUIScreen<UpgradeHubScreenUI>();
    ASSERT_EQ(hubScreen.GetCards().size(), 2u);
    finger.Click(*hubScreen.GetCards()[0]->GetPurchaseButton()->GetButton(), 2);
    EXPECT_EQ(Upgrades()[26]->GetLevel(), 1) << "bank 2's speed";
    EXPECT_EQ(record()->UpgradeData.at(26), 1);
    EXPECT_EQ(record()->UpgradeData.at(15), 0) << "bank 1's speed keeps its level";
    // Stepping out of the hub's zone closes its screen before the shop's is opened.
    standAt({0, 0, -6});

    standAt(shop->transform().position());
    auto& shopScreen = Tavrin::UIManager::GetUIScreen<UpgradeShopScreenUI>();
    ASSERT_EQ(shopScreen.GetTabs().size(), 3u);
    std::vector<ShopButtonUI*> rows = shopScreen.GetRows(shopScreen.GetActiveTab());
    ASSERT_EQ(rows.size(), 2u);
    finger.Click(*rows[1]->GetPurchaseButton()->GetButton(), 2);
    EXPECT_EQ(Upgrades()[27]->GetLevel(), 1) << "bank 2's capacity";
    EXPECT_EQ(record()->UpgradeData.at(27), 1);
    EXPECT_EQ(record()->UpgradeData.at(16), 0);
    // Speed cost 450 and capacity 600, so 3950 of the 5000 remain.
    EXPECT_EQ(ItemsSystem::i->GetItemAmount(ItemType::Salary), 5000 - 450 - 600);
}

} // namespace
