/*
 * Follows paper through the bank's two printers, with the player as carrier. The machines are
 * looked up by name in the shared game data, and StandOn puts the player on a stockpile long
 * enough for items to change hands. The stages form a chain: the paper taken from the first
 * printer is what the second one turns into cash, so the counts at each stage rest on the one
 * before.
 */
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/GameData.h"
#include "framework/pooling/PoolingSystem.h"
#include "framework/ui/UIManager.h"
#include "game/core/MachineryComponent.h"
#include "game/core/PlayerComponent.h"
#include "game/core/StackSystem.h"
#include "game/core/StockpileComponent.h"
#include "tests/scenarios/BankSceneFixture.h"

#include <gtest/gtest.h>

namespace {

// The shipped bank scene's two printers: paper comes out of one, goes into the other as input, and
// cash comes out of that.
class BankMachinesScenarioTest : public Scenarios::BankSceneFixture {
protected:
    Tavrin::GameData& Game() { return *Tavrin::GameSystemAccess::Game(Tavrin::Bootstrap::GetSystem<StackSystem>()); }
    // A missing name makes at throw, which is why the test asserts both names before calling this.
    MachineryComponent& Printer(const std::string& name) { return *Game().MachineryData.at(name); }
    // Stands the player on the stockpile for a while.
    void StandOn(StockpileComponent& stockpile, double seconds) {
        // Takes x and z from the stockpile but keeps the player at floor height. The player is
        // placed, not walked, and stays there afterwards, still trading with the stockpile until
        // it is moved.
        Engine::Vector3 at = stockpile.transform().position();
        player->transform().SetPosition({at.x, 0.05f, at.z});
        world.RunFor(seconds);
    }
};

TEST_F(BankMachinesScenarioTest, PaperFromOnePrinterBecomesCashInTheOther) {
    ASSERT_EQ(Game().MachineryData.count("Paper Printer"), 1u);
    ASSERT_EQ(Game().MachineryData.count("Money Printer"), 1u);
    MachineryComponent& paper = Printer("Paper Printer");
    MachineryComponent& money = Printer("Money Printer");
    StockpileComponent& paperOut = *paper.outputStockpiles[0];
    StockpileComponent& moneyIn = *money.inputStockpiles[0];
    StockpileComponent& moneyOut = *money.outputStockpiles[0];

    world.RunFor(5);
    EXPECT_EQ(paperOut.GetStackCount(), 4) << "the paper printer filled its output";
    // The full output stops the printer, so waiting longer would not raise the count above 4.
    EXPECT_FALSE(paper.IsWorking());
    EXPECT_EQ(moneyOut.GetStackCount(), 0) << "no paper, no cash";

    StackComponent& stack = *player->GetStack();
    StandOn(paperOut, 1.5);
    // Taking the four sheets frees the output, the printer starts again, and its next sheet is
    // picked up within the 1.5 s: 4 + 1 = 5, still under the capacity of 6.
    EXPECT_EQ(stack.GetCount(), 5) << "four at once, then one more printed meanwhile";
    for (const auto& item : stack.GetContents())
        EXPECT_EQ(item->itemType, ItemType::PrintingPaper);
    EXPECT_EQ(Tavrin::Bootstrap::GetSystem<StackSystem>().GetCounterText()->text(), "5/6");

    StandOn(moneyIn, 1.5);
    EXPECT_EQ(stack.GetCount(), 0) << "the input stockpile took the paper";
    // Moves the player off the stockpiles so that the bills pile up in the output instead of going
    // into its hands.
    player->transform().SetPosition({0, 0.05f, -6});
    world.RunFor(3);
    // Five sheets went in: four became bills and filled the output, which leaves the fifth loaded
    // with no room to print.
    EXPECT_EQ(moneyOut.GetStackCount(), 4) << "one sheet, one bill, until the output is full";
    EXPECT_TRUE(money.IsLoaded()) << "the fifth sheet waits in the machine";

    StandOn(moneyOut, 1.5);
    // At least four, not exactly: once the output is emptied the waiting fifth sheet can be
    // printed and picked up as well.
    ASSERT_GE(stack.GetCount(), 4);
    EXPECT_EQ(stack.GetTopItem()->itemType, ItemType::Cash);
    EXPECT_TRUE(stack.GetTopItem()->isOwned);
}

} // namespace
