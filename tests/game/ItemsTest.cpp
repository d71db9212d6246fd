/*
 * Checks item balances from the saved numbers up to the panel texts, along with item pooling,
 * weighted random picks, remotely set rewards and the short number formats. Balances live in the
 * player's ItemData, indexed by item type. ItemsSystem changes them, raises its events and saves,
 * while LoadingItemsSystem makes the panels that show them. BuildItems builds both systems, then
 * the panels, and subscribes last, so the recorded events and the save count cover only what a
 * test does itself.
 */
#include "engine/math/Random.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "game/core/BigNumbersExtensions.h"
#include "game/core/ItemComponent.h"
#include "game/core/ItemsSystem.h"
#include "game/core/LoadingItemsSystem.h"
#include "tests/game/GameFixture.h"

#include <gmock/gmock.h>
#include <limits>

namespace {

using ::testing::ElementsAre;
constexpr int kMax = std::numeric_limits<int32_t>::max();

// Items in a scene: money and gold have panels, cash has none (its definition does not load).
class ItemsTest : public GameTests::GameFixture {
protected:
    // Only the definitions are filled here. Each test builds its own scene afterwards, which lets
    // the saved-balance test write its save first and load its definitions from a path.
    void SetUp() override {
        GameFixture::SetUp();
        for (auto [item, name, type, canLoad] :
             {std::tuple{&money, "Money", ItemType::Salary, true}, {&gold, "Gold", ItemType::Gold, true},
              {&cash, "Cash", ItemType::Cash, false}}) {
            item->Name = name;
            item->ItemType = type;
            item->CanLoad = canLoad;
        }
    }

    // `more` runs inside Build once both systems exist, so objects it creates are part of the
    // scene; left empty, it is skipped.
    void BuildItems(const std::function<void()>& more = {}) {
        Build([&] {
            loading = &AddSystem<LoadingItemsSystem>("LoadingItemsSystem");
            items = &AddSystem<ItemsSystem>("ItemsSystem");
            probe = items;
            if (more) more();
        });
        // Cash is passed too, but CanLoad is false, so it ends up without a panel.
        loading->CreatePanels({&money, &gold, &cash});
        // Both handlers write to one list, which is what makes the order between the two events
        // comparable.
        ItemsSystem::OnMoneyAdded.Add(items, [this](int amount) { events.push_back("money " + std::to_string(amount)); });
        ItemsSystem::OnItemAdded.Add(items, [this] { events.push_back("item"); });
        saves = 0;
    }

    // `at` throws for a type without a panel, so this is for Salary and Gold here.
    std::string PanelText(ItemType type) { return Game().ItemPanels.at(type)->GetLabelText()->text(); }

