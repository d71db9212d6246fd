/*
 * Checks props and systems that depend on the camera or the player: scaled camera lenses, gates,
 * head bob, billboards, pushing and random character looks. The tests build small scenes in the
 * test world, set public fields before the components start, step frames and compare with values
 * worked out by hand. CameraSystemTest builds one camera rig in its constructor for its tests,
 * which call the camera system's OnInit and OnUpdate themselves. Events are raised or handlers
 * called directly, so the order of building, stepping and checking is part of each test.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/FramingBody.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/rendering/Renderer.h"
#include "engine/text/Format.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/core/Billboard.h"
#include "game/core/CameraInstaller.h"
#include "game/core/CameraSystem.h"
#include "game/core/MoveComponent.h"
#include "game/core/PlayerComponent.h"
#include "game/core/Props.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class CameraPropsTest : public ::testing::Test {
protected:
    // Declared before the world, so it is built first and destroyed last, and still takes what the
    // world logs while it closes.
    Testkit::LogCapture log;
    Testkit::TestWorld tw;
};

TEST_F(CameraPropsTest, LensesKeepTheHorizontalExtentOfTheTargetResolution) {
    // With the width kept, tan(fov / 2) grows as the screen gets narrower. For 1080x2400 the
    // aspect is 0.45 against 0.5625 for 1080x1920, so tan(30°) × 0.5625 / 0.45 = 0.722, which is
    // half of 71.6 degrees. The wider 1536x2048 gives 0.577 × 0.75 = 0.433, or 46.8 degrees.
    struct Case {
        int width, height;
        float expected;
    };
    const Case cases[] = {{1080, 2400, 71.6f}, {1536, 2048, 46.8f}, {1080, 1920, 60}};
    for (const Case& c : cases) {
        // Set before the scene loads, because the installer works out the lenses from the screen
        // size when it starts.
        Engine::Screen::SetResolution(c.width, c.height);
        Engine::VirtualCamera* camera = nullptr;
        Tavrin::CameraInstaller* installer = nullptr;
        tw.LoadScene([&](Engine::Scene&) {
            Engine::GameObject::Create("Main").AddComponent<Engine::Camera>();
            camera = &Engine::GameObject::Create("Follow").AddComponent<Engine::VirtualCamera>();
            camera->lens.fieldOfView = 60;
            installer = &Engine::GameObject::Create("Installer").AddComponent<Tavrin::CameraInstaller>();
            installer->scaleFOV = true;
            installer->allCameras = true;
        });
        tw.StepFrames(1);
        EXPECT_NEAR(camera->lens.fieldOfView, c.expected, 0.05f) << c.width << "x" << c.height;
        // allCameras has already taken this camera in, so a second add must be reported.
        installer->AddCamera(*camera, true);
        EXPECT_TRUE(log.Contains("Camera was already added"));
    }
    // The log is not cleared between cases, so the line from the first case can still be found
    // here; 1080 / 2400 = 0.45.
    EXPECT_TRUE(log.Contains("Current screen size is 1080x2400. Aspect ratio is 0.45"));
    Engine::Screen::SetResolution(0, 0);
    // This installer belongs to no game object and keeps its default settings, so Resize is
    // expected to report that it is switched off.
    Tavrin::CameraInstaller off;
    off.Resize();
    EXPECT_TRUE(log.Contains("Resize is disabled in Installer's settings"));
}

TEST_F(CameraPropsTest, GateStaysOpenUntilTheLastOneLeaves) {
    Engine::AnimatorController controller;
    GateComponent* gate = nullptr;
    Engine::Animator* animator = nullptr;
    Engine::Transform *a = nullptr, *b = nullptr;
    tw.LoadScene([&](Engine::Scene&) {
        auto& go = Engine::GameObject::Create("Gate");
        animator = &go.AddComponent<Engine::Animator>();
        // The names must match the triggers that the gate code sets, since the checks below ask
        // the animator for them by name.
        controller.parameters = {{"triggerOpen", Engine::AnimatorControllerParameterType::Trigger},
                                 {"triggerClose", Engine::AnimatorControllerParameterType::Trigger}};
        animator->controller = Engine::Ref<Engine::AnimatorController>(&controller);
        gate = &go.AddComponent<GateComponent>();
        gate->gatesSpeed = 2;
        Engine::GameObject::Create("Gates").AddComponent<GateSystem>();
        a = &Engine::GameObject::Create("A").transform();
        b = &Engine::GameObject::Create("B").transform();
    });
    tw.StepFrames(1);
    // The first frame copies the gate's own speed to its animator.
    EXPECT_EQ(animator->speed, 2.f);
    GateComponent::OnGateEntered.Raise(gate, a);
    GateComponent::OnGateEntered.Raise(gate, b);
    EXPECT_EQ(gate->GetClients().size(), 2u);
    GateComponent::OnGateExited.Raise(gate, a);
    EXPECT_EQ(gate->GetClients().size(), 1u);
    // A has left but B is still inside, so the close trigger must not be set yet. This has to be
    // asked before B's exit is raised, or it would prove nothing.
    EXPECT_FALSE(animator->ConsumeTrigger("triggerClose"));
    EXPECT_TRUE(animator->ConsumeTrigger("triggerOpen"));
    GateComponent::OnGateExited.Raise(gate, b);
    EXPECT_TRUE(gate->GetClients().empty());
    EXPECT_TRUE(animator->ConsumeTrigger("triggerClose"));
}

TEST_F(CameraPropsTest, HeadbobAndIsoTurn) {
    HeadbobComponent* bob = nullptr;
    tw.LoadScene([&](Engine::Scene&) {
        auto& go = Engine::GameObject::Create("Camera");
        go.transform().SetLocalEulerAngles({30, 45, 0});
        bob = &go.AddComponent<HeadbobComponent>();
        bob->amplitude = 2;
        bob->speed = 3;
    });
    tw.RunFor(0.5);
    // The angle is the scene's pitch plus amplitude × sin(speed × time). It changes by at most 2 ×
    // 3 = 6 degrees a second, or 0.1 in a frame of 1/60 s, so the tolerance of 0.2 covers a lag of
    // about two frames.
    float expected = 30 + 2 * std::sin(3 * Engine::Time::time());
    tw.StepFrames(0);
    EXPECT_NEAR(bob->transform().localEulerAngles().x, expected, 0.2f);
    // A turn of 45 degrees about the vertical axis splits a unit step along z evenly: x = z =
    // √0.5, about 0.707, and the length stays 1.
    Engine::Vector3 iso = Helpers::ToIso({0, 0, 1});
    EXPECT_NEAR(iso.x, std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(iso.z, std::sqrt(0.5f), 1e-5);
}

// A player with a stack, the main camera with its brain, the follow camera (with a framing body
// whose offset is lifted 2 in the scene) and the target camera, and the camera system over them.
class CameraSystemTest : public ::testing::Test {
protected:
    CameraSystemTest() {
        tw.LoadScene([this](Engine::Scene&) {
            auto& main = Engine::GameObject::Create("Main Camera");
            main.SetTag("MainCamera");
            mainCamera = &main.AddComponent<Engine::Camera>();
            brain = &main.AddComponent<Engine::CameraBrain>();
            // With no blend time the brain changes cameras at once, so one frame is enough to see
            // a switch.
            brain->defaultBlend = 0;
            auto& player = Engine::GameObject::Create("Player");
            player.AddComponent<MoveComponent>();
            stack = &player.AddComponent<StackComponent>();
            player.AddComponent<PlayerComponent>();
            follow = &Engine::GameObject::Create("Follow").AddComponent<Engine::VirtualCamera>();
            follow->lens.orthographicSize = 10;
            follow->transform().SetEulerAngles({40, 45, 0});
            auto& body = Engine::GameObject::Create("Body");
            body.transform().SetParent(&follow->transform());
            framing = &body.AddComponent<Engine::FramingBody>();
            // Must be set before OnInit: the system takes this height as the default offset and
            // adds the load's share to it.
            framing->trackedObjectOffset = {0, 2, 0};
            target = &Engine::GameObject::Create("Target").AddComponent<Engine::VirtualCamera>();
            // Starts at 0, the value a reset returns to, so the follow camera holds the view until
            // ChangeTarget raises this one to 100.
            target->priority = 0;
            auto& holder = Engine::GameObject::Create("CameraSystem");
            cameras = &holder.AddComponent<CameraSystem>();
            cameras->followingCamera = Engine::Ref<Engine::VirtualCamera>(follow);
            cameras->targetingCamera = Engine::Ref<Engine::VirtualCamera>(target);
            debug = &Engine::GameObject::Create("Debug").AddComponent<Engine::Text>();
            cameras->debugText = Engine::Ref<Engine::Text>(debug);
        });
        tw.StepFrames(1);
        // Runs after the first frame, when the scene's components have started and the references
        // above are in place.
        cameras->OnInit();
    }

    Testkit::TestWorld tw;
    Engine::Camera* mainCamera = nullptr;
    Engine::CameraBrain* brain = nullptr;
    StackComponent* stack = nullptr;
    Engine::VirtualCamera* follow = nullptr;
    Engine::VirtualCamera* target = nullptr;
    Engine::FramingBody* framing = nullptr;
    CameraSystem* cameras = nullptr;
    Engine::Text* debug = nullptr;
};

TEST_F(CameraSystemTest, TheFollowCameraTracksThePlayerAndRisesWithTheLoad) {
    EXPECT_EQ(follow->follow.Get(), &stack->transform());
    EXPECT_EQ(cameras->GetDefaultOffset(), 2.f);
    // The offset is 2 + 5 × items, so 10 items give 52 and 3 give 17. Going down from 10 to 3
    // shows that it is worked out from the default each time and not added to the last value.
    for (auto [items, offset] : {std::pair{0, 2.f}, {10, 52.f}, {3, 17.f}}) {
        stack->SetItemCount(items);
        cameras->OnUpdate();
        EXPECT_EQ(framing->trackedObjectOffset.y, offset) << items;
    }
    // The debug text shows the lens size, which is still the 10 set in the scene.
    EXPECT_EQ(debug->text(), "10");
    cameras->ZoomIn(6);
    tw.RunFor(0.5);
    // The zoom moves the lens while the world runs, but the text is refreshed in OnUpdate, so this
    // call must come before the two are compared.
    cameras->OnUpdate();
    EXPECT_GT(follow->lens.orthographicSize, 6.f);
    EXPECT_LT(follow->lens.orthographicSize, 10.f);
    EXPECT_EQ(debug->text(), Engine::Invariant::ToString(follow->lens.orthographicSize));
    // By now 1.1 s have passed since ZoomIn, and the zoom must have ended on exactly 6, with no
    // remainder left by the easing.
    tw.RunFor(0.6);
    EXPECT_EQ(follow->lens.orthographicSize, 6.f);
}

// A reset started before a later target still ends it: 3 s after the reset, 2 s after the target.
TEST_F(CameraSystemTest, AResetTimerIsNeverCancelledByALaterTarget) {
    auto& visitor = Engine::GameObject::Create("Visitor").transform();
    cameras->ResetTarget(3);
    tw.RunFor(1);
    cameras->ChangeTarget(&visitor, 6, 30);
    EXPECT_EQ(target->priority, 100);
    EXPECT_EQ(target->follow.Get(), &visitor);
    EXPECT_EQ(target->lens.orthographicSize, 6.f);
    // The priority changes at once, but the brain picks its active camera during a frame, so one
    // must pass before it is asked.
    tw.StepFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), target);
    // Counting from the reset, this ends at about 2.92 s (1 s, one frame and 1.9 s), just short of
    // the 3 s. The next 0.15 s carry it to about 3.07 s, past the end.
    tw.RunFor(1.9);
    EXPECT_EQ(target->priority, 100);
    tw.RunFor(0.15);
    EXPECT_EQ(target->priority, 0);
    tw.StepFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), follow) << "the view goes back to the player";

    // The game clock holds the timer while the time scale is 0.
    cameras->ChangeTarget(&visitor, 6, 0);
    cameras->ResetTarget(0.5f);
    Engine::Time::SetTimeScale(0);
    // A full second passes, twice the timer's 0.5 s, so a timer on unscaled time would have fired
    // here.
    tw.RunFor(1);
    EXPECT_EQ(target->priority, 100);
    Engine::Time::SetTimeScale(1);
    tw.RunFor(0.6);
    EXPECT_EQ(target->priority, 0);
}

TEST_F(CameraSystemTest, ABillboardFacesTheCameraOnceItHasOne) {
    Billboard* early = nullptr;
    auto& lone = Engine::GameObject::Create("Lone");
    early = &lone.AddComponent<Billboard>();
    // The billboard's component already exists here, yet it must end up without a camera. This
    // relies on the creation event being raised when the first frame starts the component and not
    // inside AddComponent.
    Billboard::OnBillboardCreated.Remove(cameras, &CameraSystem::AssignMainCamera);
    tw.StepFrames(1);
    EXPECT_FALSE(early->_Camera) << "created with no camera system listening";
    EXPECT_EQ(lone.transform().rotation(), Engine::Quaternion::identity) << "left as the scene set it";

    // Listening again before the second billboard is made; the first one is not announced a second
    // time.
    Billboard::OnBillboardCreated.Add(cameras, &CameraSystem::AssignMainCamera);
    auto& label = Engine::GameObject::Create("Label").AddComponent<Billboard>();
    tw.StepFrames(2);
    ASSERT_EQ(label._Camera.Get(), mainCamera);
    Engine::Vector3 forward = label.transform().forward();
    Engine::Vector3 wanted = mainCamera->transform().forward();
    // Facing means sharing the camera's forward direction, not pointing at its position, so labels
    // stay parallel to the screen wherever they stand.
    EXPECT_NEAR(Engine::Vector3::Distance(forward, wanted), 0, 1e-4f);

    // Turned back to identity first, so that any turn made while the camera is inactive would
    // show.
    label.transform().SetEulerAngles({0, 0, 0});
    mainCamera->gameObject().SetActive(false);
    tw.StepFrames(1);
    EXPECT_EQ(label.transform().rotation(), Engine::Quaternion::identity) << "an inactive camera is not followed";
}

// The push steps the pusher along the floor away from the pushed one; on one spot there is no
// direction and no step.
TEST_F(CameraPropsTest, PushesMoveThePusherAwayAlongTheFloor) {
    Engine::Transform *pusher = nullptr, *pushed = nullptr, *statue = nullptr, *ghost = nullptr;
    tw.LoadScene([&](Engine::Scene&) {
        auto& a = Engine::GameObject::Create("Pusher");
        a.transform().SetPosition({1, 0, 0});
        a.AddComponent<Engine::CharacterController>();
        a.AddComponent<MoveComponent>();
        auto& trigger = Engine::GameObject::Create("Push");
        // Without keeping the world position, the trigger takes its place relative to the pusher
        // and so sits around it.
        trigger.transform().SetParent(&a.transform(), false);
        trigger.AddComponent<Engine::BoxCollider>().isTrigger = true;
        trigger.AddComponent<PushComponent>();
        pusher = &a.transform();
        auto& b = Engine::GameObject::Create("Pushed");
        // The offset from the pusher is 0.3 and 0.4, a distance of 0.5, which keeps this body
        // within reach of the trigger box.
        b.transform().SetPosition({1.3f, 0, 0.4f});
        b.AddComponent<Engine::CharacterController>();
        pushed = &b.transform();
        statue = &Engine::GameObject::Create("Statue").transform();
        ghost = &Engine::GameObject::Create("Ghost").transform();
        Engine::GameObject::Create("Pushing").AddComponent<PushingSystem>().pushSpeed = 2;
    });
    std::vector<std::pair<Engine::Transform*, Engine::Transform*>> pushes;
    // Records each reported pair. The check below looks for the right pair anywhere in the list,
    // as contact may be reported in several frames.
    PushComponent::OnPushAction.Add(pusher, [&](Engine::Transform* a, Engine::Transform* b) { pushes.emplace_back(a, b); });
    tw.StepFrames(3);
    EXPECT_NE(std::find(pushes.begin(), pushes.end(), std::pair{pusher, pushed}), pushes.end())
        << "the trigger's parent pushes whoever stands in it";

    struct Case {
        Engine::Vector3 pusherAt, pushedAt, step;
    };
    // One frame's length. With pushSpeed 2 a step is 2 / 60 = 0.033. In the last case the pushed
    // one is 5 away, the direction away from it is (−0.6, 0, −0.8), and the step is (−0.02, 0,
    // −0.027).
    const float dt = 1.f / 60.f;
    const Case cases[] = {
        {{1, 0, 0}, {1, 0, 0}, {0, 0, 0}},
        {{1, 0, 0}, {1, 5, 0}, {0, 0, 0}},
        {{2, 0, 0}, {1, 0, 0}, {2 * dt, 0, 0}},
        {{0, 0, 0}, {3, 0, 4}, {-0.6f * 2 * dt, 0, -0.8f * 2 * dt}},
    };
    auto& system = *Engine::FindObjectOfType<PushingSystem>();
    // With the listeners gone and no more frames stepped, only the direct calls below move the
    // pusher.
    PushComponent::OnPushAction.Clear();
    pushed->SetPosition({20, 0, 20});
    for (const Case& c : cases) {
        pusher->SetPosition(c.pusherAt);
        ghost->SetPosition(c.pushedAt);
        system.ProcessPushing(pusher, ghost);
        Engine::Vector3 step = pusher->position() - c.pusherAt;
        // Normalising a zero direction would divide by zero. This check names that failure, which
        // the distance check alone would not explain.
        EXPECT_FALSE(std::isnan(step.x) || std::isnan(step.y) || std::isnan(step.z));
        EXPECT_NEAR(Engine::Vector3::Distance(step, c.step), 0, 1e-4f) << c.pushedAt.x << "," << c.pushedAt.y;
    }
    statue->SetPosition({5, 0, 0});
    // The two stand about 5 apart, so there is a direction to push in, and only the missing
    // component can keep the statue still.
    system.ProcessPushing(statue, pusher);
    EXPECT_EQ(statue->position(), Engine::Vector3(5, 0, 0)) << "no movement component: skipped";
}

TEST_F(CameraPropsTest, TheRandomLookShowsExactlyOneModel) {
    for (int seed = 1; seed <= 6; ++seed) {
        // Seeded before the load, because the look is picked while the scene loads; each seed then
        // gives the same pick on each run.
        Engine::Random::InitState(seed);
        CharacterComponent* look = nullptr;
        tw.LoadScene([&](Engine::Scene&) {
            auto& go = Engine::GameObject::Create("Customer");
            look = &go.AddComponent<CharacterComponent>();
            look->materials = {Engine::Material("Red"), Engine::Material("Blue")};
            for (const char* name : {"A", "B", "C"}) {
                auto& model = Engine::GameObject::Create(name);
                model.transform().SetParent(&go.transform());
                // All models start hidden, so a visible one can only have been switched on by the
                // component.
                model.SetActive(false);
                auto& mesh = Engine::GameObject::Create("Mesh");
                mesh.transform().SetParent(&model.transform());
                mesh.AddComponent<Engine::SkinnedMeshRenderer>();
                look->characters.emplace_back(&model);
            }
        });
        int shown = 0;
        for (const auto& model : look->characters) {
            // Passing true includes inactive objects; without it the hidden models' renderers
            // would not be found.
            const std::string& material = model->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true)->material().name;
            if (model->activeSelf()) {
                ++shown;
                EXPECT_TRUE(material == "Red" || material == "Blue") << material;
            } else {
                EXPECT_EQ(material, "") << "only the shown model gets a material";
            }
        }
        EXPECT_EQ(shown, 1) << "seed " << seed;
    }
    // With an empty list there is nothing to pick from, and the component must report that and not
    // index into the list.
    tw.LoadScene([&](Engine::Scene&) { Engine::GameObject::Create("Bare").AddComponent<CharacterComponent>(); });
    EXPECT_TRUE(log.Contains("has no characters"));
}

} // namespace
