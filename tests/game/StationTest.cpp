/*
 * Checks an upgrade station from zone to purchase: a zone event selects the upgrade and opens the
 * panel, and a press on its button pays with money, shows a rewarded advert or is refused. Level,
 * player record, analytics and panel are then compared with what the purchase should leave. Tests
 * raise many of the zone, advert and purchase events directly. Simulated time matters for the
 * panel's slide, the guard against quick second presses and the button's delayed update after an
 * advert.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/tween/Tweens.h"
#include "game/core/ItemsSystem.h"
#include "game/core/LoadingItemsSystem.h"
#include "game/progression/CosmeticsComponent.h"
#include "game/progression/PurchaseButtonUI.h"
#include "game/progression/UpgradeComponent.h"
#include "game/progression/UpgradeSystem.h"
#include "game/progression/UpgradesScreenUI.h"
#include "game/progression/UpgradezoneComponent.h"
#include "sdk/ads/SdkSystem.h"
#include "tests/game/GameFixture.h"
#include "tests/game/StationFixture.h"
#include "tests/sdk/ads/AdsFixture.h"

#include <gtest/gtest.h>

namespace {

using AdsTests::ZVSDK;

// A single station over the advertising layer: the station system with its panel and buy button,
// money, and one upgrade ("Safe", price 100, slot 3) whose zone the player stands in once Enter ran.
class StationTest : public GameTests::StationFixture {
protected:
    // The money systems come before the station system, its panel and the upgrade. Analytics and
    // saves are cleared last, so a test counts just what it causes itself.
    void SetUp() override {
        StationFixture::SetUp();
        Build([&] {
            AddMoneySystems();
            stations = &AddSystem<UpgradeSystem>("UpgradeSystem");
            stations->gameObject().AddComponent<Engine::AudioSource>().playOnAwake = false;
            // A reward is granted only if Game().AdvertPlacement equals this name when the video
            // succeeds.
            stations->advertName = "R_Station";
            BuildPanel();
            // The panel's screen stays open with the state, as the shared screens do in the bank.
            gameplay->useAdditionalScreens = true;
            gameplay->additionalScreens = {Tavrin::EGamestate::UpgradesShared};
            upgrade = &MakeUpgrade("Safe", 3);
        });
        StartMoney();
        upgrade->InitializeUpgrades();
        // The record has 17 slots, so ids 3 and 5 used in the tests fit and 40 does not.
        Player().UpgradeData.assign(17, 0);
        analytics.Clear();
        saves = 0;
    }
    // Both events are static, and tests add listeners that capture their own locals by reference.
    // Clearing them keeps a later raise from writing to locals that are gone.
    ~StationTest() override {
        UpgradeComponent::OnUpgraded.Clear();
        UpgradeSystem::OnUpgradesSaved.Clear();
    }

    void BuildPanel() {
        auto& canvas = *Engine::GameObject::Find("Canvas");
        auto& screenObject = AddUi("UpgradesScreen", canvas.transform());
        screen = &screenObject.AddComponent<UpgradesScreenUI>();
        screen->type = Tavrin::EGamestate::UpgradesShared;
        screen->fillColors = {Engine::Color::red, Engine::Color::green, Engine::Color::blue, Engine::Color::white};
        auto& content = AddUi("Content", screenObject.transform());
        auto& panel = AddUi("Panel", content.transform());
        // (0, 100) is the panel's open position; closed, it rests 1024 lower, at -924.
        panel.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, 100});
        screen->mainPanel = Engine::Ref<Engine::RectTransform>(panel.GetComponent<Engine::RectTransform>());
        auto& bar = AddUi("Bar", panel.transform());
        screen->prevImage = Engine::Ref<Engine::Image>(&AddUi("Prev", bar.transform()).AddComponent<Engine::Image>());
        screen->fillerImage = Engine::Ref<Engine::Image>(&AddUi("Filler", bar.transform()).AddComponent<Engine::Image>());
        screen->titleText = Engine::Ref<Engine::Text>(&AddText(panel.transform(), "Title"));
        screen->valueText = Engine::Ref<Engine::Text>(&AddText(panel.transform(), "Value"));
        screen->purposeText = Engine::Ref<Engine::Text>(&AddText(panel.transform(), "Purpose"));
        button = &GameTests::AddPurchaseButton(panel.transform());
        screen->purchaseButtonUI = Engine::Ref<PurchaseButtonUI>(button);
    }

    static UpgradeComponent& MakeUpgrade(const std::string& name, int id) { return GameTests::MakeStationUpgrade(name, id); }

    // Raises the zone's event directly instead of walking the player in; without an argument it
    // takes the fixture's own upgrade.
    void Enter(UpgradeComponent* u = nullptr) { UpgradezoneComponent::UpgradeZoneEnter.Raise(u ? u : upgrade); }
    // A fatal assertion in a helper returns from the helper alone, so if no advert is ready within
    // 15 s the test goes on with the failure recorded.
    void ReadyAdvert() { ASSERT_TRUE(world.RunUntil([] { return ZVSDK::IsRewardedReady(""); }, 15)); }
    // If GetButton gives null, the press silently does nothing, so a press is proven by its
    // result.
    void Press() {
        if (Engine::Button* b = button->GetButton()) b->onClick.Invoke();
    }

    UpgradeSystem* stations = nullptr;
    UpgradesScreenUI* screen = nullptr;
    PurchaseButtonUI* button = nullptr;
    UpgradeComponent* upgrade = nullptr;
};

TEST_F(StationTest, TheZoneOpensThePanelUnlessAnInteractionOrARobberyHoldsIt) {
    struct Case {
        const char* name;
        // Points to the GameData flag raised for the case; null leaves both flags down.
        bool Tavrin::GameData::*flag;
        bool opens;
    };
    // The free case has to stay last: its panel remains open for the text and position checks
    // after the loop.
    for (const Case& c : {Case{"interaction", &Tavrin::GameData::IsInteracting, false},
                          Case{"robbery", &Tavrin::GameData::IsRobberyInProgress, false}, Case{"free", nullptr, true}}) {
        stations->CloseWindow();
        world.RunFor(0.5);
        Game().IsInteracting = Game().IsRobberyInProgress = false;
        if (c.flag) Game().*c.flag = true;
        Enter();
        world.RunFor(1);
        EXPECT_EQ(stations->GetSelectedUpgrade() == upgrade, c.opens) << c.name;
        EXPECT_EQ(Game().IsUpgradesMenuOpen, c.opens) << c.name;
        EXPECT_EQ(screen->mainPanel->gameObject().activeSelf(), c.opens) << c.name;
    }
    EXPECT_EQ(screen->titleText->text(), "Safe vault");
    EXPECT_EQ(screen->valueText->text(), "0 > 1");
    EXPECT_EQ(screen->mainPanel->anchoredPosition(), Engine::Vector2(0, 100)) << "slid home";

    // Any exit closes it, whichever zone it was.
    UpgradezoneComponent::UpgradeZoneExit.Raise(nullptr);
    world.RunFor(0.5);
    EXPECT_EQ(stations->GetSelectedUpgrade(), nullptr);
    EXPECT_FALSE(Game().IsUpgradesMenuOpen);
    EXPECT_FALSE(screen->mainPanel->gameObject().activeSelf());
    EXPECT_EQ(screen->mainPanel->anchoredPosition(), Engine::Vector2(0, -924));
}

TEST_F(StationTest, BuyingWithMoneyRaisesTheLevelTakesThePriceAndSaves) {
    int saved = 0;
    UpgradeSystem::OnUpgradesSaved.Add([&] { ++saved; });
    Money(100);
    Enter();
    ASSERT_EQ(button->GetState(), ButtonState::Buy);
    ASSERT_NE(button->GetButton(), nullptr);
    // One listener on the click and one on the action: a second subscription could buy twice for
    // one press.
    ASSERT_EQ(button->GetButton()->onClick.ListenerCount(), 1u);
    ASSERT_EQ(screen->UpgradeAction.Count(), 1u);
    ASSERT_EQ(stations->GetSelectedUpgrade(), upgrade);
    ASSERT_TRUE(items->HasItemAmount(ItemType::Salary, upgrade->GetPrice())) << upgrade->GetPrice();
    // Buys through the action itself. The Press that follows falls inside the 0.3 s guard and adds
    // nothing, so the level, save and analytics checks describe a single purchase.
    screen->UpgradeAction.Raise();
    ASSERT_EQ(upgrade->GetLevel(), 1);
    Press();
    EXPECT_EQ(upgrade->GetLevel(), 1);
    EXPECT_EQ(Balance(), 0) << "money exactly the price leaves 0";
    EXPECT_EQ(Player().UpgradeData.at(3), 1);
    EXPECT_GE(saves, 1);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(UpgradeEvents(), std::vector<std::string>{"Safe_lvl1/money"}) << "sent before the level rose";
    EXPECT_EQ(screen->valueText->text(), "1 > 2");
    EXPECT_EQ(button->GetState(), ButtonState::NoAdvert) << "no money left, no advert loaded yet";

    // A second press within 0.3 s is ignored, even with the money for it.
    Money(1000);
    Press();
    EXPECT_EQ(upgrade->GetLevel(), 1);
    // 0.35 s is just past the guard, so the press that was ignored before now counts.
    world.RunFor(0.35);
    Press();
    EXPECT_EQ(upgrade->GetLevel(), 2);
}

TEST_F(StationTest, ThePurchaseThatMaxesTheUpgradeClosesThePanelAndAMaxedOneSellsNothing) {
    upgrade->maxLevel = 1;
    Money(500);
    Enter();
    Press();
    EXPECT_TRUE(upgrade->IsMaxed());
    EXPECT_EQ(stations->GetSelectedUpgrade(), nullptr) << "its zone went with the maximum";
    EXPECT_FALSE(Game().IsUpgradesMenuOpen);
    Enter();
    EXPECT_EQ(button->priceTexts[0]->text(), "MAX");
    EXPECT_EQ(button->GetState(), ButtonState::Buy);
    // Waits out the 0.3 s guard, so the press is refused because the upgrade is maxed. The balance
    // stays at 500 - 100 = 400.
    world.RunFor(0.35);
    Press();
    EXPECT_EQ(Balance(), 400);
    EXPECT_EQ(upgrade->GetRealLevel(), 1);
}

TEST_F(StationTest, TheButtonStateFollowsMoneyAdvertsTheNoVideosFlagAndPurposeStages) {
    Enter();
    EXPECT_EQ(button->GetState(), ButtonState::NoAdvert);
    EXPECT_TRUE(button->noAdvertPreset->activeSelf());
    ReadyAdvert();
    world.RunFor(0.5);
    button->UpdateState();
    EXPECT_EQ(button->GetState(), ButtonState::Advert);
    EXPECT_TRUE(button->advertPreset->activeSelf());
    EXPECT_FALSE(button->pricePreset->activeSelf());
    EXPECT_EQ(button->GetButton()->gameObject().GetComponent<Engine::Image>()->sprite().name, "blue");

    Money(100); // the item-added notification updates the button
    EXPECT_EQ(button->GetState(), ButtonState::Buy);
    EXPECT_EQ(button->priceTexts[0]->text(), "100#");
    Money(0);
    // With no money left the button would go back to offering an advert; the flag rules that out
    // and leaves NoMoney.
    Player().IsNoRvsEnabled = true;
    button->UpdateState();
    EXPECT_EQ(button->GetState(), ButtonState::NoMoney);
    EXPECT_TRUE(button->pricePreset->activeSelf());
    EXPECT_FALSE(button->IsUsable());

    // A stage with a purpose of its own offers no advert.
    Player().IsNoRvsEnabled = false;
    auto& cosmetics = upgrade->gameObject().AddComponent<CosmeticsComponent>();
    cosmetics.cosmeticDatas = {CosmeticData{"Locked", "Unlock the vault", false, false, false, {}}};
    // Awake runs again because the stages were added after the upgrade was built. The stage's own
    // purpose then blocks the advert, which gives NoMoney although the flag is down again.
    upgrade->Awake();
    upgrade->InitializeUpgrades();
    button->UpdateState();
    EXPECT_EQ(button->GetState(), ButtonState::NoMoney);

    // A price of 0 reads FREE and is bought with nothing.
    cosmetics.cosmeticDatas.clear();
    upgrade->Awake();
    upgrade->startingPrice = 0;
    button->UpdateState();
    EXPECT_EQ(button->priceTexts[0]->text(), "FREE");
    EXPECT_EQ(button->GetState(), ButtonState::Buy);
    Press();
    EXPECT_EQ(upgrade->GetRealLevel(), 1);
}

TEST_F(StationTest, PressingInNoMoneyShakesThePanelAndBuysNothing) {
    Player().IsNoRvsEnabled = true;
    Enter();
    // One second lets the panel finish its slide at x = 0, so a sideways offset after the press
    // comes from the shake.
    world.RunFor(1);
    ASSERT_EQ(button->GetState(), ButtonState::NoMoney);
    Press();
    EXPECT_EQ(upgrade->GetLevel(), 0);
    EXPECT_EQ(Game().AdvertPlacement, "") << "nothing offered under the no-videos flag";
    world.RunFor(0.1);
    EXPECT_NE(screen->mainPanel->anchoredPosition().x, 0) << "shaken sideways";
}

TEST_F(StationTest, ShortOfMoneyThePressShowsTheAdvertAndItsRewardGrantsTheLevel) {
    Money(40);
    // The advert is loaded before the panel opens, so the button starts in Advert. The 40 held is
    // short of the price of 100, and the reward must leave it untouched.
    ReadyAdvert();
    Enter();
    ASSERT_EQ(button->GetState(), ButtonState::Advert);
    Press();
    EXPECT_EQ(Game().AdvertPlacement, "R_Station");
    EXPECT_TRUE(world.RunUntil([] { return Engine::Time::timeScale() == 0; }, 2)) << "the advert comes on screen";
    ASSERT_TRUE(world.RunUntil([&] { return upgrade->GetLevel() == 1; }, 10));
    EXPECT_EQ(Balance(), 40);
    EXPECT_EQ(Player().UpgradeData.at(3), 1);
    EXPECT_EQ(UpgradeEvents(), std::vector<std::string>{"Safe_lvl1/ad"});
    EXPECT_EQ(Game().AdvertPlacement, "R_Station") << "the placement stays";
}

TEST_F(StationTest, ARewardedSuccessGrantsOnlyItsOwnPlacementWithASelectionNotYetMaxed) {
    struct Case {
        const char* name;
        const char* placement;
        bool selected;
        int maxLevel;
        // The real level expected at the end. In the last row it comes from the upgrade bought
        // during the advert, not from the reward, so that row expects no save and no analytics
        // event.
        int level;
    };
    const Case cases[] = {{"own placement", "R_Station", true, 0, 1},
                          {"another placement", "R_Storage", true, 0, 0},
                          {"no selection", "R_Station", false, 0, 0},
                          {"maxed meanwhile", "R_Station", true, 1, 1}};
    for (const Case& c : cases) {
        upgrade->maxLevel = 0;
        // Puts the level back to 0, so a case does not inherit the level granted in the one
        // before.
        upgrade->InitializeUpgrades();
        Enter();
        if (c.maxLevel) {
            // The maximum is set after Enter, so the upgrade is already selected when it runs out
            // of levels.
            upgrade->maxLevel = c.maxLevel;
            upgrade->ProgressUpgrade(true); // bought elsewhere while the advert ran
        }
        if (!c.selected) stations->CloseWindow();
        Game().AdvertPlacement = c.placement;
        analytics.Clear();
        // Read after the preparation above, so an increase comes from the reward.
        int before = saves;
        ZVSDK::VideoSuccessEvent.Raise();
        EXPECT_EQ(upgrade->GetRealLevel(), c.level) << c.name;
        bool granted = std::string(c.name) == "own placement";
        EXPECT_EQ(saves > before, granted) << c.name;
        EXPECT_EQ(UpgradeEvents().size(), granted ? 1u : 0u) << c.name;
        if (c.maxLevel) EXPECT_EQ(stations->GetSelectedUpgrade(), nullptr) << c.name << ": the panel closes";
        stations->CloseWindow();
        world.RunFor(0.5);
    }
}

TEST_F(StationTest, TheButtonFollowsAnAdvertsEnd0Point4SecondsLater) {
    Enter();
    ASSERT_EQ(button->GetState(), ButtonState::NoAdvert);
    // Written straight into the record: the items system sees 500 at once, while the button keeps
    // its old state.
    Player().ItemData[0] = 500; // no item-added notification
    ASSERT_TRUE(items->HasItemAmount(ItemType::Salary, 100));
    ZVSDK::VideoFailEvent.Raise();
    // The checks fall at 0.3 s and 0.3 + 0.15 = 0.45 s, on either side of the 0.4 s delay.
    world.RunFor(0.3);
    EXPECT_EQ(button->GetState(), ButtonState::NoAdvert);
    world.RunFor(0.15);
    EXPECT_EQ(button->GetState(), ButtonState::Buy);
}

TEST_F(StationTest, SaveUpgradesWritesActiveUpgradesWithAUsableSlotOnly) {
    UpgradeComponent& hidden = MakeUpgrade("Hidden", 5);
    UpgradeComponent& twin = MakeUpgrade("Twin", 3);
    UpgradeComponent& outside = MakeUpgrade("Outside", 40);
    // Two steps take these to level 2 while the fixture's upgrade gets one, so a 2 in slot 3 would
    // reveal that the twin had overwritten it.
    for (UpgradeComponent* u : {&hidden, &twin, &outside}) {
        u->InitializeUpgrades();
        u->ProgressUpgrade(true);
        u->ProgressUpgrade(true);
    }
    hidden.gameObject().SetActive(false);
    upgrade->ProgressUpgrade(true);
    // Reset after the steps above, so what the checks find was written by SaveUpgrades. The 9
    // differs from the hidden upgrade's level of 2 and shows that its slot is skipped.
    Player().UpgradeData.assign(17, 0);
    Player().UpgradeData[5] = 9;
    int raised = 0;
    UpgradeSystem::OnUpgradesSaved.Add([&] { ++raised; });
    stations->SaveUpgrades();
    // A second save must leave the same record and raise the event once more; id 40 must not make
    // the 17 slots grow.
    stations->SaveUpgrades();
    EXPECT_EQ(Player().UpgradeData.size(), 17u);
    EXPECT_EQ(Player().UpgradeData[3], 1) << "the first holder of slot 3 keeps it";
    EXPECT_EQ(Player().UpgradeData[5], 9) << "a hidden upgrade keeps its last written value";
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(log.Contains("Twin has uniqueID 3, which another active upgrade uses"));
    EXPECT_TRUE(log.Contains("Outside has uniqueID 40, outside the record's slots"));
}

TEST_F(StationTest, TheFillBarShowsTheCurrentBlockOfFiveInTheNextColour) {
    struct Case {
        int level;
        float fill;
        Engine::Color prev, filler;
    };
    // The fill is (level % 5) / 5, and the colours are entry level / 5 and the one after it. Level
    // 7 gives 2 / 5 = 0.4 with entries 1 and 2, green and blue. Level 17 lies in block 3, the last
    // of the four colours, so white serves for both.
    const Case cases[] = {{0, 0, Engine::Color::red, Engine::Color::green},
                          {4, 0.8f, Engine::Color::red, Engine::Color::green},
                          {7, 0.4f, Engine::Color::green, Engine::Color::blue},
                          {12, 0.4f, Engine::Color::blue, Engine::Color::white},
                          {17, 0.4f, Engine::Color::white, Engine::Color::white}};
    Enter();
    for (const Case& c : cases) {
        upgrade->InitializeUpgrades();
        upgrade->UpgradeToLevel(c.level, true);
        screen->UpdateFillBar();
        world.RunFor(0.3);
        EXPECT_NEAR(screen->fillerImage->fillAmount(), c.fill, 1e-5) << c.level;
        EXPECT_EQ(screen->prevImage->color(), c.prev) << c.level;
        EXPECT_EQ(screen->fillerImage->color(), c.filler) << c.level;
    }
    // Too few colours: reported at start, and the bar keeps the colours it has.
    screen->fillColors = {Engine::Color::black};
    screen->Start();
    EXPECT_TRUE(log.Contains("needs at least two fill colours"));
    // White is left over from level 17. A single colour cannot supply the pair, so this update
    // must not touch the bar's colours.
    screen->UpdateFillBar();
    EXPECT_EQ(screen->fillerImage->color(), Engine::Color::white);
}

} // namespace