    // Panels and chance lists refer to these definitions, so they are members that last for the
    // whole test.
    ScriptableItem money, gold, cash;
    LoadingItemsSystem* loading = nullptr;
    ItemsSystem* items = nullptr;
    std::vector<std::string> events;
};

TEST_F(ItemsTest, AddItemMovesTheBalanceAndRaisesMoneyBeforeItem) {
    struct Case {
        ItemType type;
        int balance, amount;
        int expected;
        std::vector<std::string> events;
        int saves;
    };
    // The balance is held between 0 and the int maximum: 300 - 500 gives 0, and kMax - 5 + 100
    // gives kMax with no wrap. The money event reports the amount asked for, 100, and not the 5
    // that fitted. It is raised for positive amounts only, while the item event and one save
    // follow even a change of 0.
    const Case cases[] = {
        {ItemType::Salary, 300, 200, 500, {"money 200", "item"}, 1},
        {ItemType::Salary, 300, 0, 300, {"item"}, 1},
        {ItemType::Salary, 300, -500, 0, {"item"}, 1},
        {ItemType::Gold, 0, 3, 3, {"money 3", "item"}, 1},
        {ItemType::Salary, kMax - 5, 100, kMax, {"money 100", "item"}, 1},
        {ItemType::Salary, kMax, -1, kMax - 1, {"item"}, 1},
        // No panel: nothing at all.
        {ItemType::Cash, 7, 5, 7, {}, 0},
        {ItemType::Cash, 7, -5, 7, {}, 0},
    };
    BuildItems();
    for (const Case& c : cases) {
        // Written straight into the save data, which raises no event and saves nothing.
        Player().ItemData[static_cast<size_t>(c.type)] = c.balance;
        events.clear();
        saves = 0;
        items->AddItem(c.type, c.amount);
        SCOPED_TRACE(std::to_string(int(c.type)) + ": " + std::to_string(c.balance) + " + " + std::to_string(c.amount));
        EXPECT_EQ(items->GetItemAmount(c.type), c.expected);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(saves, c.saves);
    }
    EXPECT_FALSE(items->HasItemAmount(ItemType::Cash, 0)) << "no panel";
    // The last Salary case left kMax - 1, so an amount equal to the balance is enough and one more
    // is not.
    EXPECT_TRUE(items->HasItemAmount(ItemType::Salary, kMax - 1));
    EXPECT_FALSE(items->HasItemAmount(ItemType::Salary, kMax));
}

TEST_F(ItemsTest, TypesWithoutABalanceReadZeroAndAreNeverWritten) {
    BuildItems();
    ScriptableItem paper;
    paper.ItemType = ItemType::PrintingPaper;
    loading->CreatePanels({&paper}); // scene data that should not be, but may be
    // A value outside the enum, as damaged data could hold; it must be turned away before it is
    // used as an index.
    auto bogus = static_cast<ItemType>(77);
    for (ItemType type : {ItemType::PrintingPaper, bogus}) {
        items->SetItem(type, 50, false);
        items->AddItem(type, 50);
        EXPECT_EQ(items->GetItemAmount(type), 0);
        EXPECT_FALSE(items->HasItemAmount(type, 0));
    }
    // Neither type has a slot, and the writes must not grow the list to make one.
    EXPECT_EQ(Player().ItemData.size(), 5u);
}

TEST_F(ItemsTest, AddMoneyPaysTheRewardTimesTheWholeModifier) {
    struct Case {
        int extra;
        float modifier;
        int amount, paid;
    };
    // The extra reward is added first, then the sum is multiplied by the modifier without its
    // fraction: (10 + 2) * 2 = 24. So 1.9 counts as 1 and 0.5 pays nothing. A product too large
    // for an int pays kMax, and a modifier that is not a number pays 0.
    const Case cases[] = {{2, 2.5f, 10, 24}, {0, 1.9f, 10, 10}, {0, 0.5f, 10, 0}, {5, 1, 0, 5}, {0, 3e9f, 10, kMax},
                          {0, std::numeric_limits<float>::quiet_NaN(), 10, 0}};
    BuildItems();
    for (const Case& c : cases) {
        // Back to zero each time, so the balance afterwards equals the amount paid.
        Player().ItemData[0] = 0;
        Game().ExtraItemReward = c.extra;
        Game().IncomeModifier = c.modifier;
        EXPECT_EQ(items->AddMoney(c.amount), c.paid) << c.modifier;
        EXPECT_EQ(items->GetItemAmount(ItemType::Salary), c.paid);
    }
    Player().ItemData[0] = 300;
    items->DeductMoney(1000);
    EXPECT_EQ(items->GetItemAmount(ItemType::Salary), 0) << "a robbery takes no more than there is";
}

TEST_F(ItemsTest, PanelTextsAndTheCountUp) {
    BuildItems();
    EXPECT_EQ(PanelText(ItemType::Salary), "0#") << "fresh";
    // A set value has at least two digits and commas between thousands, and a negative one shows
    // as zero. Only a panel that was never set shows a single 0.
    for (auto [value, text] : {std::pair{5, "05#"}, {0, "00#"}, {1234, "1,234#"}, {-3, "00#"}, {kMax, "2,147,483,647#"}}) {
        items->SetItem(ItemType::Salary, value, false);
        EXPECT_EQ(PanelText(ItemType::Salary), text);
    }
    items->SetItem(ItemType::Gold, 0, false);
    // With true the shown number runs up over time, with false it jumps; `amount` on the panel is
    // the number currently shown.
    items->SetItem(ItemType::Gold, 1000, true);
    world.RunFor(0.2);
    int midway = Game().ItemPanels.at(ItemType::Gold)->amount;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1000);
    // Starts while the count to 1000 is still running. If the older count went on, it could end
    // last and leave 1000 on the panel.
    items->SetItem(ItemType::Gold, 400, true);
    world.RunFor(1);
    EXPECT_EQ(PanelText(ItemType::Gold), "400#") << "the latest count ends last";
    EXPECT_EQ(Game().ItemPanels.at(ItemType::Gold)->transform().localScale(), Engine::Vector3::one);
}

