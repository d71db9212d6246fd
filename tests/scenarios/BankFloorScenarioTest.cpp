/*
 * Drives the shipped bank scene as a player would, with a simulated finger on the stick and on
 * buttons, and reads the results from the scene's objects. The first test compares positions
 * before and after a push to check direction, speed, camera and walls. The second binds the two
 * player upgrades by hand, raises them five levels, then opens the settings panel and switches the
 * music off. The order inside each test matters, as later checks build on the state left by
 * earlier steps.
 */
#include "engine/camera/Camera.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAsset.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "framework/ui/UIManager.h"
#include "game/core/CameraInstaller.h"
#include "game/core/InputSystem.h"
#include "game/core/MoveComponent.h"
#include "game/core/PlayerComponent.h"
#include "game/progression/UpgradeComponent.h"
#include "game/services/SettingsScreenUI.h"
#include "game/services/SettingsSystem.h"
#include "tests/scenarios/BankSceneFixture.h"
#include "tests/testkit/UiDriver.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The shipped bank scene: the player prefab under the stick, the two cameras, the walls, the
// player's upgrades and the settings panel.
class BankFloorScenarioTest : public Scenarios::BankSceneFixture {
protected:
    Engine::Transform& Body() { return player->transform(); }
};

TEST_F(BankFloorScenarioTest, TheStickWalksThePlayerAwayFromTheCameraAndTheWallsHoldIt) {
    auto& input = Tavrin::Bootstrap::GetSystem<InputSystem>();
    ASSERT_NE(input.GetJoystick(), nullptr);
    EXPECT_NEAR(Engine::Camera::main()->transform().eulerAngles().y, 45, 1e-3f) << "the follow camera's view";
    EXPECT_FALSE(player->GetNavMeshAgent()->enabled());

    Testkit::UiDriver finger(world.world());
    const Engine::Vector3 start = Body().position();
    // Both starting points are taken before the push, so the walks of player and camera can be
    // compared as differences.
    const Engine::Vector3 cameraStart = Engine::Camera::main()->transform().position();
    finger.TiltJoystick(*input.GetJoystick(), {0, 0.3f});
    world.StepFrames(40);
    const Engine::Vector3 walked = Body().position() - start;
    EXPECT_NEAR(walked.y, 0, 1e-4f);
    // With the view turned 45 degrees, forward on the floor has equal x and z parts: a walk of
    // 3.76 units gives about 2.66 on each axis.
    EXPECT_NEAR(walked.x, walked.z, 1e-3f) << "up on the screen is along the camera's forward on the floor";
    // 41 frames of 1/60 s at 5.5 units per second make about 3.76 units. The tolerance of 0.1 is
    // just over one frame's walk of 0.092. A tilt of 0.3 reaching this distance shows that the
    // size of the push does not scale the speed.
    EXPECT_NEAR(walked.magnitude(), 5.5f * 41 / 60, 0.1f) << "a light push walks at full speed";
    const Engine::Vector3 cameraWalked = Engine::Camera::main()->transform().position() - cameraStart;
    EXPECT_NEAR(Engine::Vector3::Distance(cameraWalked, walked), 0, 0.1f) << "the camera follows";
    // Ends the first push before the stick is tilted another way.
    finger.Release();

    // Right and up together lead east on this view, into the wall at x = 10.
    finger.TiltJoystick(*input.GetJoystick(), {0.7f, 0.7f});
    // Four seconds at 5.5 would carry the player 22 units on open floor, so the wall has to stop
    // it well before the time is up.
    world.RunFor(4);
    // The lower bound shows that the player came as far as the wall, the upper one that it was
    // held short of it.
    EXPECT_GT(Body().position().x, 8.5f);
    EXPECT_LT(Body().position().x, 9.8f);
    finger.Release();
    EXPECT_NE(Engine::ContentLoader::Of(world.world()).LoadAsset<Engine::NavMeshAsset>("Navigation/Bank1").Data(), nullptr);
}

TEST_F(BankFloorScenarioTest, ThePlayersUpgradesAndTheSettingsPanelPlayTogether) {
    auto* speed = Engine::FindObjectOfType<PlayerSpeedComponent>()->GetComponent<UpgradeComponent>();
    auto* capacity = Engine::FindObjectOfType<PlayerCapacityComponent>()->GetComponent<UpgradeComponent>();
    ASSERT_TRUE(speed && capacity);
    // As the restore binds them.
    speed->InitializeUpgrades();
    capacity->InitializeUpgrades();
    player->SetSpeedUpgrade(speed);
    player->SetCapacityUpgrade(capacity);
    // The coroutine starts after both upgrades are initialized and set on the player, and gets one
    // frame before the stack is read.
    player->StartCoroutine(player->SyncUpgrades());
    world.StepFrames(1);
    StackComponent& stack = *player->GetStack();
    EXPECT_EQ(stack.GetCapacity(), 6);
    EXPECT_FLOAT_EQ(stack.GetWeight(), 0.4f);
    int lastPrice = 0;
    for (int n = 0; n < 5; ++n) {
        // The price is read before the level is bought. Starting from 0, the check also demands a
        // first price above zero, and a price that stayed level would fail.
        EXPECT_GT(capacity->GetPrice(), lastPrice);
        lastPrice = capacity->GetPrice();
        capacity->ProgressUpgrade(false);
        speed->ProgressUpgrade(false);
    }
    // No frame passes between the loop and these checks, so a level must reach the stack at once.
    // Five levels take the capacity from 6 to 16, two per level on average, and the weight from
    // 0.4 to 0.32.
    EXPECT_EQ(stack.GetCapacity(), 16);
    EXPECT_FLOAT_EQ(stack.GetWeight(), 0.4f * 0.8f);
    EXPECT_EQ(capacity->GetPrice(), 1000) << "five levels up the price curve";

    auto& settings = Tavrin::UIManager::GetUIScreen<SettingsScreenUI>();
    ASSERT_TRUE(settings.settingsButton);
    Testkit::UiDriver(world.world()).Click(*settings.settingsButton, 30);
    EXPECT_TRUE(settings.isPanelOpen);
    auto& game = *Tavrin::GameSystemAccess::Game(Tavrin::Bootstrap::GetSystem<InputSystem>());
    EXPECT_TRUE(game.IsInteracting);
    // Compared with exactly 0, so the fade must have finished by the time the click on the
    // settings button returns.
    for (const auto& image : Tavrin::Bootstrap::GetSystem<InputSystem>().GetJoystick()->GetImages())
        EXPECT_EQ(image->color().a, 0.f) << "the stick fades while the panel is open";

    // The music toggle of the panel: the preference, its look (child 1 off, child 2 on) and the mixer.
    Engine::Button& music = *settings.musicButton;
    Testkit::UiDriver(world.world()).Click(music, 2);
    EXPECT_FALSE(Tavrin::GameSystemAccess::Player(Tavrin::Bootstrap::GetSystem<InputSystem>())->MusicEnabled);
    EXPECT_TRUE(music.transform().GetChild(1)->gameObject().activeSelf());
    EXPECT_FALSE(music.transform().GetChild(2)->gameObject().activeSelf());
    float decibels = 0;
    // Asserted because the level read means nothing if the mixer has no such parameter.
    ASSERT_TRUE(SettingsSystem::i->audioMixerSound->GetFloat("Music", decibels));
    EXPECT_EQ(decibels, SettingsSystem::kOff);
    EXPECT_EQ(Engine::FindObjectOfType<Tavrin::CameraInstaller>()->fovDictionary.size(), 2u);
}

} // namespace
