/*
 * Exercises upgrades inside a built game world: price and value curves, cosmetic stages, nested
 * raises, milestones, replacement models and the analytics events that go with them. A test makes
 * upgrades with Make, sets their fields, steps a frame where components have to start, and then
 * raises levels through ProgressUpgrade or UpgradeToLevel and reads the state back. OnUpgraded is
 * shared by all upgrades, so a handler or milestone can answer one upgrade by raising another
 * within the same call. Stage objects are found again by their letter, through a map that Make
 * fills and Shown reads.
 */
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/ItemComponent.h"
#include "game/core/ItemsSystem.h"
#include "game/core/LoadingItemsSystem.h"
#include "game/progression/CosmeticsComponent.h"
#include "game/progression/Milestones.h"
#include "game/progression/UpgradeComponent.h"
#include "sdk/ads/SdkSystem.h"
#include "tests/game/GameFixture.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// Upgrades built in code, with the advertising system present for the analytics of milestones.
class UpgradeTest : public GameTests::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Build([&] {
            probe = &AddSystem<SdkSystem>("SdkSystem");
            loading = &AddSystem<LoadingItemsSystem>("LoadingItemsSystem");
            AddSystem<ItemsSystem>("ItemsSystem");
        });
        money.ItemType = ItemType::Salary;
        // Gives the Salary item its panel before a test adds to that amount or reads it. The item
        // is a fixture member, so its address stays valid for the whole test.
        loading->CreatePanels({&money});
        // Drops events recorded during the set-up, so that a test counts its own from zero.
        analytics.Clear();
    }
    // OnUpgraded is static and outlives the test, while the handlers added below capture locals of
    // a test body by reference. Emptying it keeps a later test's raises from reaching them.
    ~UpgradeTest() override { UpgradeComponent::OnUpgraded.Clear(); }

    // An upgrade whose stages have one object each (named after the stage's letter), or none.
    UpgradeComponent& Make(const std::string& name, const std::string& stages = "", const std::string& pushing = "") {
        auto& go = Engine::GameObject::Create(name);
        if (!stages.empty()) {
            // Without stages no CosmeticsComponent is added, and the upgrade runs on its levels
            // alone.
            auto& cosmetics = go.AddComponent<CosmeticsComponent>();
            for (char letter : stages) {
                auto& object = Engine::GameObject::Create(std::string(1, letter));
                object.transform().SetParent(&go.transform());
                CosmeticData stage;
                stage.Name = std::string(1, letter);
                // The pushing letters are a subset of the stages: "DEFG" with "E" marks the second
                // of four.
                stage.IsPushing = pushing.find(letter) != std::string::npos;
                stage.GameObjects = {Engine::Ref<Engine::GameObject>(&object)};
                cosmetics.cosmeticDatas.push_back(stage);
                // The map covers the whole test, so two upgrades in one test need different
                // letters. A repeated letter would replace the earlier object, and Shown would
                // then report on the wrong one.
                objects[letter] = &object;
            }
        }
        return go.AddComponent<UpgradeComponent>();
    }
    // Returns the letters whose objects are switched on, in the order asked for. It reads the
    // object's own flag, so a parent's state plays no part, and at() throws for a letter that Make
    // never made instead of counting it as hidden.
    std::string Shown(const std::string& letters) {
        std::string out;
        for (char letter : letters)
            if (objects.at(letter)->activeSelf()) out += letter;
        return out;
    }
    // A null stage reads as "-", so a missing one fails the comparison instead of crashing the
    // test.
    static std::string StageName(const CosmeticData* d) { return d ? d->Name : "-"; }

    ScriptableItem money;
    LoadingItemsSystem* loading = nullptr;
    std::map<char, Engine::GameObject*> objects;
};

