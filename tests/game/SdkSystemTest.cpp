/*
 * Runs SdkSystem inside a freshly loaded scene and checks what it does with interstitials, remote
 * values, pausing, the banner and analytics. LoadBank builds the scene around the system; a test
 * then feeds it values through remoteConfig, changes the player and game records, or raises ZVSDK
 * events as if an advert had run. Results are read back from those records, the log, the recorded
 * events and the mediation state. Bootstrap, the time scale and the advert events are static, so
 * they outlive a scene. Interstitial tests call ReadyForInterstitials first, because it puts the
 * switch, the tutorial stage and a loaded advert in place.
 */
#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "framework/core/Bootstrap.h"
#include "framework/core/GameStateInstaller.h"
#include "framework/core/GameStateSetuper.h"
#include "framework/core/InjectionsInstaller.h"
#include "framework/data/GameConfig.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "framework/data/PlayerDataInstaller.h"
#include "framework/ui/UIManager.h"
#include "game/bank/SecurityScreenUI.h"
#include "game/bank/SecuritySystem.h"
#include "platform/plugins/PrivacyPopupPlugin.h"
#include "sdk/ads/SdkSystem.h"
#include "tests/sdk/ads/AdsFixture.h"

#include <gmock/gmock.h>

namespace {

using AdsTests::ZVSDK;
using Tavrin::EGamestate;
using ::testing::ElementsAre;

// The advertising system in a Gameplay state (which may go to Pause and back) over the service core
// and the advertising layer.
class SdkSystemTest : public AdsTests::AdsFixture {
protected:
    // Bootstrap keeps its state in statics, so without this reset the next test in the process
    // would start from the game state left here.
    ~SdkSystemTest() override { Tavrin::Bootstrap::ResetForTests(); }

    void SetUp() override {
        AdsFixture::SetUp();
        LoadBank();
    }

    void LoadBank() {
        // Both resets come before the load, since statics survive a scene change. Some tests call
        // LoadBank a second time to stand for another run of the game; `system` then points to a
        // new object, while the recorded analytics events carry over.
        Tavrin::Bootstrap::ResetForTests();
        Tavrin::UIManager::ResetForTests();
        world.LoadScene([this](Engine::Scene&) {
            auto& go = Engine::GameObject::Create("Framework");
            go.AddComponent<Tavrin::GameStateInstaller>().gameStatesOrder = {EGamestate::Gameplay};
            go.AddComponent<Tavrin::PlayerDataInstaller>();
            go.AddComponent<Tavrin::InjectionsInstaller>();
            go.AddComponent<Tavrin::Bootstrap>().config = Engine::Ref<Tavrin::GameConfig>(&config);
            // Pause is entered from Gameplay and leads only back to it, which is the round trip a
            // full-screen advert makes. The system's object hangs under the Gameplay one, so it
            // belongs to that state.
            auto& gameplay = State(EGamestate::Gameplay, {EGamestate::Pause, EGamestate::Gameplay});
            State(EGamestate::Pause, {EGamestate::Gameplay});
            auto& systemObject = Engine::GameObject::Create("SdkSystem");
            systemObject.transform().SetParent(&gameplay.transform());
            system = &systemObject.AddComponent<SdkSystem>();
        }, "Bank");
        // Two frames let the scene start before the static `i` is compared with the component made
        // above. A mismatch means that this load's instance is not the registered one.
        world.StepFrames(2);
        ASSERT_EQ(SdkSystem::i, system);
    }

    static Tavrin::GameStateSetuper& State(EGamestate type, std::vector<EGamestate> allowed) {
        auto& s = Engine::GameObject::Create("State").AddComponent<Tavrin::GameStateSetuper>();
        s.type = type;
        s.allowedTransitions = std::move(allowed);
        return s;
    }

    // Looked up through `system` on every call, so the result follows a reload. Call it again
    // after LoadBank instead of holding a reference across it.
    Tavrin::PlayerData& Player() { return *Tavrin::GameSystemAccess::Player(*system); }
    Tavrin::GameData& Game() { return *Tavrin::GameSystemAccess::Game(*system); }

