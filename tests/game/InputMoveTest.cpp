/*
 * Drives the on-screen stick with a simulated finger, steps whole frames, and compares the
 * player's position, heading and animator flag with worked values. The tilt becomes axes on the
 * player, and the move system turns those into a step and a turn. Each test starts from the scene
 * SetUp builds. Walk leaves the finger down when it returns, so a test that needs the player at
 * rest has to call Release or ResetInput. The last test leaves movement aside and covers the reset
 * key and the progress it clears.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/ui/GameplayScreenUI.h"
#include "game/core/CustomJoystick.h"
#include "game/core/InputSystem.h"
#include "game/core/ItemsSystem.h"
#include "game/core/LoadingItemsSystem.h"
#include "game/core/MoveComponent.h"
#include "game/core/MoveSystem.h"
#include "game/core/PlayerComponent.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/game/GameFixture.h"
#include "tests/testkit/UiDriver.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// The gameplay screen with the stick over the whole screen, the input and move systems, a main
// camera and a player standing at the origin facing +z (speed 5, turning 90° a second).
class InputMoveTest : public GameTests::GameFixture {
protected:
    // The controller gets its parameters before Build hands it to the animator, which sits on the
    // child object Model and not on the player itself.
    void SetUp() override {
        GameFixture::SetUp();
        controller.parameters = {{"IsMoving", Engine::AnimatorControllerParameterType::Bool},
                                 {"MoveSpeed", Engine::AnimatorControllerParameterType::Float}};
        Build([this] {
            input = &AddSystem<InputSystem>("InputSystem");
            probe = input;
            AddSystem<MoveSystem>("MoveSystem");
            BuildScreen();
            auto& cam = Engine::GameObject::Create("Main Camera");
            cam.SetTag("MainCamera");
            camera = &cam.AddComponent<Engine::Camera>();
            auto& go = Engine::GameObject::Create("Player");
            go.AddComponent<Engine::CharacterController>();
            move = &go.AddComponent<MoveComponent>();
            move->speed = 5;
            // Half of pi radians is 90°, so the player needs a full second for a quarter turn.
            move->rotationSpeed = std::numbers::pi_v<float> / 2;
            go.AddComponent<StackComponent>();
            go.AddComponent<PlayerComponent>();
            go.AddComponent<InputComponent>();
            auto& model = Engine::GameObject::Create("Model");
            model.transform().SetParent(&go.transform());
            animator = &model.AddComponent<Engine::Animator>();
            animator->controller = Engine::Ref<Engine::AnimatorController>(&controller);
            items = &AddSystem<ItemsSystem>("ItemsSystem");
            loading = &AddSystem<LoadingItemsSystem>("LoadingItemsSystem");
        });
    }
    // The flag is static and outlives the fixture; without this, a test that turned it on would
    // leave the reset key live for the tests after it.
    ~InputMoveTest() override { InputSystem::testerKeys = false; }

    // Needs an object named Canvas in the scene already, because the result of Find is
    // dereferenced at once. Runs inside Build, after the systems are added.
    void BuildScreen() {
        Engine::GameObject& canvas = *Engine::GameObject::Find("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& screenObject = Engine::GameObject::CreateWith<Engine::RectTransform>("GameplayScreen");
        screenObject.transform().SetParent(&canvas.transform());
        screenObject.AddComponent<GameplayScreenUI>().type = Tavrin::EGamestate::Gameplay;
        // Anchors from 0 to 1 with a size of zero stretch a rect over its whole parent; Content
        // and the touch area both use this, so a press anywhere on the screen lands on the stick.
        Engine::RectTransform& content =
            UiTest::MakeRect("Content", &screenObject.transform(), {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
        Engine::Image& area =
            UiTest::MakeImage("Joystick", content, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
        area.SetColor({1, 1, 1, 0.01f});
        base = &UiTest::MakeImage("Base", area.transform(), {.anchored = {0, -300}, .size = {200, 200}});
        UiTest::MakeImage("Handle", base->transform(), {.size = {80, 80}});
        joystick = &area.gameObject().AddComponent<CustomJoystick>();
    }

    Engine::Transform& Body() { return move->transform(); }
    // Tilts the stick, lets the axes reach the player, then walks `frames` frames; the way walked.
    Engine::Vector3 Walk(Engine::Vector2 tilt, int frames) {
        // The driver is only a way to send the touch. The press outlives it, which is why Release
        // can let go through a new driver.
        Testkit::UiDriver finger(world.world());
        finger.TiltJoystick(*joystick, tilt);
        world.StepFrames(1);
        // Measured after the tilt frame, so the distance covers exactly `frames` frames, while the
        // player may already have stepped and turned during the one before.
        Engine::Vector3 from = Body().position();
        world.StepFrames(frames);
        return Body().position() - from;
    }
    // The extra frame lets the zero axes reach the player before the caller goes on.
    void Release() {
        Testkit::UiDriver(world.world()).Release();
        world.StepFrames(1);
    }

    ItemsSystem* items = nullptr;
    LoadingItemsSystem* loading = nullptr;
    // The animator refers to this object, so it belongs to the fixture and not to a local of
    // SetUp.
    Engine::AnimatorController controller;
    InputSystem* input = nullptr;
    CustomJoystick* joystick = nullptr;
    Engine::Image* base = nullptr;
    Engine::Camera* camera = nullptr;
    MoveComponent* move = nullptr;
    Engine::Animator* animator = nullptr;
};

TEST_F(InputMoveTest, TheBaseWaitsAtItsScenePlaceAndTheSystemFindsStickAndPlayer) {
    EXPECT_TRUE(base->gameObject().activeSelf()) << "shown at start";
    EXPECT_EQ(base->rectTransform()->anchoredPosition(), Engine::Vector2(0, -300));
    EXPECT_EQ(joystick->GetImages().size(), 2u) << "base and handle";
    EXPECT_EQ(input->GetJoystick(), joystick);
    EXPECT_EQ(Game().PlayerComponent.Get(), move->GetComponent<PlayerComponent>());
    EXPECT_EQ(Game().PlayerTransform.Get(), &Body());

    Walk({1, 0}, 1);
    // The finger is still down here, so the reset itself has to bring the direction to zero. The
    // base was visible before the first touch, but a reset hides it.
    input->ResetInput();
    world.StepFrames(1);
    EXPECT_EQ(joystick->Direction(), Engine::Vector2::zero);
    EXPECT_FALSE(base->gameObject().activeSelf()) << "at rest the base hides, as after a release";
}

// The step goes along the stick's direction turned by the camera's yaw, at the full speed for any
// deflection: 30 frames at 5 units a second walk 2.5 units.
TEST_F(InputMoveTest, AnyDeflectionWalksAtFullSpeedTurnedByTheCameraYaw) {
    struct Case {
        float yaw;
        Engine::Vector2 tilt;
        Engine::Vector3 direction;
    };
    // Each floor component of a unit vector at 45°, about 0.707, so those cases expect 2.5 * 0.707
    // = 1.77 units on both x and z.
    const float h = std::sqrt(0.5f);
    // At yaw 90 the camera's forward is +x and its right is -z, so a tilt to the right walks
    // toward -z. At yaw -90 the forward is -x, so pulling the stick down walks toward +x. Tilts of
    // 0.15 and 0.2 must cover the same 2.5 units as a full one.
    const Case cases[] = {
        {0, {0, 1}, {0, 0, 1}},
        {0, {0, 0.2f}, {0, 0, 1}},
        {0, {0.6f, 0.8f}, {0.6f, 0, 0.8f}},
        // Up on the screen walks along the camera's forward laid on the floor.
        {45, {0, 1}, {h, 0, h}},
        {45, {0, 0.15f}, {h, 0, h}},
        {90, {1, 0}, {0, 0, -1}},
        {-90, {0, -1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "yaw " << c.yaw << " tilt " << c.tilt.x << "," << c.tilt.y);
        // The camera also looks down by 30° in every case. The pitch must neither shorten the step
        // nor give it a vertical part.
        camera->transform().SetLocalEulerAngles({30, c.yaw, 0});
        Engine::Vector3 walked = Walk(c.tilt, 30);
        EXPECT_NEAR(walked.x, c.direction.x * 2.5f, 1e-3f);
        EXPECT_NEAR(walked.y, 0, 1e-3f);
        EXPECT_NEAR(walked.z, c.direction.z * 2.5f, 1e-3f);
        EXPECT_TRUE(animator->GetBool("IsMoving"));
        // The player is not put back at the origin between cases; Walk returns a difference, so
        // each case simply starts where the last one ended.
        Release();
    }
    Engine::Vector3 still = Body().position();
    world.StepFrames(5);
    EXPECT_EQ(Body().position(), still) << "both axes 0: no step";
    EXPECT_FALSE(animator->GetBool("IsMoving"));
}

// Turning is limited to rotationSpeed radians a second and only ever about the vertical axis; the
// step does not wait for the turn.
TEST_F(InputMoveTest, TurningIsRateLimitedAndYawOnly) {
    Engine::Vector3 walked = Walk({1, 0}, 29);
    // The tilt frame and the 29 after it: 0.5 s of turning at 90° a second.
    EXPECT_NEAR(Body().eulerAngles().y, 45, 0.5f);
    EXPECT_NEAR(walked.z, 0, 1e-3f) << "the step goes toward the stick at once";
    Engine::Quaternion q = Body().rotation();
    // Compared exactly, not within a tolerance: a rotation about the vertical axis alone has no x
    // or z part at all.
    EXPECT_EQ(q.x, 0.f);
    EXPECT_EQ(q.z, 0.f);
    EXPECT_NEAR(q.y * q.y + q.w * q.w, 1, 1e-6f);
    // Another 60 frames would be enough for 90° more, 135° in all, so ending at 90° shows that the
    // turn stops at the stick's direction.
    world.StepFrames(60);
    EXPECT_NEAR(Body().eulerAngles().y, 90, 0.01f) << "it ends facing the stick and stays";

    // A character led by its enabled agent gets no input step but animates as moving.
    auto& npc = Engine::GameObject::Create("Visitor");
    npc.AddComponent<Engine::NavMeshAgent>();
    npc.AddComponent<Engine::CharacterController>();
    auto& walker = npc.AddComponent<MoveComponent>();
    // The axes are set directly, as input would set them; ten frames later the position must still
    // be exactly zero.
    walker.SetMovement(1, 0);
    world.StepFrames(10);
    EXPECT_TRUE(walker.IsNpc());
    EXPECT_EQ(npc.transform().position(), Engine::Vector3::zero);
}

TEST_F(InputMoveTest, WhileInteractingTheStickIsTransparentAndIgnored) {
    // Set before the tilt, so the axes never reach the player and its movement stays zero, not
    // just its position.
    Game().IsInteracting = true;
    Engine::Vector3 walked = Walk({0, 1}, 10);
    EXPECT_EQ(walked, Engine::Vector3::zero);
    EXPECT_EQ(move->GetMovement(), Engine::Vector2::zero);
    for (const auto& image : joystick->GetImages())
        EXPECT_EQ(image->color(), Engine::Color(1, 1, 1, 0));
    Game().IsInteracting = false;
    // The finger was never lifted, so the held tilt takes effect again without a new touch. One
    // frame covers 5/60 = 0.083 units, so passing 0.1 takes a step in both frames.
    world.StepFrames(2);
    EXPECT_GT(Body().position().z, 0.1f);
    for (const auto& image : joystick->GetImages())
        EXPECT_EQ(image->color(), Engine::Color::white);
}

// F1 wipes progress and restarts, but only in a tester's run.
TEST_F(InputMoveTest, TheResetKeyAnswersOnlyInATestersRun) {
    ScriptableItem money;
    money.ItemType = ItemType::Salary;
    money.CanLoad = true;
    loading->CreatePanels({&money});
    std::vector<std::string> loads;
    // Records the requested scene name in place of loading a scene.
    Tavrin::Bootstrap::sceneLoader = [&](const std::string& name) { loads.push_back(name); };
    ASSERT_EQ(ItemsSystem::i, items);
    // Fills every field the reset could touch with a value that differs from its cleared state, so
    // both what is wiped and what is kept can be seen.
    auto progress = [this] {
        Player().TutorialStage = 3;
        Player().ItemData = {500, 7, 8, 9, 10};
        Player().StorageData = {1, 2};
        Player().StorageExtraLevels = {4};
        Player().UpgradeData = {3, 3};
    };
    // The key is down for one frame and up for the next, so a second call counts as a new press.
    auto pressF1 = [this] {
        Engine::Input::InjectKey(Engine::KeyCode::F1, true);
        world.StepFrames(1);
        Engine::Input::InjectKey(Engine::KeyCode::F1, false);
        world.StepFrames(1);
    };

    // Called once for both presses: the first must leave everything alone, so the second starts
    // from the same progress.
    progress();
    saves = 0;
    pressF1();
    EXPECT_EQ(Player().TutorialStage, 3);
    EXPECT_EQ(Player().ItemData[0], 500);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(loads.empty());

    InputSystem::testerKeys = true;
    pressF1();
    EXPECT_EQ(Player().TutorialStage, 0);
    EXPECT_EQ(Player().ItemData, (std::vector<int>{0, 7, 8, 9, 10})) << "only the money goes";
    EXPECT_EQ(Game().ItemPanels.at(ItemType::Salary)->GetLabelText()->text(), "00#") << "set without a count";
    EXPECT_TRUE(Player().StorageData.empty());
    EXPECT_TRUE(Player().UpgradeData.empty());
    // The extra storage levels survive although the storage contents are emptied.
    EXPECT_EQ(Player().StorageExtraLevels, (std::vector<int>{4}));
    EXPECT_GE(saves, 4);
    EXPECT_EQ(loads, (std::vector<std::string>{"Bank"}));
}

} // namespace