TEST_F(UpgradeTest, PriceAndValueCurvesInSinglePrecision) {
    struct Case {
        int startingPrice;
        float ratio;
        int level, priceFix, price;
    };
    // Prices are whole tens, rounded down: 100 x 1.5^3 = 337.5 gives 330, 25 gives 20 and 9 gives
    // 0. With a priceFix of 1 the level counts one lower, so 50 x 1.3^-1 = 38.46 gives 30. The
    // last row is beyond the range of a float and ends at INT32_MAX.
    const Case cases[] = {{100, 1.5f, 3, 0, 330}, {25, 2, 0, 0, 20},    {9, 2, 0, 0, 0},
                          {50, 1.3f, 0, 1, 30},   {100, 1.15f, 10, 0, 400}, {100, 10, 40, 0, INT32_MAX}};
    UpgradeComponent& u = Make("Safe");
    for (const Case& c : cases) {
        u.startingPrice = c.startingPrice;
        u.priceProgression = c.ratio;
        u.priceFix = c.priceFix;
        EXPECT_EQ(u.GetVirtualPrice(c.level), c.price) << c.startingPrice << " x " << c.ratio << "^" << c.level;
    }
    auto& prices = u.gameObject().AddComponent<PriceComponent>();
    prices.priceList = {{2, 123}, {2, 999}, {5, 7}};
    // No frame is stepped in this test, so Awake is called by hand, once the rows are filled in
    // and with the table ahead of the upgrade that uses it.
    prices.Awake();
    u.Awake();
    EXPECT_EQ(u.GetVirtualPrice(2), 123) << "a table price is used as it stands; the first of a duplicate row";
    EXPECT_TRUE(log.Contains("level 2 has more than one price"));
    u.startingValue = 10;
    u.valueProgression = 2.5f;
    EXPECT_EQ(u.GetValue(1), 10.f);
    // The value is linear and counts from level 1: 10 + (4 - 1) x 2.5 = 17.5. Level 0 therefore
    // lies one step below the starting value, at 7.5.
    EXPECT_EQ(u.GetValue(4), 17.5f);
    EXPECT_EQ(u.GetValue(0), 7.5f);
    EXPECT_FALSE(u.IsMaxed()) << "no maximum";
}

TEST_F(UpgradeTest, PushStagesRaiseTheRawLevelButNotTheVisibleOne) {
    UpgradeComponent& first = Make("First", "ABC", "A");
    world.StepFrames(1);
    first.InitializeUpgrades();
    // A is a push stage, so initialising passes straight through it to B. The raw level counts
    // that step and the visible level does not.
    EXPECT_EQ(first.GetRealLevel(), 1);
    EXPECT_EQ(first.GetLevel(), 0);
    EXPECT_EQ(Shown("ABC"), "AB");
    EXPECT_EQ(StageName(first.GetCosmeticData()), "B");
    EXPECT_EQ(StageName(first.GetPreviousCosmeticData()), "A");
    first.ProgressUpgrade(true);
    // A push stage stays on as long as the stage it led to, so reaching C switches off A and B
    // together.
    EXPECT_EQ(Shown("ABC"), "C");

    UpgradeComponent& second = Make("Second", "DEFG", "E");
    second.startingPrice = 100;
    second.priceProgression = 2;
    world.StepFrames(1);
    second.InitializeUpgrades();
    int freshPrice = second.GetPrice();
    second.ProgressUpgrade(false);
    // One purchase covers two raw levels here: D to E, and E pushes on to F. Raw 2 less the one
    // push stage passed gives the visible level 1.
    EXPECT_EQ(second.GetRealLevel(), 2);
    EXPECT_EQ(second.GetLevel(), 1);
    EXPECT_EQ(Shown("DEFG"), "EF");
    EXPECT_EQ(StageName(second.GetCosmeticData()), "F");
    EXPECT_EQ(StageName(second.GetPreviousCosmeticData()), "E");
    int boughtPrice = second.GetPrice();

    // The restore initialises again and climbs to the saved raw level; a reset and the same purchase
    // end in the same place.
    for (auto again : {+[](UpgradeComponent& u) { u.InitializeUpgrades(); }, +[](UpgradeComponent& u) { u.ResetProgress(); }}) {
        // The unary plus turns both lambdas into plain function pointers, which gives the list a
        // single element type.
        again(second);
        EXPECT_EQ(second.GetPrice(), freshPrice);
        // The argument is a raw level: 2 means F, whereas the visible level 2 would be G.
        second.UpgradeToLevel(2, true);
        EXPECT_EQ(second.GetLevel(), 1);
        EXPECT_EQ(second.GetPrice(), boughtPrice);
        EXPECT_EQ(Shown("DEFG"), "EF");
    }
}

