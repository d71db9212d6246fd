/*
 * Checks the settings service and its screen by what they leave behind: mixer volumes, recorded
 * haptics, opened URLs, save counts and the player's flags. The fixture lends the service a mixer
 * and builds the screen's object tree by hand, so a click runs through the screen to the service,
 * on to the mixer or device, and back to the button's look. Advert events act on the same mixer
 * and override the player's choices until the advert ends. The last test drives the haptics
 * service directly and measures its cooldown over simulated time.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"
#include "game/services/SettingsScreenUI.h"
#include "game/services/SettingsSystem.h"
#include "game/services/VibrationsSystem.h"
#include "platform/device/Device.h"
#include "platform/device/RecordingHaptics.h"
#include "platform/device/RecordingUrlOpener.h"
#include "sdk/ads/ZVSDK.h"
#include "tests/game/GameFixture.h"

#include <gmock/gmock.h>

namespace {

using Platform::HapticType;
using Quarlo::VarozIrivez::ZVSDK;
using ::testing::ElementsAre;

// The settings system and screen, the haptics service, a mixer and recording device stand-ins.
class SettingsTest : public GameTests::GameFixture {
protected:
    // The recorders take their device slots before Build runs, so they are in place before a
    // system is added.
    void SetUp() override {
        GameFixture::SetUp();
        haptics = &Platform::Device::Emplace<Platform::RecordingHaptics>();
        urls = &Platform::Device::Emplace<Platform::RecordingUrlOpener>();
        mixer.exposedParameters = {{"Music", 0.f}, {"Effects", 0.f}};
        Build([&] {
            settings = &AddSystem<SettingsSystem>("SettingsSystem");
            settings->audioMixerSound = Engine::Ref<Engine::AudioMixer>(&mixer);
            vibrations = &AddSystem<VibrationsSystem>("VibrationsSystem");
            probe = settings;
            BuildScreen();
        });
    }
    void TearDown() override {
        Platform::Device::ResetForTests();
        GameFixture::TearDown();
    }

    // The loop bound is inclusive, so looks is the index of the last child: 0 gives one child, 2
    // gives three. Toggles need the three, since Look reads children 1 and 2.
    Engine::Button& AddButton(Engine::Transform& parent, const std::string& name, int looks) {
        auto& go = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
        go.transform().SetParent(&parent);
        for (int n = 0; n <= looks; ++n)
            Engine::GameObject::CreateWith<Engine::RectTransform>(name + " child " + std::to_string(n))
                .transform()
                .SetParent(&go.transform());
        return go.AddComponent<Engine::Button>();
    }
    void BuildScreen() {
        auto& go = Engine::GameObject::CreateWith<Engine::RectTransform>("SettingsScreen");
        screen = &go.AddComponent<SettingsScreenUI>();
        screen->type = Tavrin::EGamestate::Settings;
        auto& content = Engine::GameObject::CreateWith<Engine::RectTransform>("Content");
        content.transform().SetParent(&go.transform());
        auto& panel = Engine::GameObject::CreateWith<Engine::RectTransform>("Panel");
        panel.transform().SetParent(&content.transform());
        screen->mainPanel = Engine::Ref<Engine::RectTransform>(static_cast<Engine::RectTransform*>(&panel.transform()));
        // The settings button hangs beside the panel, not inside it, so hiding the panel leaves
        // the button that opens it active.
        screen->settingsButton = Engine::Ref<Engine::Button>(&AddButton(content.transform(), "Settings", 0));
        screen->exitButton = Engine::Ref<Engine::Button>(&AddButton(panel.transform(), "Exit", 0));
        screen->musicButton = Engine::Ref<Engine::Button>(&AddButton(panel.transform(), "Music", 2));
        screen->soundButton = Engine::Ref<Engine::Button>(&AddButton(panel.transform(), "Sound", 2));
        screen->hapticsButton = Engine::Ref<Engine::Button>(&AddButton(panel.transform(), "Haptics", 2));
        screen->tosButton = Engine::Ref<Engine::Button>(&AddButton(panel.transform(), "Tos", 0));
        screen->privacyButton = Engine::Ref<Engine::Button>(&AddButton(panel.transform(), "Privacy", 0));
    }

    // v starts at 1, which is neither the open level 0 nor the muted -80, so a parameter that
    // GetFloat does not write fails either expectation.
    float Volume(const char* name) {
        float v = 1;
        mixer.GetFloat(name, v);
        return v;
    }
    // "on"/"off" of a toggle by its visible child.
    static std::string Look(const Engine::Ref<Engine::Button>& b) {
        // Child 1 is the off look and child 2 the on look. Equal states give a third string, so a
        // toggle showing both or neither fails the check.
        bool off = b->transform().GetChild(1)->gameObject().activeSelf();
        bool on = b->transform().GetChild(2)->gameObject().activeSelf();
        return on && !off ? "on" : off && !on ? "off" : "both or none";
    }
    float PanelY() { return screen->mainPanel->anchoredPosition().y; }

    Engine::AudioMixer mixer;
    SettingsSystem* settings = nullptr;
    VibrationsSystem* vibrations = nullptr;
    SettingsScreenUI* screen = nullptr;
    Platform::RecordingHaptics* haptics = nullptr;
    Platform::RecordingUrlOpener* urls = nullptr;
};

TEST_F(SettingsTest, StartAppliesAndSavesOnceAndTogglesSaveAndShowTheirLook) {
    EXPECT_EQ(saves, 0) << "the start's save came before the counter";
    EXPECT_EQ(Look(screen->musicButton), "on") << "the screen saw the first change";
    EXPECT_FALSE(screen->mainPanel->gameObject().activeSelf());
    int changes = 0;
    // Added after SetUp, so the change raised at start is not counted and the 4 expected below are
    // the toggle clicks: music, sound and haptics twice.
    SettingsSystem::OnSettingsChanged.Add(settings, [&](bool, bool, bool) { ++changes; });

    screen->musicButton->onClick.Invoke();
    EXPECT_FALSE(Player().MusicEnabled);
    EXPECT_EQ(Volume("Music"), -80.f);
    EXPECT_EQ(Volume("Effects"), 0.f);
    EXPECT_EQ(Look(screen->musicButton), "off");
    screen->soundButton->onClick.Invoke();
    EXPECT_EQ(Volume("Effects"), -80.f);
    EXPECT_EQ(Look(screen->soundButton), "off");
    screen->hapticsButton->onClick.Invoke();
    EXPECT_TRUE(haptics->Played().empty()) << "turning haptics off plays nothing";
    screen->hapticsButton->onClick.Invoke();
    EXPECT_THAT(haptics->Played(), ElementsAre(HapticType::Success));
    EXPECT_EQ(Look(screen->hapticsButton), "on");
    EXPECT_EQ(saves, 4);
    EXPECT_EQ(changes, 4);
    screen->tosButton->onClick.Invoke();
    screen->privacyButton->onClick.Invoke();
    EXPECT_THAT(urls->Opened(), ElementsAre(SettingsSystem::kTermsOfServiceUrl, SettingsSystem::kPrivacyPolicyUrl));
}

TEST_F(SettingsTest, AdvertsMuteAndTheEndRestoresOnlyWhatIsOn) {
    ZVSDK::InterstitialDisplayEvent.Raise();
    EXPECT_EQ(Volume("Music"), -80.f);
    EXPECT_EQ(Volume("Effects"), -80.f);
    // The toggle flips the player's setting while the mute holds. The mixer catches up at the
    // advert's end, so Music stays at -80 and Effects returns to 0.
    settings->ToggleMusic();
    EXPECT_EQ(Volume("Effects"), -80.f) << "a toggle during the advert leaves the mixer muted";
    ZVSDK::InterstitialCloseEvent.Raise();
    EXPECT_EQ(Volume("Music"), -80.f) << "music was turned off meanwhile";
    EXPECT_EQ(Volume("Effects"), 0.f);
    settings->ToggleMusic();
    EXPECT_EQ(Volume("Music"), 0.f);
    // The interstitial's failure is paired here with a video display, so an end need not match the
    // kind of advert that muted.
    for (auto* end : {&ZVSDK::VideoFailEvent, &ZVSDK::VideoCancelEvent, &ZVSDK::VideoSuccessEvent,
                      &ZVSDK::InterstitialFailEvent}) {
        ZVSDK::VideoDisplayEvent.Raise();
        EXPECT_EQ(Volume("Music"), -80.f);
        end->Raise();
        EXPECT_EQ(Volume("Music"), 0.f);
    }
    EXPECT_TRUE(log.Contains("Muted all audio!"));
    EXPECT_TRUE(log.Contains("Unmuted all audio!"));
}

TEST_F(SettingsTest, PanelOpensAndClosesExceptDuringAnNpcInteraction) {
    // panelPosition holds the resting height on screen; closed, the panel waits 2048 above it.
    float home = screen->panelPosition.y;
    world.RunFor(1);
    EXPECT_NEAR(PanelY(), home + 2048, 1e-3);
    screen->settingsButton->onClick.Invoke();
    EXPECT_TRUE(screen->isPanelOpen);
    EXPECT_TRUE(Game().IsInteracting);
    EXPECT_TRUE(screen->mainPanel->gameObject().activeSelf());
    world.RunFor(1);
    EXPECT_NEAR(PanelY(), home, 1e-3);

    // The same exit click is refused with this flag up and works once it is down, so the flag
    // alone causes the refusal.
    Game().IsInteractingNpc = true;
    screen->exitButton->onClick.Invoke();
    EXPECT_TRUE(screen->isPanelOpen) << "refused";
    Game().IsInteractingNpc = false;
    screen->exitButton->onClick.Invoke();
    EXPECT_FALSE(Game().IsInteracting);
    world.RunFor(0.5);
    EXPECT_FALSE(screen->mainPanel->gameObject().activeSelf());

    // Opening, then a click while it moves: it goes back up; closing while a visitor holds the
    // player leaves the input blocked.
    screen->settingsButton->onClick.Invoke();
    world.RunFor(0.1);
    // The settings button also closes a panel that is still opening. The height must end at home +
    // 2048, which fails if the unfinished opening move keeps pulling the panel down.
    screen->settingsButton->onClick.Invoke();
    world.RunFor(0.5);
    EXPECT_NEAR(PanelY(), home + 2048, 1e-3);
    EXPECT_FALSE(screen->mainPanel->gameObject().activeSelf());
    Game().IsInteractingNpc = true;
    Game().IsInteracting = true;
    settings->ResumeInput();
    EXPECT_TRUE(Game().IsInteracting);
    EXPECT_FALSE(settings->CanOpenSettings());
}

TEST_F(SettingsTest, CooldownHapticsShareOneCooldown) {
    haptics->Clear();
    vibrations->VibrateCooldown(HapticType::LightImpact, 0.125f);
    EXPECT_TRUE(haptics->Played().empty()) << "the first second is quiet";
    world.RunFor(1.0);
    int played = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // Two kinds alternate under one 0.125 s cooldown. One second holds 8 such periods, hence
        // the bounds 7 and 9; a cooldown kept per kind would play about twice as many.
        vibrations->VibrateCooldown(frame % 2 ? HapticType::Selection : HapticType::LightImpact, 0.125f);
        // Vibrate does not wait for the cooldown, so this one is played in between; it is left out
        // of the count below.
        if (frame == 3) vibrations->Vibrate(HapticType::HeavyImpact);
        world.StepFrames(1);
    }
    for (HapticType t : haptics->Played())
        played += t != HapticType::HeavyImpact;
    EXPECT_GE(played, 7);
    EXPECT_LE(played, 9);
    EXPECT_EQ(std::count(haptics->Played().begin(), haptics->Played().end(), HapticType::HeavyImpact), 1);
    Player().HapticsEnabled = false;
    haptics->Clear();
    // 0.2 s outlasts the 0.125 s cooldown left from the loop, so the silence that follows comes
    // from the disabled flag.
    world.RunFor(0.2);
    vibrations->VibrateCooldown(HapticType::Success, 5);
    EXPECT_TRUE(haptics->Played().empty());
    Player().HapticsEnabled = true;
    vibrations->VibrateCooldown(HapticType::Success, 0.1f);
    EXPECT_TRUE(haptics->Played().empty()) << "the silent call still started the cooldown";
}

} // namespace
