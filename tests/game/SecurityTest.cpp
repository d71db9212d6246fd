/*
 * Checks how a save of the upgrades becomes a bank level, a safety level from 0 to 3, and what the
 * HUD and the guard show for it. Refresh sets the upgrade levels and raises OnUpgradesSaved;
 * SecuritySystem works out both levels and raises OnSecurityChanged at once, and about a tenth of
 * a second later the screen raises OnSecurityDropped if the level fell. The fixture records the
 * two events in `changes` and `drops`. Timing matters: soon after loading the bar jumps straight
 * to its level, so tests of the animated behaviour begin with StartAnimatedAt.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/bank/GuardComponent.h"
#include "game/bank/RobberySystem.h"
#include "game/bank/SecurityScreenUI.h"
#include "game/bank/SecuritySystem.h"
#include "game/progression/UpgradeComponent.h"
#include "game/progression/UpgradeSystem.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

const Engine::Color kRed{1, 0, 0}, kOrange{1, 0.5f, 0}, kYellow{1, 1, 0}, kGreen{0, 1, 0};

// The rating with its HUD (bar with its warning animation, status label, robbery window) and two
// upgrades: "Security" (worth nothing to the bank) and "Vault", worth one bank level a level.
class SecurityTest : public GameTests::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Both controllers get their parameters before Build, so the animators made there are
        // given complete ones.
        controller.parameters = {{"IsWarning", Engine::AnimatorControllerParameterType::Bool}};
        using P = Engine::AnimatorControllerParameterType;
        guardController.parameters = {{"sadTrigger", P::Trigger}, {"happyTrigger", P::Trigger}, {"happyAnimation", P::Int}};
        Build([&] {
            system = &AddSystem<SecuritySystem>("SecuritySystem");
            probe = system;
            system->securityLevels = looks;
            BuildScreen();
            gameplay->useAdditionalScreens = true;
            // BuildScreen gives the screen this same type, which is what shows the HUD during
            // Gameplay.
            gameplay->additionalScreens = {Tavrin::EGamestate::SecurityShared};
            security = &MakeUpgrade("Security", 0);
            vault = &MakeUpgrade("Vault", 1);
            auto& model = Engine::GameObject::Create("Model");
            guardAnimator = &model.AddComponent<Engine::Animator>();
            guardAnimator->controller = Engine::Ref<Engine::AnimatorController>(&guardController);
            auto& guard = Engine::GameObject::Create("Guard");
            // The animator sits on a child, and the child is attached before GuardComponent is
            // added to the parent, so the component finds a complete guard.
            model.transform().SetParent(&guard.transform());
            guard.AddComponent<GuardComponent>();
        });
        // The security upgrade is looked up under this key; one test clears the map to make it
        // absent.
        Game().UpgradablesData["Security"] = Engine::Ref<UpgradeComponent>(security);
        // Added after Build, so whatever is raised during loading is not recorded. The save
        // counter is zeroed for the same reason.
        SecuritySystem::OnSecurityChanged.Add([this](int level) { changes.push_back(level); });
        SecurityScreenUI::OnSecurityDropped.Add([this](int level) { drops.push_back(level); });
        saves = 0;
    }
    ~SecurityTest() override {
        // The listeners capture `this` and the events are static, so a listener left behind would
        // write into a destroyed fixture during the next test.
        SecuritySystem::OnSecurityChanged.Clear();
        SecurityScreenUI::OnSecurityDropped.Clear();
    }

    void BuildScreen() {
        auto& canvas = *Engine::GameObject::Find("Canvas");
        auto& screenObject = AddUi("SecurityScreen", canvas.transform());
        screen = &screenObject.AddComponent<SecurityScreenUI>();
        screen->type = Tavrin::EGamestate::SecurityShared;
        screen->badText = "Unsafe";
        screen->goodText = "Safe";
        screen->badWindowText = "They got in";
        screen->goodWindowText = "Repelled";
        auto& content = AddUi("Content", screenObject.transform());
        auto& panel = AddUi("Panel", content.transform());
        // The panel's home position, from which the screen works out where to park it: x 100
        // becomes -156, which is 256 to the left.
        panel.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({100, 300});
        screen->mainPanel = Engine::Ref<Engine::RectTransform>(panel.GetComponent<Engine::RectTransform>());
        auto& bar = AddUi("Bar", panel.transform());
        bar.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({10, 20});
        screen->fillerImage = Engine::Ref<Engine::Image>(&bar.AddComponent<Engine::Image>());
        bar.AddComponent<Engine::Animator>().controller = Engine::Ref<Engine::AnimatorController>(&controller);
        screen->textLabel = Engine::Ref<Engine::Text>(&AddText(panel.transform(), "Status"));
        auto& window = AddUi("Window", content.transform());
        screen->windowImage = Engine::Ref<Engine::Image>(&window.AddComponent<Engine::Image>());
        screen->windowText = Engine::Ref<Engine::Text>(&AddText(window.transform(), "WindowText"));
    }

    static UpgradeComponent& MakeUpgrade(const std::string& title, float bankValue) {
        auto& u = Engine::GameObject::Create(title).AddComponent<UpgradeComponent>();
        u.title = title;
        u.bankValue = bankValue;
        u.addToGamedata = true;
        return u;
    }

    static void SetLevel(UpgradeComponent& u, int level) {
        // Setting a level does not reach SecuritySystem by itself. Refresh sets both upgrades and
        // then raises one save, so each Refresh brings one recalculation and not two.
        u.InitializeUpgrades();
        u.UpgradeToLevel(level, true);
    }

    // Levels of both upgrades, then a save of the upgrades as a station makes it.
    void Refresh(int bankLevel, int securityLevel = 0) {
        SetLevel(*vault, bankLevel);
        SetLevel(*security, securityLevel);
        UpgradeSystem::OnUpgradesSaved.Raise();
    }

    // Past the quiet first seconds, at level `level` with nothing pending.
    void StartAnimatedAt(int bankLevel) {
        // The first wait passes the unanimated start; the second lets the panel, the bar and the
        // delayed drop finish. Only then are the lists emptied, and GuardEmote is called just to
        // use up a pending trigger.
        world.RunFor(2.1);
        Refresh(bankLevel);
        world.RunFor(1.5);
        changes.clear();
        drops.clear();
        GuardEmote();
    }

    Engine::Image& Bar() { return *screen->fillerImage; }
    // The guard's emote since the last look: "sad", "happy" or "".
    std::string GuardEmote() {
        // Consuming a trigger clears it, so a second call returns "" until the guard reacts again.
        if (guardAnimator->ConsumeTrigger("sadTrigger")) return "sad";
        if (guardAnimator->ConsumeTrigger("happyTrigger")) return "happy";
        return "";
    }
    bool Warning() { return Bar().gameObject().GetComponent<Engine::Animator>()->GetBool("IsWarning"); }
    Engine::RectTransform& BarRect() { return *Bar().rectTransform(); }

    // Indexed by safety level, from worst to best: level 1 is orange with half the bar filled.
    // SetUp hands it to the system, so a derived fixture has to change it in its constructor.
    std::vector<SecurityLevel> looks{{kRed, 0.25f}, {kOrange, 0.5f}, {kYellow, 0.75f}, {kGreen, 1}};
    Engine::AnimatorController controller;
    Engine::AnimatorController guardController;
    Engine::Animator* guardAnimator = nullptr;
    SecuritySystem* system = nullptr;
    SecurityScreenUI* screen = nullptr;
    UpgradeComponent* security = nullptr;
    UpgradeComponent* vault = nullptr;
    std::vector<int> changes;
    std::vector<int> drops;
};

TEST_F(SecurityTest, TheSafetyLevelWeighsTheBankLevelAgainstTheSecurityUpgrade) {
    struct Case {
        int bank;
        int security;
        int extra;
        bool noDrops;
        int safety;
    };
    // The expected level is 2 + extra + security - bank, held to 0..3. Bank 7, security 5 and
    // extra 1 give 1; bank 7 with no security gives -4, which becomes 0. With noDrops the level is
    // 3 whatever the sum.
    const std::vector<Case> cases{
        {0, 0, 1, false, 3}, {1, 0, 1, false, 2}, {2, 0, 1, false, 1}, {3, 0, 1, false, 0}, {7, 0, 1, false, 0},
        {7, 5, 1, false, 1}, {7, 0, 1, true, 3},
        // The sum is 64-bit: a correction at the top of its range cannot wrap round to unsafe.
        {7, 1, INT_MAX, false, 3}, {0, 0, INT_MIN, false, 0}};
    for (const Case& c : cases) {
        Player().ExtraSafety = c.extra;
        Player().IsNoSecurityDrops = c.noDrops;
        Refresh(c.bank, c.security);
        EXPECT_EQ(Game().BankLevel, c.bank);
        EXPECT_EQ(Game().SafetyLevel, c.safety) << "bank " << c.bank << " security " << c.security;
        EXPECT_EQ(system->safetyLevel, c.safety);
        EXPECT_FLOAT_EQ(Bar().fillAmount(), system->securityLevels[c.safety].FillAmount);
    }
    // The pinned level goes on raising its change every time.
    changes.clear();
    Player().IsNoSecurityDrops = true;
    Refresh(7);
    Refresh(7);
    EXPECT_EQ(changes, (std::vector<int>{3, 3}));
    EXPECT_EQ(saves, 0) << "only an adjustment saves";
}

TEST_F(SecurityTest, TheBankLevelIsTheFlooredSumOfTheActiveUpgrades) {
    vault->bankValue = 0.7f;
    auto& printer = MakeUpgrade("Printer", 0.4f);
    auto& hidden = MakeUpgrade("Hidden", 100);
    SetLevel(printer, 2);
    SetLevel(hidden, 3);
    // Its 3 levels at 100 would add 300, so a bank level of 2 shows that inactive upgrades are
    // left out. The rest make 2.9, floored to 2, and safety is 2 + 1 + 0 - 2 = 1.
    hidden.gameObject().SetActive(false);
    Refresh(3); // 2.1 + 0.8
    EXPECT_EQ(Game().BankLevel, 2);
    EXPECT_EQ(Game().SafetyLevel, 1);
}

TEST_F(SecurityTest, WithoutAShownSecurityUpgradeOnlyTheBankLevelIsKept) {
    Refresh(1);
    ASSERT_EQ(Game().SafetyLevel, 2);
    changes.clear();
    // The steps build on each other: the upgrade is hidden, then destroyed, then also taken out of
    // the map. Bank level 5 would bring safety down to 0 if it were worked out, so the 2 that
    // stays proves it was not.
    for (const char* how : {"hidden", "destroyed", "absent"}) {
        if (std::string(how) == "hidden") security->gameObject().SetActive(false);
        if (std::string(how) == "destroyed") Engine::Destroy(security->gameObject());
        if (std::string(how) == "absent") Game().UpgradablesData.clear();
        // Gives the destroyed object a frame to go before the save is raised.
        world.StepFrames(1);
        SetLevel(*vault, 5);
        UpgradeSystem::OnUpgradesSaved.Raise();
        EXPECT_EQ(Game().BankLevel, 5) << how;
        EXPECT_EQ(Game().SafetyLevel, 2) << how;
        // With no security upgrade to weigh, an adjustment has to leave the correction at 1 and
        // save nothing.
        system->AdjustSafetyTo(0);
        EXPECT_EQ(Player().ExtraSafety, 1) << how;
    }
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(saves, 0);
}

TEST_F(SecurityTest, AdjustingSetsTheCorrectionThatGivesTheTargetAndSaves) {
    Refresh(6, 2);
    // Solves the safety sum for the correction: bank 6 less security 2 is 4, so target 0 needs 2
    // and target 3 needs 5.
    for (int target : {0, 1, 2, 3}) {
        saves = 0;
        system->AdjustSafetyTo(target);
        EXPECT_EQ(Player().ExtraSafety, 4 + target - 2);
        EXPECT_EQ(Game().SafetyLevel, target);
        EXPECT_EQ(saves, 1);
    }
    // Out of range: nothing changes, but the panel is refreshed and the record saved.
    changes.clear();
    saves = 0;
    world.RunFor(1);
    // Moves the panel away first, so finding it home again at the end proves that the refused
    // adjustment still refreshed it.
    screen->HidePanel();
    world.RunFor(1);
    // Outside 0..3. The correction stays at the 5 left by target 3; taking 5 as a target would
    // have made it 7.
    system->debugAdjust = 5;
    system->AdjustButton();
    EXPECT_EQ(Player().ExtraSafety, 5);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(changes.empty());
    world.RunFor(1);
    EXPECT_EQ(screen->mainPanel->anchoredPosition(), screen->GetNormalPosition());
}

TEST_F(SecurityTest, TheFirstSecondsShowTheLevelAtOnceAndTheFirstCountsAsADrop) {
    EXPECT_EQ(screen->mainPanel->anchoredPosition(), Engine::Vector2(-156, 300)) << "parked to the left";
    EXPECT_EQ(screen->windowImage->fillAmount(), 0);
    // Safety becomes 2 + 1 - 2 = 1, the orange half-filled look. The bar is checked with no time
    // passed, so it must have been set directly and not by a tween.
    Refresh(2);
    EXPECT_EQ(changes, (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(Bar().fillAmount(), 0.5f);
    EXPECT_EQ(Bar().color(), kOrange);
    EXPECT_TRUE(drops.empty());
    world.RunFor(0.15);
    EXPECT_EQ(drops, (std::vector<int>{1})) << "below the 1000 of nothing shown";
    EXPECT_EQ(GuardEmote(), "") << "the guards are not told";
    EXPECT_EQ(screen->textLabel->text(), "Unsafe");
    EXPECT_TRUE(Warning());
    world.RunFor(1);
    EXPECT_EQ(screen->mainPanel->anchoredPosition(), Engine::Vector2(100, 300)) << "slid home, punched back";
    EXPECT_FALSE(Engine::Tweens::IsTweening(BarRect())) << "no shake in the first second";
}

TEST_F(SecurityTest, ADropRaisesTheChangeAtOnceAndTheDropATenthLater) {
    StartAnimatedAt(1);
    ASSERT_EQ(Game().SafetyLevel, 2);
    ASSERT_FALSE(Warning());

    Refresh(2);
    // No time has run since the save, so the change was raised inside it.
    EXPECT_EQ(changes, (std::vector<int>{1}));
    EXPECT_TRUE(drops.empty());
    // The checks at 0.05 s and 0.15 s lie on either side of the tenth of a second after which the
    // drop, the emote, the text and the warning come together.
    world.RunFor(0.05);
    EXPECT_TRUE(drops.empty());
    EXPECT_EQ(GuardEmote(), "");
    world.RunFor(0.1);
    EXPECT_EQ(drops, (std::vector<int>{1}));
    EXPECT_EQ(GuardEmote(), "sad");
    EXPECT_EQ(screen->textLabel->text(), "Unsafe");
    EXPECT_TRUE(Warning());
    world.RunFor(0.6);
    EXPECT_FLOAT_EQ(Bar().fillAmount(), 0.5f);
    EXPECT_EQ(Bar().color(), kOrange);

    world.RunFor(1);
    Refresh(1);
    world.RunFor(1);
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    EXPECT_EQ(drops, (std::vector<int>{1})) << "a rise raises no drop";
    EXPECT_EQ(GuardEmote(), "happy");
    EXPECT_EQ(screen->textLabel->text(), "Safe");
    EXPECT_FALSE(Warning());
    EXPECT_FLOAT_EQ(Bar().fillAmount(), 0.75f);

    // Unchanged: nothing raised, the bar left alone, the panel still jolts into place.
    screen->textLabel->SetText("untouched");
    // The marker text set above would be overwritten by any refresh of the label, even one writing
    // the same word.
    Refresh(1);
    EXPECT_TRUE(Engine::Tweens::IsTweening(*screen->mainPanel));
    world.RunFor(1);
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    EXPECT_EQ(screen->textLabel->text(), "untouched");
    EXPECT_EQ(GuardEmote(), "");
}

TEST_F(SecurityTest, TwoChangesWithinASecondShakeTheBarOnce) {
    StartAnimatedAt(1);
    // Kept to prove that the shake leaves the bar exactly where it found it.
    const Engine::Vector2 home = BarRect().anchoredPosition();
    Refresh(2);
    world.RunFor(0.15);
    EXPECT_TRUE(Engine::Tweens::IsTweening(BarRect())) << "the first change shakes";
    world.RunFor(0.2);
    // Comes 0.35 s after the first change, too soon for another shake. At 0.75 s the first shake
    // has ended, so any tween still on the bar's rect would be a second one.
    Refresh(3);
    world.RunFor(0.4); // the first shake is over, the second change's state is shown
    EXPECT_FALSE(Engine::Tweens::IsTweening(BarRect())) << "no second shake";
    EXPECT_EQ(BarRect().anchoredPosition(), home);
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
    // Leaving out the second shake must not swallow the change itself: both drops are raised, and
    // the bar still ends at the red quarter.
    EXPECT_EQ(drops, (std::vector<int>{1, 0}));
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(Bar().fillAmount(), 0.25f);
    EXPECT_EQ(Bar().color(), kRed);
    EXPECT_TRUE(Warning());
}

TEST_F(SecurityTest, TheRobberyWindowShowsItsTextForFiveSecondsEachTime) {
    // The argument picks the text: true shows goodWindowText, false badWindowText.
    RobberySystem::OnRobberyStart.Raise(true);
    world.RunFor(0.35);
    EXPECT_EQ(screen->windowText->text(), "Repelled");
    EXPECT_FLOAT_EQ(screen->windowImage->fillAmount(), 1);
    world.RunFor(4.55); // 4.9 s
    EXPECT_FLOAT_EQ(screen->windowImage->fillAmount(), 1);
    // Now 5.35 s after the start, which allows for the hiding tween after the five seconds. The
    // check at 4.9 s and this one enclose the moment of hiding.
    world.RunFor(0.45);
    EXPECT_FLOAT_EQ(screen->windowImage->fillAmount(), 0);

    // A second window within the five seconds keeps its own full time.
    RobberySystem::OnRobberyStart.Raise(false);
    world.RunFor(3);
    RobberySystem::OnRobberyStart.Raise(false);
    // Now 7.9 s after the first start and 4.9 s after the second. A hide left over from the first
    // window would have closed this one by now.
    world.RunFor(4.9); // 1.9 s past the first one's hide
    EXPECT_EQ(screen->windowText->text(), "They got in");
    EXPECT_FLOAT_EQ(screen->windowImage->fillAmount(), 1);
    world.RunFor(0.45);
    EXPECT_FLOAT_EQ(screen->windowImage->fillAmount(), 0);
}

class SecurityFewLooksTest : public SecurityTest {
protected:
    // The base members are built before this body runs and SetUp comes later, so the system
    // receives only the two shortened looks.
    SecurityFewLooksTest() { looks.resize(2); }
};

TEST_F(SecurityFewLooksTest, MissingLooksAreReportedAndTheNearestIsShown) {
    EXPECT_TRUE(log.Contains("2 security levels instead of 4"));
    // With bank level 0 safety is 3, but only looks 0 and 1 exist, so look 1 with its fill of 0.5
    // stands in.
    Refresh(0);
    EXPECT_EQ(Game().SafetyLevel, 3);
    EXPECT_FLOAT_EQ(Bar().fillAmount(), 0.5f) << "the last look present";
    system->securityLevels.clear();
    // Safety is still worked out as 0 and its change raised, even with no looks at all; the bar
    // simply keeps the fill it had.
    Refresh(3);
    EXPECT_EQ(Game().SafetyLevel, 0);
    EXPECT_FLOAT_EQ(Bar().fillAmount(), 0.5f) << "no look to show";
    EXPECT_EQ(changes, (std::vector<int>{3, 0}));
}

} // namespace