TEST_F(UpgradeTest, PassedStagesByKind) {
    UpgradeComponent& u = Make("Desk", "ABCDE");
    auto& cosmetics = *u.GetComponent<CosmeticsComponent>();
    auto& stages = cosmetics.cosmeticDatas;
    stages[0].IsPersistent = true;
    stages[1].IsTweening = true; // passed without animation
    stages[2].IsTweening = true; // passed with animation: its marker sinks
    auto& plain = Engine::GameObject::Create("plain");
    // C now holds one object with the tween marker and one without, to show that the marker counts
    // per object and not per stage.
    stages[2].GameObjects.emplace_back(&plain);
    objects['C']->AddComponent<TweenUpgradeComponent>();
    auto& gone = Engine::GameObject::Create("gone");
    stages[3].GameObjects.emplace_back(&gone);
    // The entry stays in stage D, and the frame stepped next completes the destruction, so the
    // upgrade is initialised with a dead reference in its list.
    world.world().Destroy(gone);
    world.StepFrames(1);
    int changes = 0;
    CosmeticsComponent::OnCosmeticChanged.Add(&u, [&] { ++changes; });

    u.InitializeUpgrades();
    // A, B and E have one object, C and D have two: 1 + 1 + 2 + 2 + 1 = 7.
    EXPECT_EQ(changes, 7) << "every object of every stage, the destroyed one included";
    EXPECT_EQ(Shown("ABCDE"), "AC") << "a marker keeps its scene state";
    // Switched on by hand, since otherwise B would be off already and the next check would prove
    // nothing.
    objects['B']->SetActive(true);
    u.UpgradeToLevel(2, true);
    EXPECT_EQ(Shown("ABCDE"), "AC") << "B passed without animation goes off";
    // Starting at height 1 shows that the sinking is relative: 4.2 down ends at -3.2.
    objects['C']->transform().SetLocalPosition({0, 1, 0});
    u.ProgressUpgrade(false);
    // The second raise reaches E. A stays because it is persistent, D goes at once, and C remains
    // on until its tween ends, while the plain object beside it is off already.
    u.ProgressUpgrade(false);
    EXPECT_EQ(Shown("ABCDE"), "ACE") << "the marker sinks first";
    EXPECT_FALSE(plain.activeSelf());
    world.RunFor(1.3);
    EXPECT_EQ(Shown("ABCDE"), "AE");
    EXPECT_NEAR(objects['C']->transform().localPosition().y, 1 - 4.2f, 1e-4);
    u.ProgressUpgrade(false);
    EXPECT_EQ(Shown("ABCDE"), "AE") << "from the last stage on nothing changes";
}

TEST_F(UpgradeTest, NestedRaisesFinishBeforeTheOuterActionAndTheZoneGoesAtTheMaximum) {
    UpgradeComponent& outer = Make("Outer");
    UpgradeComponent& inner = Make("Inner");
    inner.maxLevel = 2;
    auto& zone = Engine::GameObject::Create("Zone");
    zone.transform().SetParent(&inner.transform());
    zone.AddComponent<UpgradezoneComponent>();
    world.StepFrames(1);
    inner.InitializeUpgrades();
    std::vector<std::string> order;
    auto zoneOpen = [](UpgradeComponent& u) { return u.GetZone()->gameObject().activeSelf() ? "zone open" : "zone closed"; };
    for (UpgradeComponent* u : {&outer, &inner})
        u->UpgradeAction.Add(u, [&order, &inner, zoneOpen, u](UpgradeComponent*, bool) {
            // Inner notes whether its own zone is closed. Outer has no zone, so it adds the state
            // of Inner's as a second entry.
            order.push_back(u->gameObject().name() + (u->GetZone() && !u->GetZone()->gameObject().activeSelf() ? " closed" : ""));
            if (u->GetZone() == nullptr) order.push_back(zoneOpen(inner));
        });
    UpgradeComponent::OnUpgraded.Add(&outer, [&](UpgradeComponent* u) {
        // Inner's raises come back through this same event. Without the check they would start
        // further raises from inside the handler.
        if (u == &outer) {
            inner.ProgressUpgrade(true);
            inner.ProgressUpgrade(true);
        }
    });
    outer.ProgressUpgrade(false);
    // OnUpgraded runs before the upgrade's own UpgradeAction, so both Inner entries precede Outer.
    // Neither says "closed": the zone shuts after the action of the raise that reaches the
    // maximum, and Outer then finds it shut.
    EXPECT_THAT(order, ElementsAre("Inner", "Inner", "Outer", "zone closed"));
    EXPECT_TRUE(inner.IsMaxed());
    outer.UpgradeToLevel(-7, true);
    outer.ResetProgress();
    EXPECT_FALSE(zone.activeSelf()) << "a reset does not open the zone again";
    EXPECT_EQ(outer.GetRealLevel(), 0);
}