TEST_F(ItemsTest, ASavedBalanceCountsUpFromZeroAtStart) {
    // The save has to be in place before Build, because the balance is read as the scene starts.
    Engine::PlayerPrefs::SetString("saveKey", R"({"ItemData":[1234,0,0,0,0]})");
    Build([&] {
        auto& loader = AddSystem<LoadingItemsSystem>("LoadingItemsSystem");
        loader.itemsPath = "Items";
        probe = &loader;
    });
    ItemPanelUI& panel = *Game().ItemPanels.at(ItemType::Salary);
    int early = panel.amount;
    // The count is still under way after 0.3 s and must be done by 0.9 s.
    world.RunFor(0.3);
    EXPECT_LT(early, panel.amount);
    EXPECT_LT(panel.amount, 1234);
    world.RunFor(0.6);
    EXPECT_EQ(panel.GetLabelText()->text(), "1,234#");
    EXPECT_EQ(Game().ItemPanels.count(ItemType::PrintingPaper), 0u) << "paper never loads";
}

TEST_F(ItemsTest, ASecondDefinitionOfOneTypeKeepsTheFirstPanel) {
    BuildItems();
    // ItemType is left at its default, which the test takes to be Salary, the type that already
    // has a panel.
    ScriptableItem second;
    second.Name = "Second money";
    ItemPanelUI* first = Game().ItemPanels.at(ItemType::Salary).Get();
    loading->CreatePanels({&second});
    EXPECT_EQ(Game().ItemPanels.at(ItemType::Salary).Get(), first);
    EXPECT_TRUE(log.Contains("Second money"));
}

TEST_F(ItemsTest, ItemsComeFromThePoolAndGoBack) {
    Engine::GameObject* itemTemplate = nullptr;
    Engine::GameObject* parent = nullptr;
    BuildItems([&] {
        itemTemplate = &Engine::GameObject::Create("Gold bar");
        itemTemplate->AddComponent<ItemComponent>().scriptableItem = Engine::Ref<ScriptableItem>(&gold);
        itemTemplate->SetActive(false);
        parent = &Engine::GameObject::Create("Stack");
        // Away from the origin, so the local zero checked below shows that the item was placed
        // under its parent and not just left at the world's centre.
        parent->transform().SetPosition({3, 1, 2});
    });
    // The pool must exist before an item is created from this template; it is later asked for by
    // the template's name.
    Tavrin::Pooling::PoolingSystem::InitPool(*itemTemplate, 2, false, 0);
    gold.GameObjects = {Engine::Ref<Engine::GameObject>(itemTemplate)};
    gold.DepositReward = 25;
    ItemComponent* item = items->CreateItem(gold, parent->transform());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform().parent(), &parent->transform());
    EXPECT_EQ(item->transform().localPosition(), Engine::Vector3::zero);
    EXPECT_EQ(item->transform().localEulerAngles(), Engine::Vector3::zero);
    EXPECT_EQ(item->GetValue(), 25);
    // Being occupied and being owned are separate marks, and returning the item has to clear both,
    // or the next user of the pooled object would find it taken.
    item->Occupy();
    item->SetOwned(true);
    EXPECT_FALSE(item->IsFree());
    items->ReturnItem(*item);
    EXPECT_TRUE(item->IsFree());
    EXPECT_FALSE(item->IsOwned());
    EXPECT_EQ(Tavrin::Pooling::PoolingSystem::BusyCount(itemTemplate->name()), 0u);

    // The other overload takes the template itself and not a definition that lists it.
    ItemComponent* again = items->CreateItem(*itemTemplate, parent->transform());
    again->Occupy();
    again->gameObject().SetActive(false);
    EXPECT_TRUE(again->IsFree()) << "a disabled item leaves the stacked set";
}

