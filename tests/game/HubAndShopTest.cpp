/*
 * Exercises the two places that sell upgrades, the hub with its cards and the shop with its tabs
 * and rows, and the list that scrolls under several fingers. The fixture builds both screens and
 * their templates in code, opens them by raising the zone events a player would trigger, and buys
 * by invoking button clicks. A purchase either spends money or leaves an upgrade pending until a
 * rewarded advert reports success, and the tests follow its effect on level, balance, analytics,
 * saves and missions. Cards and rows are rebuilt while the screens are in use, so helpers look
 * them up afresh.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/ItemsSystem.h"
#include "game/core/LoadingItemsSystem.h"
#include "game/progression/MissionEvent.h"
#include "game/progression/MultiTouchScrollRect.h"
#include "game/progression/UpgradeHubSystem.h"
#include "game/progression/UpgradeShopSystem.h"
#include "game/progression/UpgradeSystem.h"
#include "sdk/ads/SdkSystem.h"
#include "tests/game/GameFixture.h"
#include "tests/game/StationFixture.h"
#include "tests/sdk/ads/AdsFixture.h"

#include <gtest/gtest.h>

namespace {

using AdsTests::ZVSDK;
using GameTests::MakeStationUpgrade;

// A hub selling "Speed" and "Capacity", a shop with tabs A (Speed, Capacity), B (Printer) and C
// (Cash), their screens with card, tab and row templates, money, and the station system that saves.
class HubAndShopTest : public GameTests::StationFixture {
protected:
    void SetUp() override {
        StationFixture::SetUp();
        Build([&] {
            AddMoneySystems();
            AddSystem<UpgradeSystem>("UpgradeSystem");
            hubs = &AddSystem<UpgradeHubSystem>("UpgradeHubSystem");
            hubs->gameObject().AddComponent<Engine::AudioSource>().playOnAwake = false;
            // The two stations use different placement names, because a reward is matched to its
            // station by placement.
            hubs->advertName = "R_Hub";
            shops = &AddSystem<UpgradeShopSystem>("UpgradeShopSystem");
            shops->advertName = "R_Shop";
            gameplay->useAdditionalScreens = true;
            // These are the same types that BuildHub and BuildShop give their screens.
            gameplay->additionalScreens = {Tavrin::EGamestate::UpgradeHubShared, Tavrin::EGamestate::UpgradeShopShared};
            // The number is the upgrade's save slot: Speed's level is later read from UpgradeData
            // at index 1.
            speed = &MakeStationUpgrade("Speed", 1);
            capacity = &MakeStationUpgrade("Capacity", 2);
            printer = &MakeStationUpgrade("Printer", 3);
            cashSafe = &MakeStationUpgrade("Cash", 4);
            // Both builders store references to the four upgrades, so the upgrades have to exist
            // first.
            BuildHub();
            BuildShop();
        });
        StartMoney();
        for (UpgradeComponent* u : {speed, capacity, printer, cashSafe}) u->InitializeUpgrades();
        Player().UpgradeData.assign(17, 0);
        Engine::SignalBus::Current().Get<MissionEvent>().AddListener([this](const MissionEvent& e) {
            missions.push_back(e.amount);
        });
        // Comes last so that events sent during set-up do not appear in a test's expectations.
        analytics.Clear();
    }
    // The event is static, so handlers left on it would carry over into the next test.
    ~HubAndShopTest() override { UpgradeComponent::OnUpgraded.Clear(); }

    // Relies on the canvas that Build creates before it runs the populate callback; the result of
    // the lookup is dereferenced unchecked.
    Engine::Transform& Canvas() { return Engine::GameObject::Find("Canvas")->transform(); }
    // Makes a new inactive holder on each call, and the base fixture makes one of the same name,
    // so keep the returned reference instead of finding it by name.
    Engine::GameObject& Templates() {
        auto& t = Engine::GameObject::Create("Templates");
        t.SetActive(false);
        return t;
    }

    // Builds the screen from the outside in: screen, content, sliding panel, then the root that
    // receives the cards. The card template sits apart under an inactive holder, and the hub
    // itself is a separate object outside the canvas.
    void BuildHub() {
        auto& screenObject = AddUi("HubScreen", Canvas());
        hubScreen = &screenObject.AddComponent<UpgradeHubScreenUI>();
        hubScreen->type = Tavrin::EGamestate::UpgradeHubShared;
        // Tests that click twice wait 0.35 s in between, just over this cooldown; raise those
        // waits if it grows.
        hubScreen->clickCooldown = 0.3f;
        auto& content = AddUi("Content", screenObject.transform());
        auto& panel = AddUi("Panel", content.transform());
        panel.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, 100});
        hubScreen->mainPanel = Engine::Ref<Engine::RectTransform>(panel.GetComponent<Engine::RectTransform>());
        hubScreen->upgradeCardsRoot = Engine::Ref<Engine::Transform>(&AddUi("Cards", panel.transform()).transform());
        auto& card = AddUi("Card", Templates().transform());
        auto& c = card.AddComponent<UpgradeCardUI>();
        c.iconImage = Engine::Ref<Engine::Image>(&AddUi("Icon", card.transform()).AddComponent<Engine::Image>());
        c.nameText = Engine::Ref<Engine::Text>(&AddText(card.transform(), "Name"));
        c.numberText = Engine::Ref<Engine::Text>(&AddText(card.transform(), "Number"));
        c.purchaseButton = Engine::Ref<PurchaseButtonUI>(&GameTests::AddPurchaseButton(card.transform()));
        hubScreen->upgradeCardTemplate = Engine::Ref<Engine::GameObject>(&card);
        hub = &Engine::GameObject::Create("Hub").AddComponent<HubComponent>();
        // The hub sells only the upgrades listed here, so Printer and Cash have no card.
        hub->upgradeComponents = {Engine::Ref<UpgradeComponent>(speed), Engine::Ref<UpgradeComponent>(capacity)};
    }

    void BuildShop() {
        auto& screenObject = AddUi("ShopScreen", Canvas());
        shopScreen = &screenObject.AddComponent<UpgradeShopScreenUI>();
        shopScreen->type = Tavrin::EGamestate::UpgradeShopShared;
        // The sprites carry nothing but a name, which is enough for a test to tell which one a tab
        // shows.
        shopScreen->activeTabSprite.name = "tab-on";
        shopScreen->inactiveTabSprite.name = "tab-off";
        auto& content = AddUi("Content", screenObject.transform());
        auto& panel = AddUi("Panel", content.transform());
        shopScreen->mainPanel = Engine::Ref<Engine::RectTransform>(panel.GetComponent<Engine::RectTransform>());
        shopScreen->tabHolder = Engine::Ref<Engine::Transform>(&AddUi("Tabs", panel.transform()).transform());
        shopScreen->contentHolder = Engine::Ref<Engine::Transform>(&AddUi("Rows", panel.transform()).transform());
        auto& exit = AddUi("Exit", panel.transform());
        exit.AddComponent<Engine::Image>();
        shopScreen->exitButton = Engine::Ref<Engine::Button>(&exit.AddComponent<Engine::Button>());
        auto& templates = Templates();
        auto& tab = AddUi("Tab", templates.transform());
        tab.AddComponent<Engine::Image>();
        tab.AddComponent<Engine::Button>();
        tab.AddComponent<TabButtonUI>();
        // This child text is how TabNames and Tab identify the tabs made from the template.
        AddText(tab.transform(), "Caption");
        shopScreen->tabTemplate = Engine::Ref<Engine::GameObject>(&tab);
        auto& row = AddUi("Row", templates.transform());
        auto& r = row.AddComponent<ShopButtonUI>();
        r.backgroundImage = Engine::Ref<Engine::Image>(&row.AddComponent<Engine::Image>());
        r.titleText = Engine::Ref<Engine::Text>(&AddText(row.transform(), "Title"));
        r.subtitleText = Engine::Ref<Engine::Text>(&AddText(row.transform(), "Subtitle"));
        r.bubbleText = Engine::Ref<Engine::Text>(&AddText(row.transform(), "Bubble"));
        r.mainButton = Engine::Ref<PurchaseButtonUI>(&GameTests::AddPurchaseButton(row.transform()));
        shopScreen->buttonTemplate = Engine::Ref<Engine::GameObject>(&row);
        shop = &Engine::GameObject::Create("Shop").AddComponent<ShopComponent>();
        // Turns raw pointers into the reference type that the tab data stores.
        auto refs = [](std::initializer_list<UpgradeComponent*> list) {
            std::vector<Engine::Ref<UpgradeComponent>> out;
            for (UpgradeComponent* u : list) out.emplace_back(u);
            return out;
        };
        // The order of the tabs is significant: the screen lists them in reverse and opens the
        // last one, here C.
        shop->upgradeTabs = {{"A", refs({speed, capacity})}, {"B", refs({printer})}, {"C", refs({cashSafe})}};
    }

    // A failed assertion returns from this helper but not from the calling test, which goes on to
    // its own checks. The click is invoked directly, without any pointer input.
    static void Press(PurchaseButtonUI* button) {
        ASSERT_NE(button, nullptr);
        button->GetButton()->onClick.Invoke();
    }
    // The component must share its object with a Button.
    static void Click(Engine::Component* c) { c->GetComponent<Engine::Button>()->onClick.Invoke(); }
    // Searches the current cards each time, because a purchase rebuilds them and a pointer kept
    // from earlier may be stale. Hidden cards are found too; null means that the upgrade has no
    // card at all.
    UpgradeCardUI* Card(const UpgradeComponent* u) {
        for (UpgradeCardUI* card : hubScreen->GetCards())
            if (card->GetUpgrade() == u) return card;
        return nullptr;
    }
    // Looks in the open tab only, so an upgrade listed under another tab gives null even when its
    // row exists.
    ShopButtonUI* Row(const UpgradeComponent* u) {
        for (ShopButtonUI* row : shopScreen->GetRows(shopScreen->GetActiveTab()))
            if (row->GetUpgrade() == u) return row;
        return nullptr;
    }
    std::vector<std::string> TabNames() {
        std::vector<std::string> out;
        for (TabButtonUI* tab : shopScreen->GetTabs()) out.push_back(tab->GetComponentInChildren<Engine::Text>()->text());
        return out;
    }
    TabButtonUI* Tab(const std::string& name) {
        for (TabButtonUI* tab : shopScreen->GetTabs())
            if (tab->GetComponentInChildren<Engine::Text>()->text() == name) return tab;
        return nullptr;
    }
    // Raises the event and gives the panel a second to settle. It does not check that the hub
    // opened, which lets tests use it for refused openings as well.
    void OpenHub() {
        HubComponent::ZoneEnter.Raise(hub);
        world.RunFor(1);
    }
    void OpenShopAt(const std::string& tab) {
        ShopComponent::ZoneEnter.Raise(shop);
        world.RunFor(1);
        // A fresh opening shows the last tab, so a click is needed for the others. The name must
        // belong to an existing tab, as the result is used without a check.
        if (shopScreen->GetActiveTab() != Tab(tab)) Click(Tab(tab));
    }

    UpgradeHubSystem* hubs = nullptr;
    UpgradeShopSystem* shops = nullptr;
    UpgradeHubScreenUI* hubScreen = nullptr;
    UpgradeShopScreenUI* shopScreen = nullptr;
    HubComponent* hub = nullptr;
    ShopComponent* shop = nullptr;
    UpgradeComponent *speed = nullptr, *capacity = nullptr, *printer = nullptr, *cashSafe = nullptr;
    // Amounts from the mission events, in order of arrival.
    std::vector<int> missions;
};

TEST_F(HubAndShopTest, CardsAndRowsSellWithMoneyOrForTheirOwnRewardedAdvert) {
    struct Case {
        const char* name;
        int money;
        bool noVideos;
        bool press;
        const char* rewardPlacement; // null: no reward arrives
        bool maxedMeanwhile;
        int level;
        int balance;
        const char* event;
    };
    // A level costs 100, so 100 buys one and leaves 0, while 40 falls short and leads to the
    // advert. "own" stands for the placement of the station under test.
    const Case cases[] = {
        {"money", 100, false, true, nullptr, false, 1, 0, "Speed_lvl1/money"},
        {"a reward with nothing pending", 40, false, false, "own", false, 0, 40, nullptr},
        {"short: the own advert's reward", 40, false, true, "own", false, 1, 40, "Speed_lvl1/ad"},
        {"short under the no-videos flag", 40, true, true, "own", false, 0, 40, nullptr},
        {"another placement's reward", 40, false, true, "R_Other", false, 0, 40, nullptr},
        {"maxed while the advert ran", 40, false, true, "own", true, 1, 40, nullptr},
    };
    for (bool isShop : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(isShop ? "shop: " : "hub: ") + c.name);
            std::string own = isShop ? "R_Shop" : "R_Hub";
            // The rows share one fixture and the last one leaves level 1 with a maximum of 1. Both
            // are put back here so that each row starts at level 0; a maximum of 0 does not stop
            // the level from rising, as the money row shows.
            speed->maxLevel = 0;
            speed->InitializeUpgrades();
            Player().IsNoRvsEnabled = c.noVideos;
            // Cleared so that a placement seen after the press was set by that press.
            Game().AdvertPlacement = "";
            Money(c.money);
            if (isShop) OpenShopAt("A");
            else OpenHub();
            PurchaseButtonUI* button = isShop ? Row(speed)->GetPurchaseButton() : Card(speed)->GetPurchaseButton();
            world.RunFor(0.35);
            // Recording starts after the screen is open, so only the purchase and the reward are
            // measured.
            analytics.Clear();
            missions.clear();
            int before = saves;
            if (c.press) Press(button);
            if (c.press && c.money < 100)
                EXPECT_EQ(Game().AdvertPlacement, c.noVideos ? "" : own) << "asked for the station's own placement";
            if (c.maxedMeanwhile) {
                // Takes the level from 0 to the new maximum of 1 while the request is pending. The
                // reward must then neither raise it to 2 nor log an event, and this direct step
                // itself neither saves nor logs.
                speed->maxLevel = 1;
                speed->ProgressUpgrade(true); // bought elsewhere meanwhile
            }
            if (c.rewardPlacement) {
                // The success event carries no placement of its own; the station reads it from the
                // game record, so the record is set just before the raise. Writing another name
                // there plays the part of an advert requested elsewhere.
                Game().AdvertPlacement = std::string(c.rewardPlacement) == "own" ? own : c.rewardPlacement;
                ZVSDK::VideoSuccessEvent.Raise();
            }
            EXPECT_EQ(speed->GetRealLevel(), c.level);
            EXPECT_EQ(Balance(), c.balance);
            EXPECT_EQ(UpgradeEvents(), c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
            EXPECT_EQ(saves > before, c.event != nullptr) << "saved only with a granted level";
            if (c.event) EXPECT_EQ(Player().UpgradeData.at(1), 1);
            EXPECT_EQ(missions, isShop && c.event ? std::vector<int>{1} : std::vector<int>{}) << "only the shop reports missions";
            UpgradeComponent* pending = isShop ? shops->GetPendingUpgrade() : hubs->GetPendingUpgrade();
            // The pending upgrade must be gone after a grant and also after a reward that came too
            // late. The other rows do not check it.
            if (c.event || c.maxedMeanwhile) {
                EXPECT_EQ(pending, nullptr) << "nothing left pending";
                // Repeating the same reward shows that the request is consumed: a leftover one
                // would raise the level again.
                Game().AdvertPlacement = own;
                ZVSDK::VideoSuccessEvent.Raise();
                EXPECT_EQ(speed->GetRealLevel(), c.level) << "a second reward grants nothing";
            }
            if (isShop) shops->CloseMenu();
            else hubs->CloseWindow();
            // Gives the panel time to slide out and drop its cards or rows before the next case
            // opens it.
            world.RunFor(0.5);
        }
    }
}

// Goes through the advert layer itself instead of raising the success event by hand. With 40 in
// hand the level cannot be bought, so level 1 can only come from the advert.
TEST_F(HubAndShopTest, AReadyAdvertIsShownForTheStationsPlacementAndGrantsItsLevel) {
    Money(40);
    // An advert must be ready before the press, since the test expects it on screen within 2 s.
    ASSERT_TRUE(world.RunUntil([] { return ZVSDK::IsRewardedReady(""); }, 15));
    OpenHub();
    Press(Card(capacity)->GetPurchaseButton());
    EXPECT_EQ(Game().AdvertPlacement, "R_Hub");
    // A time scale of 0 is taken as the sign that the advert is showing.
    EXPECT_TRUE(world.RunUntil([] { return Engine::Time::timeScale() == 0; }, 2)) << "the advert comes on screen";
    ASSERT_TRUE(world.RunUntil([&] { return capacity->GetLevel() == 1; }, 10));
    EXPECT_EQ(Card(capacity)->numberText->text(), "1") << "the cards are rebuilt";
    EXPECT_EQ(UpgradeEvents(), std::vector<std::string>{"Capacity_lvl1/ad"});
}

TEST_F(HubAndShopTest, HubCardsShowTheirUpgradesAndHideMaxedOnesThatAskForItAndInactiveOnes) {
    // With a maximum of 1, a single purchase is enough to max either upgrade. The settings are
    // made before opening, so the cards are built with them.
    capacity->maxLevel = 1;
    capacity->hideOnMaxed = true;
    speed->maxLevel = 1;
    Money(1000);
    OpenHub();
    ASSERT_EQ(hubScreen->GetCards().size(), 2u);
    EXPECT_EQ(Card(speed)->nameText->text(), "Speed vault");
    EXPECT_EQ(Card(speed)->numberText->text(), "0");
    Press(Card(capacity)->GetPurchaseButton());
    // The card is still in the list and only inactive, which is why the lookup succeeds here.
    EXPECT_FALSE(Card(capacity)->gameObject().activeSelf()) << "maxed with hideOnMaxed: hidden at the rebuild";
    EXPECT_TRUE(Game().IsUpgradesHubMenuOpen) << "the panel stays open";
    // Outlasts the 0.3 s click cooldown; without the wait the second press could be ignored.
    world.RunFor(0.35);
    Press(Card(speed)->GetPurchaseButton());
    EXPECT_TRUE(Card(speed)->gameObject().activeSelf()) << "maxed without hideOnMaxed: stays";
    EXPECT_EQ(Card(speed)->GetPurchaseButton()->priceTexts[0]->text(), "MAX");

    // An upgrade whose object is inactive gets a hidden card; an exit destroys the cards once away.
    hubs->CloseWindow();
    world.RunFor(0.5);
    EXPECT_TRUE(hubScreen->GetCards().empty());
    EXPECT_FALSE(Game().IsUpgradesHubMenuOpen);
    // Lifts both limits, as Capacity still has hideOnMaxed set and at level 1 of 1 would be hidden
    // for that reason. Speed's card can then be hidden only because its object is inactive.
    capacity->maxLevel = 0;
    speed->maxLevel = 0;
    speed->gameObject().SetActive(false);
    OpenHub();
    EXPECT_FALSE(Card(speed)->gameObject().activeSelf());
    EXPECT_TRUE(Card(capacity)->gameObject().activeSelf());

    // Nothing opens during an interaction.
    hubs->CloseWindow();
    world.RunFor(0.5);
    Game().IsInteracting = true;
    OpenHub();
    EXPECT_EQ(hubs->GetCurrentHub(), nullptr);
    EXPECT_TRUE(hubScreen->GetCards().empty());
}

TEST_F(HubAndShopTest, ShopTabsShowInReverseWithTheLastOpenAndRowsFromTheMinimumLevel) {
    printer->UpgradeToLevel(2, true);
    // A minimum of 0 lets upgrades at level 0 have rows.
    shop->minLevelToShow = 0;
    OpenShopAt("C");
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(shopScreen->GetActiveTab(), Tab("C")) << "the last tab of the data opens";
    EXPECT_EQ(Tab("C")->GetComponent<Engine::Image>()->sprite().name, "tab-on");
    EXPECT_EQ(Tab("A")->GetComponent<Engine::Image>()->sprite().name, "tab-off");
    // Kept as a pointer because Row searches the open tab only; after the switch to B it could no
    // longer find this row.
    ShopButtonUI* cash = Row(cashSafe);
    ASSERT_NE(cash, nullptr);
    EXPECT_TRUE(cash->gameObject().activeSelf());
    EXPECT_EQ(cash->titleText->text(), "Cash vault");
    EXPECT_EQ(cash->subtitleText->text(), "Unlock") << "visible level 0";
    EXPECT_EQ(cash->bubbleText->text(), "0");

    Click(Tab("B"));
    EXPECT_EQ(shopScreen->GetActiveTab(), Tab("B"));
    EXPECT_FALSE(cash->gameObject().activeSelf()) << "the other tab's rows are hidden";
    EXPECT_EQ(Row(printer)->subtitleText->text(), "Lv. 2");
    EXPECT_EQ(Row(printer)->bubbleText->text(), "2");

    // A tab that is not the open shop's does nothing.
    auto& stray = Engine::GameObject::Create("Stray").AddComponent<TabButtonUI>();
    // Passes the screen a tab component it did not create, so the open tab must stay as it was.
    shopScreen->TabClicked(&stray);
    EXPECT_EQ(shopScreen->GetActiveTab(), Tab("B"));

    // With minimum 1, level-0 upgrades get no row; one reaching it while open waits for the next opening.
    shops->CloseMenu();
    world.RunFor(0.5);
    shop->minLevelToShow = 1;
    OpenShopAt("A");
    EXPECT_TRUE(shopScreen->GetRows(Tab("A")).empty());
    speed->UpgradeToLevel(1, true);
    // A rebuild refreshes the rows that exist but adds none. Speed now meets the minimum, yet it
    // gets its row only when the shop is closed and opened again.
    shopScreen->RebuildContentButtons();
    EXPECT_TRUE(shopScreen->GetRows(Tab("A")).empty());
    shops->CloseMenu();
    world.RunFor(0.5);
    OpenShopAt("A");
    EXPECT_NE(Row(speed), nullptr);
    EXPECT_EQ(Row(capacity), nullptr);
}

TEST_F(HubAndShopTest, LeavingTheShopHoldsItShutForItsCooldownButTheExitButtonDoesNot) {
    // Returns the open flag right after the event, with no frame in between, so it shows whether
    // the shop accepted the entry at that moment.
    auto enter = [&] {
        ShopComponent::ZoneEnter.Raise(shop);
        return Game().IsUpgradesShopMenuOpen;
    };
    ASSERT_TRUE(enter());
    ShopComponent::ZoneExit.Raise(shop);
    EXPECT_FALSE(Game().IsUpgradesShopMenuOpen);
    world.RunFor(0.2);
    EXPECT_FALSE(enter()) << "back within 0.3 s";
    // The total is now 0.35 s since leaving, past the 0.3 s. Success here also shows that the
    // refused attempt at 0.2 s did not restart the cooldown.
    world.RunFor(0.15);
    EXPECT_TRUE(enter());

    shopScreen->exitButton->onClick.Invoke();
    EXPECT_FALSE(Game().IsUpgradesShopMenuOpen);
    // No time passes between the exit click and this entry, so even a short cooldown would make it
    // fail.
    EXPECT_TRUE(enter()) << "the exit button sets no cooldown";

    // A reopening during the slide-out leaves one set of tabs and rows.
    world.RunFor(0.5);
    shops->CloseMenu();
    // Short enough that the closing panel is still moving when the shop is entered again.
    world.RunFor(0.1);
    EXPECT_TRUE(enter());
    world.RunFor(1);
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"C", "B", "A"}));
    // Passing true includes inactive objects, so the template and any leftover hidden set are
    // counted. Tabs A, B and C give 3 + 1 = 4, and their 2 + 1 + 1 rows plus the template give 5.
    EXPECT_EQ(Engine::FindObjectsOfType<TabButtonUI>(true).size(), 4u) << "three made, one template";
    EXPECT_EQ(Engine::FindObjectsOfType<ShopButtonUI>(true).size(), 5u) << "four made, one template";
    // The interrupted slide-out must not hide the panel after the reopening.
    EXPECT_TRUE(shopScreen->mainPanel->gameObject().activeSelf());

    // Nothing opens during a robbery.
    shops->CloseMenu();
    world.RunFor(0.5);
    Game().IsRobberyInProgress = true;
    EXPECT_FALSE(enter());
}

// A scroll view whose content is taller than its viewport, for the finger tests.
TEST_F(HubAndShopTest, TheListScrollsByTheFingersAverageAndStopsWhenTheirCountChanges) {
    auto& view = AddUi("Scroll", Canvas());
    view.GetComponent<Engine::RectTransform>()->SetSizeDelta({400, 400});
    auto& scroll = view.AddComponent<MultiTouchScrollRect>();
    auto& contentObject = AddUi("Content", view.transform());
    auto* content = contentObject.GetComponent<Engine::RectTransform>();
    content->SetSizeDelta({400, 4000});
    scroll.SetContent(content);
    // With sideways movement off, the vertical position alone tells whether a drag was taken.
    scroll.SetHorizontal(false);

    // Only the position is filled in; the remaining event data keeps its defaults.
    auto drag = [&](Engine::Vector2 at) {
        Engine::PointerEventData e;
        e.position = at;
        return e;
    };
    struct Case {
        const char* name;
        Engine::DeviceType device;
        int minimum, maximum;
        std::vector<Engine::Vector2> fingers;
        bool moves;
    };
    // Two fingers at y 100 and 300 have their midpoint at 200, and moving both by 50 moves it to
    // 250. The desktop row uses no fingers and a minimum of 3, so it can move only if the touch
    // limits are ignored there.
    const Case cases[] = {
        {"one finger", Engine::DeviceType::Handheld, 1, 2, {{100, 100}}, true},
        {"two fingers move by their midpoint", Engine::DeviceType::Handheld, 1, 2, {{100, 100}, {100, 300}}, true},
        {"below the minimum", Engine::DeviceType::Handheld, 2, 2, {{100, 100}}, false},
        {"minimum below 1 reads as 1", Engine::DeviceType::Handheld, 0, 0, {{100, 100}}, true},
        {"desktop passes unchanged", Engine::DeviceType::Desktop, 3, 3, {}, true},
        {"a console drops drags", Engine::DeviceType::Console, 1, 2, {{100, 100}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Input::SetDeviceType(c.device);
        scroll.minimumTouchCount = c.minimum;
        scroll.maximumTouchCount = c.maximum;
        // Movement is judged by a vertical position other than 0, so each case has to start from
        // 0.
        content->SetAnchoredPosition({0, 0});
        for (size_t f = 0; f < c.fingers.size(); ++f) Engine::Input::InjectTouchDown(int(f), c.fingers[f]);
        // The view needs frames to notice the touches before its averaged position is read.
        world.StepFrames(2);
        // Without fingers the averaged position would be one left from an earlier case, so the
        // desktop row uses a fixed point.
        Engine::Vector2 start = c.fingers.empty() ? Engine::Vector2(100, 100) : scroll.MultiTouchPosition();
        auto begin = drag(start);
        scroll.OnBeginDrag(begin);
        for (size_t f = 0; f < c.fingers.size(); ++f) Engine::Input::InjectTouchMove(int(f), c.fingers[f] + Engine::Vector2(0, 50));
        // Steps a frame so that the averaged finger position is up to date when the drag arrives.
        world.StepFrames(1);
        auto move = drag(start + Engine::Vector2(0, 50));
        scroll.OnDrag(move);
        EXPECT_EQ(content->anchoredPosition().y != 0, c.moves) << content->anchoredPosition().y;
        // The content follows the drag one to one: 50 of movement gives a position of 50.
        if (c.moves) EXPECT_NEAR(content->anchoredPosition().y, 50, 0.01);
        auto end = drag(start);
        scroll.OnEndDrag(end);
        for (size_t f = 0; f < c.fingers.size(); ++f) Engine::Input::InjectTouchUp(int(f));
        // Lets the view see that the fingers have lifted, so that the next case starts a new
        // gesture with its own count.
        world.StepFrames(3);
    }

    // A third finger mid-drag changes the count away from the gesture's first: the list stops.
    Engine::Input::SetDeviceType(Engine::DeviceType::Handheld);
    scroll.minimumTouchCount = 1;
    scroll.maximumTouchCount = 2;
    content->SetAnchoredPosition({0, 0});
    Engine::Input::InjectTouchDown(0, {100, 100});
    Engine::Input::InjectTouchDown(1, {100, 300});
    world.StepFrames(2);
    EXPECT_EQ(scroll.MultiTouchPosition(), Engine::Vector2(100, 200));
    auto begin = drag({100, 200});
    scroll.OnBeginDrag(begin);
    // The gesture began with two fingers and now has three. The maximum of 2 keeps the third out
    // of the average, but the changed count still ends the scrolling.
    Engine::Input::InjectTouchDown(2, {300, 300});
    world.StepFrames(1);
    EXPECT_EQ(scroll.MultiTouchPosition(), Engine::Vector2(100, 200)) << "only the first two count";
    // From 200 to 260 would move the list by 60 if the drag were accepted, so a position of 0
    // shows that it was dropped.
    auto move = drag({100, 260});
    scroll.OnDrag(move);
    EXPECT_EQ(content->anchoredPosition().y, 0);
    for (int f = 0; f < 3; ++f) Engine::Input::InjectTouchUp(f);
    world.StepFrames(3);
    // The test sends no end-of-drag event here, so the count returns to 0 because the fingers were
    // lifted.
    EXPECT_EQ(scroll.GetInitialTouchCount(), 0);
    EXPECT_EQ(scroll.MultiTouchPosition(), Engine::Vector2(100, 200)) << "no finger: the last position stays";
}

} // namespace
