#include "app/AutopilotBrain.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using bankfloor::AutopilotBrain;
using bankfloor::AutopilotSight;
using Engine::Vector2;
using Engine::Vector3;
using Face = AutopilotSight::Face;
using Kind = AutopilotBrain::Intent::Kind;
using Press = AutopilotBrain::Press;

constexpr int kCash = 1;
constexpr int kPaper = 5;

// A small bank: a machine's output of cash at (5, 0, 0), a drop zone for cash at (-5, 0, 0), a paper
// input at (0, 0, 5) and one station at (0, 0, -5); the player at the origin with room for 4.
AutopilotSight Bank() {
    AutopilotSight s;
    s.hasPlayer = true;
    s.capacity = 4;
    s.sources.push_back({{5, 0, 0}, kCash, 3});
    s.sinks.push_back({{-5, 0, 0}, {kCash}});
    s.sinks.push_back({{0, 0, 5}, {kPaper}});
    s.stations.push_back({{0, 0, -5}});
    return s;
}

// The window of a single station showing one buy button.
void Window(AutopilotSight& s, Face face, int price, Vector2 button = {}) {
    s.upgradePanel = true;
    s.offers = {{-1, face, price, button}};
}

// The player reads each station's price in its window, then is back at the origin.
void SeePrices(AutopilotBrain& brain, AutopilotSight& s, const std::vector<std::pair<Vector3, int>>& prices) {
    for (const auto& [station, price] : prices) {
        s.player = station;
        Window(s, Face::NoMoney, price);
        brain.Decide(s);
    }
    s.upgradePanel = false;
    s.player = {};
}

// The direction the stick points to on the floor, with the camera's default axes.
Vector2 Heading(const AutopilotBrain::Intent& intent) {
    const float length = std::sqrt(intent.stick.x * intent.stick.x + intent.stick.y * intent.stick.y);
    return {intent.stick.x / length, intent.stick.y / length};
}

void ExpectWalk(const AutopilotBrain::Intent& intent, Vector2 heading, const char* what = "") {
    SCOPED_TRACE(what);
    ASSERT_EQ(intent.kind, Kind::Walk);
    EXPECT_NEAR(Heading(intent).x, heading.x, 1e-4);
    EXPECT_NEAR(Heading(intent).y, heading.y, 1e-4);
}

// Runs the brain over `seconds` at 60 looks a second: its first tap, else its last intent.
AutopilotBrain::Intent Hold(AutopilotBrain& brain, AutopilotSight& sight, double seconds) {
    AutopilotBrain::Intent last;
    for (double end = sight.now + seconds; sight.now < end;) {
        last = brain.Decide(sight);
        sight.now += 1.0 / 60;
        if (last.kind == Kind::Tap) break;
    }
    return last;
}

TEST(AutopilotBrain, FillsAtASourceThenCarriesTheStackToWhereItsTopItemGoes) {
    AutopilotBrain brain;
    AutopilotSight s = Bank();
    s.stations.clear();
    ExpectWalk(brain.Decide(s), {1, 0}); // to the cash
    s.player = {5, 0, 0};
    s.carried = {kCash, kCash};
    EXPECT_EQ(brain.Decide(s).kind, Kind::Rest) << "stays while there is room and the source gives";
    s.carried = {kCash, kCash, kCash, kCash};
    ExpectWalk(brain.Decide(s), {-1, 0}, "full: to the cash drop zone");
    s.player = {-5, 0, 0};
    s.carried = {kCash, kCash, kCash};
    EXPECT_EQ(brain.Decide(s).kind, Kind::Rest) << "stays till the stack is empty, though it has room again";
    s.carried = {kCash, kPaper};
    ExpectWalk(brain.Decide(s), {0.7071f, 0.7071f}, "the top item's place first");
    s.carried.clear();
    ExpectWalk(brain.Decide(s), {1, 0}, "empty: back to filling");
}

TEST(AutopilotBrain, AStackThatTheSourcesCannotFillFurtherIsCarriedOff) {
    AutopilotBrain brain;
    AutopilotSight s = Bank();
    s.stations.clear();
    s.sources[0].count = 0;
    s.carried = {kCash};
    ExpectWalk(brain.Decide(s), {-1, 0});
}