    // Remote switches for interstitials, the provider with an interstitial loaded, and the tutorial done.
    void ReadyForInterstitials(std::vector<std::pair<std::string, std::string>> remote = {}) {
        // Appended to the caller's own list and sent in a single load, so the test's values and
        // this switch arrive together.
        remote.emplace_back("INTERSTITIALS_ACTIVE", "true");
        remoteConfig->Load(remote);
        // The gate still refuses at stage 1, so 2 is the value that counts as done.
        Player().TutorialStage = 2;
        // An ASSERT_ macro returns from the function it stands in, so this helper has to be void,
        // and a timeout here fails the test without ending the caller.
        ASSERT_TRUE(world.RunUntil([] { return ZVSDK::IsInterstitialReady(""); }, 15));
        world.StepFrames(1);
    }

    // One opportunity with the cooldown run out.
    bool Opportunity() {
        // A running timer refuses the call by itself. With it at zero, a false result has to come
        // from another condition, such as the count, the skip or the placement number.
        system->InterTimer = 0;
        return system->ShowInterstitialBase("I_Test", false);
    }

    // Bootstrap gets a pointer to this, so it is a fixture member and not a local of LoadBank.
    Tavrin::GameConfig config;
    SdkSystem* system = nullptr;
};

struct ClassicCase {
    const char* name;
    int type;
    // A pointer to member lets one test body raise whichever GameData flag the case names. Null
    // means no flag, so the body tests it before use.
    bool Tavrin::GameData::*flag;
    bool attempted;
};

class ClassicInterstitialTest : public SdkSystemTest, public ::testing::WithParamInterface<ClassicCase> {};

TEST_P(ClassicInterstitialTest, TheClassicInterstitialIsTriedOnlyUnderTypeOneWhileIdle) {
    ReadyForInterstitials();
    // Set after the remote load, because a load can write this field too, through
    // INTERSTITIAL_TYPE.
    Player().InterstitialsType = GetParam().type;
    if (GetParam().flag) Game().*GetParam().flag = true;
    int displays = 0;
    ZVSDK::InterstitialDisplayEvent.Add([&] { ++displays; });
    // Zeroed last, once the type and the flag are in place, so the next frame is the first in
    // which the system meets an expired timer together with the case's conditions.
    system->InterTimer = 0;
    world.StepFrames(1);
    EXPECT_EQ(system->InterTimer > 1, GetParam().attempted); // the attempt restarts the cooldown
    world.RunFor(0.5);
    EXPECT_EQ(displays, GetParam().attempted ? 1 : 0);
}

// FLAG(IsShopMenuOpen) becomes {"IsShopMenuOpen", 1, &Tavrin::GameData::IsShopMenuOpen, false}.
// The type stays 1, so the flag alone must be what stops the attempt.
#define FLAG(f) ClassicCase{#f, 1, &Tavrin::GameData::f, false}
INSTANTIATE_TEST_SUITE_P(
    Flags, ClassicInterstitialTest,
    ::testing::Values(ClassicCase{"Idle", 1, nullptr, true}, ClassicCase{"DepositType", 0, nullptr, false},
                      FLAG(IsInteracting), FLAG(IsInteractingNpc), FLAG(IsBonusInProgress), FLAG(IsRobberyInProgress),
                      FLAG(IsCollectionInProgress), FLAG(IsUpgradesMenuOpen), FLAG(IsUpgradesHubMenuOpen),
                      FLAG(IsUpgradesShopMenuOpen), FLAG(IsShopMenuOpen), FLAG(IsLoansMenuOpen), FLAG(IsBonusMenuOpen),
                      FLAG(IsCollectionMenuOpen)),
    [](const auto& info) { return std::string(info.param.name); });
#undef FLAG

class FirstShowTest : public SdkSystemTest, public ::testing::WithParamInterface<std::pair<const char*, int>> {};

// The first show comes at the placement's number; each opportunity passed over restarts the cooldown.
TEST_P(FirstShowTest, TheFirstInterstitialComesAtItsPlacement) {
    auto [value, firstShow] = GetParam();
    ReadyForInterstitials({{"INTERSTITIAL_FIRST_SHOW_AT_PLACEMENT", value}, {"INTERSTITIAL_AD_TIME_INTERVAL", "45"}});
    EXPECT_EQ(Game().InterstitialCooldown, 45);
    std::vector<bool> results;
    // With "3" the results are false, false, true; "0" and "1" both show at the first opportunity.
    // Opportunity zeroes the timer each time, so the 45 seen afterwards was set by that very call,
    // shown or not.
    for (int n = 0; n < firstShow; ++n) {
        results.push_back(Opportunity());
        EXPECT_EQ(system->InterTimer, 45);
    }
    std::vector<bool> expected(firstShow, false);
    // Needs firstShow of at least 1, as back() on an empty vector is undefined.
    expected.back() = true;
    EXPECT_EQ(results, expected);
}

INSTANTIATE_TEST_SUITE_P(Placements, FirstShowTest,
                         ::testing::Values(std::pair{"0", 1}, std::pair{"1", 1}, std::pair{"3", 3}));

TEST_F(SdkSystemTest, TheGateRefusesWithoutItsConditions) {
    ReadyForInterstitials();
    Player().TutorialStage = 1;
    EXPECT_FALSE(Opportunity());
    // Each condition is put right before the next is broken, so every refusal has a single cause.
    Player().TutorialStage = 2;
    Player().IsNoAdsEnabled = true;
    EXPECT_FALSE(Opportunity());
    Player().IsNoAdsEnabled = false;
    // Calls the system directly, because Opportunity would zero the timer. A refusal by the timer
    // leaves it at 5, unlike an opportunity passed over for its placement number, which restarts
    // it.
    system->InterTimer = 5;
    EXPECT_FALSE(system->ShowInterstitialBase("I_Test", false));
    EXPECT_EQ(system->InterTimer, 5);
    // The no-thanks interstitial ignores the timer, the count and the skip.
    system->InterAmmo = 2;
    // The timer still stands at 5 from above, so all three obstacles are present when the forced
    // call succeeds.
    system->Skip = true;
    EXPECT_TRUE(system->ShowInterstitialBase("I_MinigameNothanks", true));
    EXPECT_EQ(system->InterAmmo, 2);
}

TEST_F(SdkSystemTest, ARewardedSuccessPassesOverTheNextOpportunityAfterTheCount) {
    ReadyForInterstitials({{"RV_RESET_INT_QUEUE", "true"}});
    system->InterAmmo = 1;
    // Raising the event is enough to set Skip; no video has to play. The count goes before the
    // skip: with a count of 1 the first opportunity takes it to 0, the second clears Skip and the
    // third shows.
    ZVSDK::VideoSuccessEvent.Raise();
    EXPECT_TRUE(system->Skip);
    EXPECT_FALSE(Opportunity()); // spends the count
    EXPECT_TRUE(system->Skip);
    EXPECT_FALSE(Opportunity()); // spends the skip
    EXPECT_TRUE(Opportunity());
}

TEST_F(SdkSystemTest, AnInterstitialWithBothResetSwitchesDelaysTheNextRobbery) {
    ReadyForInterstitials({{"RV_RESET_INT_QUEUE", "TRUE"}, {"RESET_INTERSTITIAL_INTERVAL", "true"}});
    // Read after the setup and compared as a difference, so the test does not depend on the
    // starting delay. The two spellings of true above also show that letter case does not matter.
    const float before = Game().NextRobberyDelay;
    ZVSDK::InterstitialDisplayEvent.Raise();
    ZVSDK::InterstitialCloseEvent.Raise();
    EXPECT_EQ(Game().NextRobberyDelay, before + 30);
}

TEST_F(SdkSystemTest, FullScreenAdvertsPauseTheGameUnlessAMinigamePlays) {
    // Time stops in both rounds, but only the round without a minigame changes the state. The
    // second round relies on the first having returned to Gameplay.
    for (bool minigame : {false, true}) {
        Game().IsPlayingMinigame = minigame;
        ZVSDK::VideoDisplayEvent.Raise();
        EXPECT_EQ(Engine::Time::timeScale(), 0.f);
        EXPECT_EQ(Tavrin::Bootstrap::GetCurrentGamestate(), minigame ? EGamestate::Gameplay : EGamestate::Pause);
        ZVSDK::VideoSuccessEvent.Raise();
        EXPECT_EQ(Engine::Time::timeScale(), 1.f);
        EXPECT_EQ(Tavrin::Bootstrap::GetCurrentGamestate(), EGamestate::Gameplay);
    }
    ZVSDK::InterstitialDisplayEvent.Raise();
    // A failed display has to undo the pause just as a finished one does, or the game would stay
    // stopped.
    ZVSDK::InterstitialFailEvent.Raise();
    EXPECT_EQ(Tavrin::Bootstrap::GetCurrentGamestate(), EGamestate::Gameplay);
}

TEST_F(SdkSystemTest, ReviewModeShowsTheReviewTextsAndTakesTheBannerDown) {
    ASSERT_TRUE(world.RunUntil([] { return ZVSDK::IsRewardedReady(""); }, 15));
    auto& kept = world.Create("kept").transform();
    auto& gone = world.Create("gone").transform();
    system->AddVideoText(kept);
    system->AddVideoText(gone);
    system->AddVideoText(kept); // a panel opened again hands its label in again
    EXPECT_EQ(kept.localScale(), Engine::Vector3::zero);
    // Puts a banner up beforehand, so that its absence later proves review mode removed it.
    ZVSDK::ShowBanner();
    ASSERT_TRUE(mediation->BannerVisible());

    // REVIEW_MODE carries a version, not a switch: the mode is on when it equals the application's
    // own version. "0.0.0-review" does not match, which is how the mode is turned off below.
    remoteConfig->Load({{"REVIEW_MODE", Engine::Application::version()}, {"BANNERS_ACTIVE", "true"}});
    // Destroyed while still registered, so the system has to pass over a dead label when it shows
    // the others.
    Engine::Destroy(gone.gameObject());
    world.RunFor(1.1);
    EXPECT_TRUE(Game().ReviewMode);
    EXPECT_EQ(kept.localScale(), Engine::Vector3::one);
    EXPECT_FALSE(mediation->BannerVisible());
    // Three additions leave one entry: the repeat of `kept` is not stored twice and the destroyed
    // label is dropped.
    EXPECT_EQ(system->VideoAdTexts.size(), 1u);

    // Off again: the banner request, unless something holds it.
    Game().IsShopMenuOpen = true;
    remoteConfig->Load({{"REVIEW_MODE", "0.0.0-review"}, {"BANNERS_ACTIVE", "true"}});
    world.RunFor(1.1);
    EXPECT_FALSE(Game().ReviewMode);
    EXPECT_EQ(kept.localScale(), Engine::Vector3::zero);
    EXPECT_FALSE(mediation->BannerVisible());
    Game().IsShopMenuOpen = false;
    // The banner is asked for on leaving review mode, so the mode is entered and left once more,
    // this time with the shop closed.
    remoteConfig->Load({{"REVIEW_MODE", Engine::Application::version()}, {"BANNERS_ACTIVE", "true"}});
    world.RunFor(1.1);
    remoteConfig->Load({{"REVIEW_MODE", "0.0.0-review"}, {"BANNERS_ACTIVE", "true"}});
    world.RunFor(1.1);
    EXPECT_TRUE(mediation->BannerVisible());
}

TEST_F(SdkSystemTest, TheSendersSendTheirEventsAsText) {
    analytics.Clear();
    // The number picks the event: 0 is received, 1 is accepted and 2 sends nothing. The minigame
    // sender likewise ignores 5.
    system->SendVipofferEvent("gold", 0);
    system->SendVipofferEvent("gold", 1);
    system->SendVipofferEvent("gold", 2);
    system->SendMinigameEvent("safe", 0, false);
    system->SendMinigameEvent("safe", 1, true);
    system->SendMinigameEvent("safe", 5, true);
    system->SendBonusroomEvent(250);
    system->SendCollectionEvent(40);
    system->SendRateUsEvent(2);
    system->SendMissionEvent("first_loan");
    system->SendBankprestigeEvent(1);
    system->SendSecuritychangeEvent(0); // within 4 s of the start: dropped
    world.RunFor(4);
    system->SendSecuritychangeEvent(1);
    system->SendSecuritydropEvent(0);
    std::vector<std::string> sent;
    for (const auto& e : analytics.Events()) {
        std::string line = e.name;
        for (const auto& [k, v] : e.parameters)
            line += " " + k + "=" + v;
        // These three events turn up without any of the calls above, so they are left out of the
        // ordered comparison. Fourteen calls leave eleven lines; the two unknown numbers and the
        // early security change send nothing.
        if (e.name != "game_first_launch" && e.name != "no_tablet" && e.name != "ad_fill") sent.push_back(line);
    }
    EXPECT_THAT(sent, ElementsAre("vipoffer_received name=gold", "vipoffer_accepted name=gold",
                                  "safe_minigame_started", "safe_minigame_completed advert=True",
                                  "bonusroom_completed reward=250", "collectors_request reward=40",
                                  "rateus_shown placement=2", "mission_complete name=first_loan",
                                  "bank_upgrade level=2", "security_level_changed level=2",
                                  "security_level_changed level=1"));
    EXPECT_TRUE(log.Contains("[EVENT] Completed 'safe' minigame! Multiplied: True"));
    EXPECT_TRUE(log.Contains("[EVENT] Security dropped to level 1!"));
}

// The rating's two events arrive through the controller's own subscriptions.
TEST_F(SdkSystemTest, TheSecurityEventsAreSentOnceFourSecondsHavePassed) {
    analytics.Clear();
    // Both come too early and are dropped, not kept for later. The later arguments 2 and 1 are
    // sent as "3" and "2", since levels are counted from 1 in the events.
    SecuritySystem::OnSecurityChanged.Raise(0);
    SecurityScreenUI::OnSecurityDropped.Raise(0);
    world.RunFor(4);
    SecuritySystem::OnSecurityChanged.Raise(2);
    SecurityScreenUI::OnSecurityDropped.Raise(1);
    std::vector<std::string> levels;
    for (const auto& e : analytics.Events())
        if (e.name == "security_level_changed") levels.push_back(e["level"]);
    EXPECT_THAT(levels, ElementsAre("3", "2"));
    EXPECT_TRUE(log.Contains("[EVENT] Security level changed to 3!"));
    EXPECT_TRUE(log.Contains("[EVENT] Security dropped to level 2!"));
    EXPECT_FALSE(log.Contains("[EVENT] Security level changed to 1!"));
}

TEST_F(SdkSystemTest, TheFirstLaunchIsSentOnceAcrossRuns) {
    world.RunFor(1.5);
    // The second load stands for the next run. Analytics is not cleared in between, so the count
    // covers both.
    LoadBank();
    world.RunFor(1.5);
    auto names = analytics.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "game_first_launch"), 1);
    EXPECT_TRUE(Player().IsFirstLaunchDone);
}

