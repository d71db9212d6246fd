/*
 * Checks how the bank's safety rating follows from restored and bought upgrades, and how the
 * security screen shows it. A test writes a record, reloads the scene and reads the rating from
 * the shared game data, then lets time run before it looks at the screen.
 */
#include "engine/animation/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "framework/data/PlayerDataInstaller.h"
#include "framework/ui/UIManager.h"
#include "game/bank/SecurityScreenUI.h"
#include "game/bank/SecuritySystem.h"
#include "game/progression/PurchaseButtonUI.h"
#include "game/progression/UpgradeComponent.h"
#include "game/progression/UpgradesScreenUI.h"
#include "game/progression/UpgradezoneComponent.h"
#include "tests/scenarios/BankSceneFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The shipped bank scene rates its security from the restored upgrades.
class BankSecurityScenarioTest : public Scenarios::BankSceneFixture {
protected:
    // The store is written before the load that reads it. The player is not looked up again, as
    // these tests do not use it.
    void Restart(const std::string& record) {
        Engine::PlayerPrefs::SetString(Tavrin::PlayerDataInstaller::kSaveKey, record);
        ResetStatics();
        Engine::ContentLoader::Of(world.world()).LoadScene("Bank");
        world.StepFrames(3);
    }
    const Tavrin::GameData& Game() {
        return *Tavrin::GameSystemAccess::Game(Tavrin::Bootstrap::GetSystem<SecuritySystem>());
    }
    // Gives null when no upgrade is registered under the name, so tests assert it before use.
    // Which bank's upgrade it is depends on the bank shown: slot 9 in bank 1, slot 30 in bank 2.
    UpgradeComponent* Security() {
        auto it = Game().UpgradablesData.find("Security");
        return it == Game().UpgradablesData.end() ? nullptr : it->second.Get();
    }
    SecurityScreenUI& Screen() { return Tavrin::UIManager::GetUIScreen<SecurityScreenUI>(); }
    bool Warning() { return Screen().fillerImage->gameObject().GetComponent<Engine::Animator>()->GetBool("IsWarning"); }
};

TEST_F(BankSecurityScenarioTest, ANewBankIsSafeAndItsBarFull) {
    ASSERT_NE(Security(), nullptr);
    EXPECT_EQ(Security()->GetUniqueID(), 9);
    EXPECT_EQ(Game().BankLevel, 0) << "the printers' starting capacities count for less than a level";
    EXPECT_EQ(Game().SafetyLevel, 3);
    world.RunFor(1);
    EXPECT_FLOAT_EQ(Screen().fillerImage->fillAmount(), 1);
    EXPECT_EQ(Screen().textLabel->text(), "SAFE");
    EXPECT_FALSE(Warning());
    EXPECT_EQ(Screen().mainPanel->anchoredPosition(), Screen().GetNormalPosition());
}

TEST_F(BankSecurityScenarioTest, AGrownBankWarnsUntilItsSecurityIsBought) {
    // Cash safe at level 8: 2 + 0.4 of the printers' capacities, bank level 2 against 1.
    std::string levels = "0,0,0,0,0,8";
    // Six values fill slots 0 to 5, so the 8 lands on slot 5. Security's slot 9 lies past the end
    // and restores at level 0. The 5000 pays for the purchase below.
    Restart(R"({"ItemData":[5000],"UpgradeData":[)" + levels + "]}");
    // The sum of 2.4 counts as level 2: the fraction is dropped.
    ASSERT_EQ(Game().BankLevel, 2);
    EXPECT_EQ(Game().SafetyLevel, 1);
    world.RunFor(2.5);
    EXPECT_EQ(Screen().textLabel->text(), "UNSAFE");
    EXPECT_TRUE(Warning());

    // Raising the event takes the place of walking into the zone and opens the station for this
    // upgrade.
    UpgradezoneComponent::UpgradeZoneEnter.Raise(Security());
    world.RunFor(1);
    auto& station = Tavrin::UIManager::GetUIScreen<UpgradesScreenUI>();
    station.purchaseButtonUI->GetButton()->onClick.Invoke();
    world.RunFor(1);
    EXPECT_EQ(Security()->GetLevel(), 1);
    // One level lifts the rating from 1 to 2, which is already enough for the safe label.
    EXPECT_EQ(Game().SafetyLevel, 2);
    EXPECT_EQ(Screen().textLabel->text(), "SAFE");
    EXPECT_FALSE(Warning());
    // The stored array held only six values, so the save must also have extended it to reach slot
    // 9.
    EXPECT_EQ(Tavrin::PlayerDataInstaller::LoadRecord()->UpgradeData.at(9), 1);
}

TEST_F(BankSecurityScenarioTest, BankTwoRatesItsOwnSecurity) {
    // Ten values put the 5 on slot 9, bank 1's security. Slot 30 is absent, so a level other than
    // 0 would mean the wrong slot was read.
    Restart(R"({"CurrentBank":2,"UpgradeData":[0,0,0,0,0,0,0,0,0,5]})");
    ASSERT_NE(Security(), nullptr);
    EXPECT_EQ(Security()->GetUniqueID(), 30);
    EXPECT_EQ(Security()->GetLevel(), 0) << "bank 1's security stays behind";
    EXPECT_EQ(Game().SafetyLevel, 3);
}

} // namespace