TEST_F(ItemsTest, RandomItemFollowsTheWeightsAmongAllowedItems) {
    BuildItems();
    // A fixed seed makes the draws repeat, so the bounds below give the same result on every run.
    Engine::Random::InitState(7);
    ScriptableItem fallback;
    items->defaultItemConfig = Engine::Ref<ScriptableItem>(&fallback);
    EXPECT_EQ(items->GetRandomItem(), &fallback) << "empty list";
    items->itemChances = {{0.5f, Engine::Ref<ScriptableItem>(&money)}, {0.5f, Engine::Ref<ScriptableItem>(&gold)}};
    EXPECT_EQ(items->GetRandomItem(), &fallback) << "nothing allowed";
    // Allowed twice but counted once, so a repeated unlock does not change the set.
    items->AddItemType(gold);
    items->AddItemType(gold);
    EXPECT_EQ(Game().AllowedItems.Count(), 1u);
    for (int n = 0; n < 50; ++n)
        ASSERT_EQ(items->GetRandomItem(), &gold);
    items->AddItemType(money);
    int golds = 0;
    // Equal weights give 200 golds on average with a deviation of 10, so 140 to 260 leaves six
    // deviations on each side.
    for (int n = 0; n < 400; ++n)
        golds += items->GetRandomItem() == &gold;
    EXPECT_GT(golds, 140);
    EXPECT_LT(golds, 260);
    // Cash comes first in the list but was never allowed, so gold is the first entry that counts.
    items->itemChances = {{0, Engine::Ref<ScriptableItem>(&cash)}, {0, Engine::Ref<ScriptableItem>(&gold)},
                          {0, Engine::Ref<ScriptableItem>(&money)}};
    EXPECT_EQ(items->GetRandomItem(), &gold) << "all weights 0: the first allowed entry";
    items->Simulate();
    EXPECT_TRUE(log.Contains("Gold: 100"));
}

TEST_F(ItemsTest, RemoteRewardsReplaceTheListedDefinitionsUntilABadValue) {
    BuildItems([&] {});
    for (auto* item : {&money, &gold, &cash}) {
        item->DepositRemoteName = item->Name + "_DEPOSIT";
        item->CollectRemoteName = item->Name + "_COLLECT";
        // Rewards start at 1, a value the remote data never sends, so an untouched one stands out.
        item->DepositReward = item->CollectReward = 1;
    }
    items->itemChances = {{1, Engine::Ref<ScriptableItem>(&money)}, {1, Engine::Ref<ScriptableItem>(&gold)}};
    items->gameObject().SetActive(false); // subscribes again with the list above
    items->gameObject().SetActive(true);
    // Entries are applied in list order, deposit before collect. Both money values and gold's
    // deposit are therefore taken before "x" stops the pass.
    remoteConfig->Load({{"Money_DEPOSIT", "10"}, {"Money_COLLECT", "11"}, {"Gold_DEPOSIT", "12"},
                        {"Gold_COLLECT", "x"}, {"Cash_DEPOSIT", "99"}});
    world.RunFor(0.5);
    EXPECT_EQ(money.DepositReward, 10);
    EXPECT_EQ(money.CollectReward, 11);
    EXPECT_EQ(gold.DepositReward, 12);
    EXPECT_EQ(gold.CollectReward, 1) << "the bad value ends the pass";
    EXPECT_EQ(cash.DepositReward, 1) << "not listed";
    EXPECT_FALSE(log.Contains("Fetched new item deposit/collect rewards!"));
    // Correcting the one bad key is enough for the pass to reach its end and log its message.
    remoteConfig->Load({{"Gold_COLLECT", "13"}});
    world.RunFor(0.5);
    EXPECT_EQ(gold.CollectReward, 13);
    EXPECT_TRUE(log.Contains("Fetched new item deposit/collect rewards!"));
}

TEST(BigNumbersTest, ShortMoneyTexts) {
    // The suffix is chosen before rounding: 999999 / 1000 is 999.999, which rounds to 1000.0K and
    // does not move up to M. Past the last suffix the text falls back to an exponent.
    const std::pair<float, const char*> cases[] = {
        {999, "999"},     {1000, "1.0K"},   {1500, "1.5K"},       {999999, "1000.0K"}, {0.5f, "0.5"},
        {12.5f, "12.5"},  {2.5e6f, "2.5M"}, {2e27f, "2.0OCT"},    {1e30f, "1E+30"},    {0, "0"},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(BigNumbersExtensions::ConvertToBigNumberString(value), text) << value;
    // The fraction is dropped, not rounded: 100 * 1.5^3 = 337.5 gives 337. A negative step
    // divides, so 50 / 1.3 = 38.46 gives 38.
    EXPECT_EQ(IdleExtensions::GeometricProgression(100, 1.5f, 3), 337.f);
    EXPECT_EQ(IdleExtensions::GeometricProgression(50, 1.3f, -1), 38.f);
}

} // namespace