TEST_F(SdkSystemTest, TheFetchRetryRunsOnGameTime) {
    // Held before the reload, so the new system's first fetch gets no answer and it has to keep
    // trying.
    remoteConfig->HoldFetches(true);
    LoadBank();
    const int before = remoteConfig->FetchCount();
    world.RunFor(61);
    EXPECT_GE(remoteConfig->FetchCount() - before, 2);
    EXPECT_TRUE(log.Contains("Trying to download a remote config!"));
    Engine::Time::SetTimeScale(0);
    const int frozen = remoteConfig->FetchCount();
    // Longer than the 61 s that brought at least two more fetches, so a retry on real time would
    // show up here.
    world.RunFor(90);
    EXPECT_EQ(remoteConfig->FetchCount(), frozen);
    // The time scale is static, so it is put back by hand.
    Engine::Time::SetTimeScale(1);
}

TEST_F(SdkSystemTest, ABadRemoteValueCountsAsAbsentWithOneWarning) {
    // "soon" is not a number, so the cooldown takes its default of 60, while the valid type in the
    // same load is still applied.
    remoteConfig->Load({{"INTERSTITIAL_AD_TIME_INTERVAL", "soon"}, {"INTERSTITIAL_TYPE", "1"}});
    world.StepFrames(2);
    EXPECT_EQ(Game().InterstitialCooldown, 60);
    EXPECT_EQ(Player().InterstitialsType, 1);
    EXPECT_TRUE(log.Contains("INTERSTITIAL_AD_TIME_INTERVAL"));
}

} // namespace