// A full stack whose storage is full goes to that storage's zone, where the free level is offered,
// not to some other place that takes nothing of it.
TEST(AutopilotBrain, AStackNothingTakesGoesToItsFullStorage) {
    AutopilotBrain brain;
    AutopilotSight s = Bank();
    s.stations.clear();
    std::swap(s.sinks[0], s.sinks[1]); // the paper input comes first
    s.sinks[1].kinds.clear();
    s.sinks[1].fullKinds = {kCash};
    s.carried = {kCash, kCash, kCash, kCash};
    ExpectWalk(brain.Decide(s), {-1, 0});
}

// The stick follows the camera's axes on the floor: a camera turned 90 degrees turns the stick.
TEST(AutopilotBrain, TheStickIsReadAlongTheCamerasGroundAxes) {
    AutopilotBrain brain;
    AutopilotSight s = Bank();
    s.stations.clear();
    s.cameraRight = {0, 0, -1};
    s.cameraForward = {1, 0, 0};
    ExpectWalk(brain.Decide(s), {0, 1}); // the cash at +x is straight ahead on screen
}

// The player with a full stack of cash in the cash zone, another cash zone 3 m further on.
AutopilotSight InAZoneWithAnother() {
    AutopilotSight s = Bank();
    s.stations.clear();
    s.sinks.push_back({{-5, 0, 3}, {kCash}});
    s.player = {-5, 0, 0};
    s.carried = {kCash, kCash, kCash, kCash};
    return s;
}

TEST(AutopilotBrain, APlaceThatExchangesNothingIsLeftAloneForAWhile) {
    AutopilotBrain brain;
    AutopilotSight s = InAZoneWithAnother();
    EXPECT_EQ(Hold(brain, s, AutopilotBrain::kNoExchangeSeconds - 0.1).kind, Kind::Rest);
    ExpectWalk(Hold(brain, s, 0.2), {0, 1}, "the full zone is given up for the other one");
    s.sinks.pop_back();
    s.now += AutopilotBrain::kRefusedSeconds;
    EXPECT_EQ(brain.Decide(s).kind, Kind::Rest) << "and tried again later";
}

TEST(AutopilotBrain, ANewPlayerLooksAtTheStationsWhileNothingIsToCarry) {
    AutopilotBrain brain;
    AutopilotSight s = Bank();
    s.sources[0].count = 0;
    ExpectWalk(brain.Decide(s), {0, -1});
    s.player = {0, 0, -5};
    Window(s, Face::NoMoney, 50);
    brain.Decide(s);
    EXPECT_EQ(brain.KnownPrice({0, 0, -5}), 50);
    s.upgradePanel = false;
    ExpectWalk(brain.Decide(s), {0.7071f, 0.7071f}, "price known: waits at the machine");
}

// The offer of a free storage level: accepted with its advert look, refused without, each once a
// showing, after it has slid in; nothing at all while an advert is on screen.
TEST(AutopilotBrain, TheStorageOfferIsAnsweredOnceItHasSlidIn) {
    struct Case {
        bool advertLook;
        Press press;
    } cases[] = {{true, Press::OfferAccept}, {false, Press::OfferRefuse}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.advertLook);
        AutopilotBrain brain;
        AutopilotSight s = Bank();
        s.player = {-5, 0, 0};
        s.carried = {kCash};
        s.offerPanel = true;
        s.offerAdvertLook = c.advertLook;
        s.acceptButton = {100, 200};
        s.refuseButton = {300, 200};
        EXPECT_EQ(Hold(brain, s, AutopilotBrain::kSettleSeconds - 0.05).kind, Kind::Rest);
        auto tap = Hold(brain, s, 0.1);
        ASSERT_EQ(tap.kind, Kind::Tap);
        EXPECT_EQ(tap.press, c.press);
        EXPECT_EQ(tap.point.x, c.advertLook ? 100 : 300);
        EXPECT_NE(Hold(brain, s, 2).kind, Kind::Tap) << "one answer a showing";
        s.advertOnScreen = true;
        s.offerPanel = false;
        EXPECT_EQ(brain.Decide(s).kind, Kind::Rest);
    }
}