TEST_F(UpgradeTest, LevelMilestoneRaisesItsTargetToTheMaximumWithAnEventPerLevel) {
    UpgradeComponent& x = Make("X");
    UpgradeComponent& y = Make("Y");
    UpgradeComponent& target = Make("Target");
    target.maxLevel = 3;
    target.eventName = "vault";
    target.eventUnlockable = true;
    auto& milestone = target.gameObject().AddComponent<ReqLevelComponent>();
    milestone.requiredLevels = {{3, Engine::Ref<UpgradeComponent>(&x)}, {1, Engine::Ref<UpgradeComponent>(&y)}};
    milestone.successUpgrade = Engine::Ref<UpgradeComponent>(&target);
    world.StepFrames(1);
    // Zeroed after the first frame, so that saves made while starting up do not count.
    saves = 0;
    for (int n = 0; n < 4; ++n)
        x.ProgressUpgrade(false);
    EXPECT_EQ(target.GetLevel(), 0) << "Y is still at 0";
    y.ProgressUpgrade(false);
    // Y meets the last condition. Every raise of the target is an upgrade event too and makes the
    // milestone check again, so this one call takes it through 1 and 2 to 3, where maxLevel stops
    // it.
    EXPECT_EQ(target.GetLevel(), 3);
    // The five direct raises of X and Y save nothing; the three saves match the target's three
    // levels.
    EXPECT_EQ(saves, 3);
    std::vector<std::string> names;
    for (const auto& e : analytics.Events()) {
        EXPECT_EQ(e["upgrade_currency"], "milestone");
        EXPECT_EQ(e["upgrade_cost"], "<none>");
        names.push_back(e["upgrade_name"]);
    }
    // The name gives the level being reached, and eventUnlockable turns what would be "vault_lvl1"
    // into "vault_unlock".
    EXPECT_THAT(names, ElementsAre("vault_unlock", "vault_lvl2", "vault_lvl3"));

    // Without a maximum it takes one level per outside event instead of recursing for ever.
    UpgradeComponent& endless = Make("Endless");
    auto& open = endless.gameObject().AddComponent<ReqLevelComponent>();
    open.successUpgrade = Engine::Ref<UpgradeComponent>(&endless);
    world.StepFrames(1);
    x.ProgressUpgrade(false);
    // The milestone has no required levels, which counts as met, so the single raise of X is
    // enough.
    EXPECT_EQ(endless.GetLevel(), 1);
}

TEST_F(UpgradeTest, SendEventNamesAndCurrencies) {
    UpgradeComponent& u = Make("Safe");
    u.eventName = "safe";
    u.startingPrice = 100;
    u.priceProgression = 1.5f;
    auto* sdk = SdkSystem::i;
    ASSERT_NE(sdk, nullptr);
    Player().CurrentBank = 2;
    sdk->SendEvent(u, "money");
    u.eventUnlockable = true;
    sdk->SendEvent(u, "ad");
    u.ProgressUpgrade(true);
    sdk->SendEvent(u, "milestone");
    auto events = analytics.Events();
    // Three SendEvent calls, three events: the ProgressUpgrade between them sends none. The
    // assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "upgrade");
    EXPECT_EQ(events[0]["bank"], "2");
    EXPECT_EQ(events[0]["max_level_id"], "0");
    EXPECT_EQ(events[0]["upgrade_name"], "safe_lvl1");
    EXPECT_EQ(events[0]["upgrade_cost"], "100");
    EXPECT_EQ(events[1]["upgrade_name"], "safe_unlock");
    EXPECT_EQ(events[1]["upgrade_cost"], "<none>");
    // The level is 1 by now, so the name says 2. eventUnlockable is still set but affects the
    // first level alone.
    EXPECT_EQ(events[2]["upgrade_name"], "safe_lvl2");
    EXPECT_TRUE(log.Contains("[EVENT] safe_lvl1; money: 100"));
}