TEST(AutopilotBrain, NothingIsTouchedWhileAnAdvertIsOnScreen) {
    AutopilotBrain brain;
    AutopilotSight s = Bank();
    s.advertOnScreen = true;
    Window(s, Face::Buy, 10);
    s.money = 100;
    s.player = {0, 0, -5};
    EXPECT_EQ(Hold(brain, s, 6).kind, Kind::Rest);
    s.advertOnScreen = false;
    EXPECT_EQ(Hold(brain, s, AutopilotBrain::kSettleSeconds - 0.05).kind, Kind::Rest) << "settles afresh after it";
}

// At a station's window: which faces are pressed, and when.
TEST(AutopilotBrain, TheBuyButtonIsPressedByItsFaceTheMoneyAndTheLastAdvert) {
    struct Case {
        const char* name;
        Face face;
        int money;
        int otherPrice; // a second station's known price; 0 for none
        double lastAdvertAgo; // < 0: never
        Press press;
    } cases[] = {
        {"buy, affordable", Face::Buy, 100, 0, -1, Press::Buy},
        {"buy, money exactly the price", Face::Buy, 40, 0, -1, Press::Buy},
        {"buy, a cheaper one elsewhere", Face::Buy, 100, 20, -1, Press::None},
        {"no money", Face::NoMoney, 10, 0, -1, Press::None},
        {"no advert", Face::NoAdvert, 10, 0, -1, Press::None},
        {"advert, nothing affordable", Face::Advert, 10, 0, -1, Press::AdvertBuy},
        {"advert, another one affordable", Face::Advert, 30, 20, -1, Press::None},
        {"advert, one watched a minute ago", Face::Advert, 10, 0, 60, Press::None},
        {"advert, one watched three minutes ago", Face::Advert, 10, 0, 180, Press::AdvertBuy},
        {"maxed", Face::Max, 100, 0, -1, Press::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutopilotBrain brain;
        AutopilotSight s = Bank();
        s.now = 1000;
        s.sources[0].count = 0;
        s.sinks.clear();
        if (c.otherPrice) {
            s.stations.push_back({{0, 0, 5}});
            s.player = {0, 0, 5};
            Window(s, Face::NoMoney, c.otherPrice);
            brain.Decide(s);
            s.upgradePanel = false;
            brain.Decide(s);
        }
        if (c.lastAdvertAgo >= 0) {
            // An offer answered by its advert at that time.
            AutopilotSight offer = s;
            offer.now = s.now - c.lastAdvertAgo - 1;
            offer.offerPanel = offer.offerAdvertLook = true;
            Hold(brain, offer, 1);
        }
        s.player = {0, 0, -5};
        Window(s, c.face, 40, {540, 300});
        s.money = c.money;
        auto intent = Hold(brain, s, AutopilotBrain::kSettleSeconds + 0.1);
        if (c.press == Press::None) {
            EXPECT_NE(intent.kind, Kind::Tap);
        } else {
            ASSERT_EQ(intent.kind, Kind::Tap);
            EXPECT_EQ(intent.press, c.press);
            EXPECT_EQ(intent.point.x, 540);
        }
    }
}

TEST(AutopilotBrain, LevelsAreBoughtOneTapAtATimeWhileTheyStayAffordable) {
    AutopilotBrain brain;
    AutopilotSight s = Bank();
    s.sources[0].count = 0;
    s.player = {0, 0, -5};
    Window(s, Face::Buy, 10);
    s.money = 100;
    int taps = 0;
    double firstTap = -1, secondTap = -1;
    for (; s.now < 2; s.now += 1.0 / 60) {
        if (brain.Decide(s).kind != Kind::Tap) continue;
        ++taps;
        (firstTap < 0 ? firstTap : secondTap) = s.now;
        if (taps == 2) break;
    }
    ASSERT_EQ(taps, 2);
    EXPECT_GE(secondTap - firstTap, AutopilotBrain::kTapGapSeconds);
}

TEST(AutopilotBrain, TheCheapestAffordableStationComesBeforeCarrying) {
    AutopilotBrain brain;
    AutopilotSight s = Bank();
    s.stations.push_back({{0, 0, 5}});
    // Both prices seen on the way.
    SeePrices(brain, s, {{{0, 0, -5}, 60}, {{0, 0, 5}, 30}});
    s.money = 20;
    ExpectWalk(brain.Decide(s), {1, 0}, "nothing affordable: to the machine");
    s.money = 70;
    ExpectWalk(brain.Decide(s), {0, 1}, "the cheaper of the two");
}

// Between two places about as far, the one it walks to stays its target: the stick does not swing
// from one to the other as the player moves.
TEST(AutopilotBrain, APlaceAboutAsFarAsItsTargetDoesNotTakeItsPlace) {
    AutopilotBrain brain;
    AutopilotSight s = Bank();
    s.stations.clear();
    s.sources = {{{0, 0, 5}, kCash, 3}, {{0, 0, -5}, kCash, 3}};
    s.player = {0, 0, 0.1f};
    ExpectWalk(brain.Decide(s), {0, 1});
    s.player = {0, 0, -0.4f};
    ExpectWalk(brain.Decide(s), {0, 1}, "still the first, though the other is a little nearer");
    s.player = {0, 0, -1.5f};
    ExpectWalk(brain.Decide(s), {0, -1}, "the other one is clearly nearer now");
}

TEST(AutopilotBrain, TheWindowsStationIsTheOneItNamesElseTheNearest) {
    for (int named : {1, -1}) {
        SCOPED_TRACE(named);
        AutopilotBrain brain;
        AutopilotSight s = Bank();
        s.stations.push_back({{0, 0, 5}});
        s.player = {0, 0, -4}; // nearest to the first station
        Window(s, Face::NoMoney, 70);
        s.panelStation = named;
        brain.Decide(s);
        EXPECT_EQ(brain.KnownPrice({0, 0, named == 1 ? 5.f : -5.f}), 70);
        EXPECT_EQ(brain.KnownPrice({0, 0, named == 1 ? -5.f : 5.f}), -1);
    }
}

// With empty hands, nothing affordable and no advert lately, it looks at a station's button: an
// advert face is pressed; without one it goes back to work and looks again a minute later.
TEST(AutopilotBrain, ItLooksForAStationsAdvertWhenNothingIsAffordable) {
    for (Face face : {Face::Advert, Face::NoAdvert}) {
        SCOPED_TRACE(static_cast<int>(face));
        AutopilotBrain brain;
        AutopilotSight s = Bank();
        s.now = 100;
        s.player = {0, 0, -5};
        Window(s, Face::NoMoney, 400);
        brain.Decide(s); // the price read on the way in, with no advert then
        s.upgradePanel = false;
        s.player = {};
        s.now += AutopilotBrain::kAdvertLookSeconds;
        ExpectWalk(brain.Decide(s), {0, -1}, "to the station");
        s.player = {0, 0, -5};
        Window(s, face, 400);
        const auto intent = Hold(brain, s, 1);
        if (face == Face::Advert) {
            ASSERT_EQ(intent.kind, Kind::Tap);
            EXPECT_EQ(intent.press, Press::AdvertBuy);
            continue;
        }
        ExpectWalk(intent, {0.7071f, 0.7071f}, "no advert: back to the machine");
        s.upgradePanel = false;
        s.player = {};
        s.now += AutopilotBrain::kAdvertLookSeconds - 2;
        ExpectWalk(brain.Decide(s), {1, 0}, "not yet again");
        s.now += 2;
        ExpectWalk(brain.Decide(s), {0, -1}, "a minute later");
    }
}

TEST(AutopilotBrain, AWalkWithoutHeadwayStepsAside) {
    AutopilotBrain brain;
    AutopilotSight s = Bank();
    s.stations.clear();
    ExpectWalk(Hold(brain, s, 1.4), {1, 0});
    const auto aside = Hold(brain, s, 0.2);
    ASSERT_EQ(aside.kind, Kind::Walk);
    EXPECT_NEAR(std::fabs(Heading(aside).y), 1, 1e-4);
    ExpectWalk(Hold(brain, s, 0.7), {1, 0});
}

// A customer at the front of a queue: the player walks its grab box onto the hand-over trigger
// when the stack has room and the items can go somewhere without burying another kind; a queue
// that ends at a worker's post is the worker's.
TEST(AutopilotBrain, ACustomerAtTheFrontIsServedWhenTheItemsCanGoSomewhere) {
    struct Case {
        const char* name;
        std::vector<int> carried;
        int kind;
        bool workersQueue, served;
    } cases[] = {
        {"empty hands", {}, kCash, false, true},
        {"the worker's queue", {}, kCash, true, false},
        {"items nothing takes", {}, 7, false, false},
        {"carrying the same kind", {kCash}, kCash, false, true},
        {"carrying another kind some place takes", {kPaper}, kCash, false, false},
        {"full", {kCash, kCash, kCash, kCash}, kCash, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutopilotBrain brain;
        AutopilotSight s = Bank();
        s.stations.clear();
        s.sources.clear();
        s.carried = c.carried;
        s.customers.push_back({{3, 0, -4}, {3, 0, -5}, 3, c.kind, c.workersQueue});
        const auto intent = brain.Decide(s);
        if (c.served)
            ExpectWalk(intent, {0.6f, -0.8f});
        else
            EXPECT_FALSE(intent.kind == Kind::Walk && std::fabs(Heading(intent).x - 0.6f) < 1e-3f);
    }
}

// In the trigger it stays while items come over; when nothing comes (the stack had no room as the
// grab box came in) it steps out, away from the customer, and back in.
TEST(AutopilotBrain, NothingHandedOverStepsOutOfTheTriggerAndBackIn) {
    AutopilotBrain brain;
    AutopilotSight s = Bank();
    s.stations.clear();
    s.sources.clear();
    s.player = {0, 0, 5};
    s.customers.push_back({{0, 0, 5}, {0, 0, 6}, 3, kCash, false});
    EXPECT_EQ(Hold(brain, s, 0.5).kind, Kind::Rest);
    s.carried = {kCash};
    EXPECT_EQ(Hold(brain, s, AutopilotBrain::kHandOverSeconds - 0.1).kind, Kind::Rest) << "an item came over";
    ExpectWalk(Hold(brain, s, 0.2), {0, -1}, "out, away from the customer");
    s.player = {0, 0, 5 - AutopilotBrain::kStepOutDistance};
    ExpectWalk(brain.Decide(s), {0, 1}, "and back in");
}

TEST(AutopilotBrain, AnAffordableWorkerIsBoughtBeforeAnyCheaperLevel) {
    for (int money : {70, 50}) {
        SCOPED_TRACE(money);
        AutopilotBrain brain;
        AutopilotSight s = Bank();
        s.stations = {{{0, 0, -5}}, {{0, 0, 5}, true}};
        SeePrices(brain, s, {{{0, 0, -5}, 30}, {{0, 0, 5}, 60}});
        s.money = money;
        ExpectWalk(brain.Decide(s), {0, money >= 60 ? 1.f : -1.f});
    }
}

// The player in the open window of the bank's only place to buy, of that kind, with 100 to spend.
AutopilotSight StandingInAWindowOf(AutopilotSight::Station::Kind kind) {
    AutopilotSight s = Bank();
    s.sources[0].count = 0;
    s.stations = {{{0, 0, -5}, false, kind}};
    s.player = {0, 0, -5};
    s.money = 100;
    s.upgradePanel = true;
    s.panelKind = kind;
    return s;
}

// A shop: every tab is looked at once, then the cheapest affordable row is bought, in its tab;
// with nothing more to buy the exit button closes the window, once.
TEST(AutopilotBrain, AtAShopEveryTabIsReadThenTheCheapestRowBoughtThenTheExitPressed) {
    AutopilotBrain brain;
    AutopilotSight s = StandingInAWindowOf(AutopilotSight::Station::Kind::Shop);
    s.hasExitButton = true;
    s.exitButton = {900, 100};
    s.tabs = {{{100, 50}, true}, {{200, 50}, false}};
    s.offers = {{1, Face::Buy, 80, {300, 400}}, {2, Face::Buy, 90, {300, 500}}};
    auto tap = Hold(brain, s, 1);
    ASSERT_EQ(tap.kind, Kind::Tap);
    EXPECT_EQ(tap.press, Press::Tab);
    EXPECT_EQ(tap.point.x, 200) << "the tab not seen yet";
    s.tabs[0].open = false;
    s.tabs[1].open = true;
    s.offers = {{3, Face::Buy, 40, {300, 400}}};
    tap = Hold(brain, s, 1);
    ASSERT_EQ(tap.kind, Kind::Tap);
    EXPECT_EQ(tap.press, Press::Buy);
    EXPECT_EQ(tap.point.y, 400);
    s.money = 85;
    s.offers = {{3, Face::Max, 0, {300, 400}}};
    tap = Hold(brain, s, 1);
    ASSERT_EQ(tap.kind, Kind::Tap);
    EXPECT_EQ(tap.press, Press::Tab) << "nothing here: back to the tab of the cheapest";
    EXPECT_EQ(tap.point.x, 100);
    s.money = 50;
    s.tabs[0].open = true;
    s.tabs[1].open = false;
    s.offers = {{1, Face::NoMoney, 80, {300, 400}}, {2, Face::NoMoney, 90, {300, 500}}};
    tap = Hold(brain, s, 1);
    ASSERT_EQ(tap.kind, Kind::Tap);
    EXPECT_EQ(tap.press, Press::Exit);
    EXPECT_NE(Hold(brain, s, AutopilotBrain::kExitRetrySeconds - 0.1).kind, Kind::Tap) << "once a showing";
    tap = Hold(brain, s, 0.2);
    EXPECT_EQ(tap.press, Press::Exit) << "again when the window is still there";
}

// A hub's cards: the cheapest affordable one is pressed by its own button.
TEST(AutopilotBrain, AtAHubTheCheapestAffordableCardIsPressed) {
    AutopilotBrain brain;
    AutopilotSight s = StandingInAWindowOf(AutopilotSight::Station::Kind::Hub);
    s.offers = {{15, Face::Buy, 90, {300, 400}}, {16, Face::Buy, 60, {300, 500}}, {17, Face::NoMoney, 120, {300, 600}}};
    const auto tap = Hold(brain, s, 1);
    ASSERT_EQ(tap.kind, Kind::Tap);
    EXPECT_EQ(tap.press, Press::Buy);
    EXPECT_EQ(tap.point.y, 500);
    EXPECT_EQ(brain.KnownPrice({0, 0, -5}, 17), 120);
}

// Once the exit shows the count complete: no more buying, the load delivered, then into the exit;
// while the player walks by itself the stick rests; in a new bank everything is learnt afresh.
TEST(AutopilotBrain, ACompleteExitIsWalkedIntoWithTheLoadDeliveredAndTheNextBankStartsOver) {
    AutopilotBrain brain;
    AutopilotSight s = Bank();
    s.bank = 1;
    s.hasExit = true;
    s.exit = {0, 0, -10};
    s.player = {0, 0, -5};
    Window(s, Face::NoMoney, 50);
    brain.Decide(s);
    EXPECT_EQ(brain.KnownPrice({0, 0, -5}), 50);
    s.upgradePanel = false;
    s.exitComplete = true;
    s.money = 100;
    s.player = {};
    s.carried = {kCash};
    ExpectWalk(brain.Decide(s), {-1, 0}, "the load first, though a level is affordable");
    s.carried.clear();
    ExpectWalk(brain.Decide(s), {0, -1}, "then the exit");
    s.walkingByItself = true;
    EXPECT_EQ(brain.Decide(s).kind, Kind::Rest);
    s.walkingByItself = false;
    s.exitComplete = false;
    s.bank = 2;
    brain.Decide(s);
    EXPECT_EQ(brain.KnownPrice({0, 0, -5}), -1) << "the new bank's stations are looked at again";
}

TEST(AutopilotBrain, AMachineAProductionWorkerServesIsLeftToIt) {
    AutopilotBrain brain;
    AutopilotSight s = Bank();
    s.stations.clear();
    s.sources[0].machine = true;
    s.sources.push_back({{0, 0, 8}, kCash, 2});
    ExpectWalk(brain.Decide(s), {1, 0});
    s.machinesStaffed = true;
    ExpectWalk(brain.Decide(s), {0, 1}, "the pile, not the machine");
}

} // namespace

namespace {

// While the security bar warns, "Security" is bought before any other level, a worker's included,
// and the money is kept for it until it is affordable; without the warning, or with nothing more to
// buy there, the other rules hold.
TEST(AutopilotBrain, WhileTheBarWarnsSecurityComesFirstAndTheMoneyIsKeptForIt) {
    const Vector3 plain{0, 0, -5}, worker{-5, 0, 5}, security{5, 0, -5};
    struct Case {
        const char* name;
        bool warning;
        int money;
        bool securityMaxed;
        Vector2 heading;
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {"no warning: the worker first", false, 100, false, {-d, d}},
        {"no warning, only the plain level affordable", false, 50, false, {0, -1}},
        {"warning: Security before the worker", true, 100, false, {d, -d}},
        {"warning, Security not affordable: kept for, it goes on filling", true, 50, false, {1, 0}},
        {"warning, Security at its maximum", true, 50, true, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutopilotBrain brain;
        AutopilotSight s = Bank();
        s.stations = {{plain}, {worker, true}, {security}};
        s.stations[2].security = true;
        SeePrices(brain, s, {{plain, 30}, {worker, 60}, {security, 80}});
        if (c.securityMaxed) {
            s.player = security;
            Window(s, Face::Max, 0);
            brain.Decide(s);
            s.upgradePanel = false;
            s.player = {};
        }
        s.carried = {kCash};
        s.money = c.money;
        s.securityWarning = c.warning;
        ExpectWalk(brain.Decide(s), c.heading);
    }
}

// The police button is pressed once it has settled, and again only when it still shows a while
// later (its advert did not come); a new showing settles afresh.
TEST(AutopilotBrain, ThePoliceButtonIsPressedOnceItHasSlidIn) {
    AutopilotBrain brain;
    AutopilotSight s = Bank();
    s.robbery = true;
    s.hostage = true;
    s.policeButton = true;
    s.policeAt = {900, 700};
    EXPECT_NE(brain.Decide(s).kind, Kind::Tap) << "still sliding in";
    const AutopilotBrain::Intent press = Hold(brain, s, AutopilotBrain::kSettleSeconds + 0.1);
    ASSERT_EQ(press.kind, Kind::Tap);
    EXPECT_EQ(press.press, Press::Police);
    EXPECT_EQ(press.point, s.policeAt);
    EXPECT_NE(Hold(brain, s, AutopilotBrain::kPoliceRetrySeconds - 0.2).kind, Kind::Tap);
    EXPECT_EQ(Hold(brain, s, 0.3).press, Press::Police) << "pressed again";
    s.policeButton = false;
    brain.Decide(s);
    s.policeButton = true;
    s.now += AutopilotBrain::kPoliceRetrySeconds;
    EXPECT_NE(brain.Decide(s).kind, Kind::Tap) << "shown again, it slides in first";
}

// A hostage cannot take items and a robbery holds the storages, so places give nothing while it
// lasts; they are tried again as soon as it is over.
TEST(AutopilotBrain, PlacesGivenUpOnDuringARobberyAreTriedAgainWhenItEnds) {
    AutopilotBrain brain;
    AutopilotSight s = InAZoneWithAnother();
    s.robbery = true;
    s.hostage = true;
    ExpectWalk(Hold(brain, s, AutopilotBrain::kNoExchangeSeconds + 0.1), {0, 1}, "given up on meanwhile");
    s.robbery = false;
    EXPECT_EQ(brain.Decide(s).kind, Kind::Walk) << "still held";
    s.hostage = false;
    EXPECT_EQ(brain.Decide(s).kind, Kind::Rest) << "the nearest zone again, where it stands";
}

} // namespace

namespace {

// One level at one price at two places about as far: the place it walks to stays its target while
// the other comes a little nearer (it would otherwise turn between them frame by frame, for good).
TEST(AutopilotBrain, OfTwoPlacesSellingAtOnePriceTheOneItWalksToStays) {
    AutopilotBrain brain;
    AutopilotSight s = Bank();
    s.stations = {{{0, 0, -5}}, {{0, 0, 5}}};
    SeePrices(brain, s, {{{0, 0, -5}, 30}, {{0, 0, 5}, 30}});
    s.money = 30;
    s.player = {0, 0, 0.2f};
    ExpectWalk(brain.Decide(s), {0, 1}, "the nearer one");
    s.player = {0, 0, -0.2f};
    ExpectWalk(brain.Decide(s), {0, 1}, "still it");
    s.player = {0, 0, -2};
    ExpectWalk(brain.Decide(s), {0, -1}, "the other, once clearly nearer");
}

} // namespace