TEST_F(UpgradeTest, MoneyMilestoneRaisesOneLevelPerItemEventAndSpendsNothing) {
    UpgradeComponent& target = Make("Target");
    target.maxLevel = 5;
    auto& labelText = AddText(target.transform(), "Label");
    auto& label = target.gameObject().AddComponent<ReqMoneyLabelUI>();
    label.targetText = Engine::Ref<Engine::Text>(&labelText);
    label.textFormat = "{0} / {1}";
    auto& milestone = target.gameObject().AddComponent<ReqMoneyComponent>();
    milestone.requiredAmount = 1000;
    milestone.successUpgrade = Engine::Ref<UpgradeComponent>(&target);
    milestone.reqMoneyLabelUI = Engine::Ref<ReqMoneyLabelUI>(&label);
    world.StepFrames(1);
    EXPECT_EQ(target.GetLevel(), 0);
    ItemsSystem::i->AddItem(ItemType::Salary, 1500);
    EXPECT_EQ(target.GetLevel(), 1);
    // Adding zero leaves the balance alone but still raises the item event. The milestone compares
    // the amount held without taking it, so 1500 satisfies 1000 a second time.
    ItemsSystem::i->AddItem(ItemType::Salary, 0);
    EXPECT_EQ(target.GetLevel(), 2);
    EXPECT_EQ(ItemsSystem::i->GetItemAmount(ItemType::Salary), 1500);
    // Leaves time for the label's counting and its punch to finish before both are read.
    world.RunFor(0.5);
    EXPECT_EQ(labelText.text(), "1.0K / 1.0K") << "counted to the goal at most";
    EXPECT_EQ(labelText.transform().localScale(), Engine::Vector3::one) << "the punch ends where it began";
}

TEST_F(UpgradeTest, ReplacementModelsAreMadeOncePerItem) {
    UpgradeComponent& u = Make("Machine");
    auto& model = Engine::GameObject::Create("Model");
    model.SetActive(false);
    auto& replace = u.gameObject().AddComponent<ReplaceComponent>();
    replace.replacementPrefab = Engine::Ref<Engine::GameObject>(&model);
    // The scale is added to the item's own and does not replace it: 1 + 0.5 = 1.5 on x.
    replace.replacementScale = {0.5f, 0, 0};
    for (int n = 0; n < 2; ++n) {
        auto& item = Engine::GameObject::Create("Item");
        item.transform().SetParent(&u.transform());
        item.transform().SetLocalPosition({float(n), 0, 0});
        item.AddComponent<ItemComponent>();
    }
    world.StepFrames(1);
    u.InitializeUpgrades();
    // Called again before a frame has passed. The second pass must make no further models, or the
    // list of positions below would hold more than the two entries 0 and 1.
    u.InitializeUpgrades();
    world.StepFrames(1);
    std::vector<float> xs;
    for (Engine::Transform* child : u.transform().children()) {
        EXPECT_EQ(child->gameObject().GetComponent<ItemComponent>(), nullptr);
        EXPECT_EQ(child->localScale().x, 1.5f);
        xs.push_back(child->localPosition().x);
    }
    EXPECT_THAT(xs, ElementsAre(0.f, 1.f));
}

TEST_F(UpgradeTest, GrowthValuesUntilDisabled) {
    UpgradeComponent& u = Make("Safe");
    int actions = 0, upgrades = 0;
    // Adding the bool counts just the calls that arrive with skip set, so the 2 below also shows
    // that growth values skip the animation.
    u.UpgradeAction.Add(&u, [&](UpgradeComponent*, bool skip) { actions += skip; });
    UpgradeComponent::OnUpgraded.Add(&u, [&](UpgradeComponent*) { ++upgrades; });
    u.SetGrowthValue(3, false);
    u.SetGrowthValue(4, true);
    // The true in the call before disables the upgrade after its value is taken. This 5 is
    // ignored, leaving the value at 4 and the action count at 2.
    u.SetGrowthValue(5, false);
    EXPECT_EQ(u.GetProgressionValue(), 4.f);
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(upgrades, 0);
}

} // namespace
