#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Screen.h"
#include "game/core/CameraInstaller.h"
#include "game/core/MoveComponent.h"
#include "game/core/Props.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class CameraPropsTest : public ::testing::Test {
protected:
    Testkit::LogCapture log;
    Testkit::TestWorld tw;
};

TEST_F(CameraPropsTest, LensesKeepTheHorizontalExtentOfTheTargetResolution) {
    struct Case {
        int width, height;
        float expected;
    };
    const Case cases[] = {{1080, 2400, 71.6f}, {1536, 2048, 46.8f}, {1080, 1920, 60}};
    for (const Case& c : cases) {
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
        installer->AddCamera(*camera, true);
        EXPECT_TRUE(log.Contains("Camera was already added"));
    }
    EXPECT_TRUE(log.Contains("Current screen size is 1080x2400. Aspect ratio is 0.45"));
    Engine::Screen::SetResolution(0, 0);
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
    EXPECT_EQ(animator->speed, 2.f);
    GateComponent::OnGateEntered.Raise(gate, a);
    GateComponent::OnGateEntered.Raise(gate, b);
    EXPECT_EQ(gate->GetClients().size(), 2u);
    GateComponent::OnGateExited.Raise(gate, a);
    EXPECT_EQ(gate->GetClients().size(), 1u);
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
    float expected = 30 + 2 * std::sin(3 * Engine::Time::time());
    tw.StepFrames(0);
    EXPECT_NEAR(bob->transform().localEulerAngles().x, expected, 0.2f);
    Engine::Vector3 iso = Helpers::ToIso({0, 0, 1});
    EXPECT_NEAR(iso.x, std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(iso.z, std::sqrt(0.5f), 1e-5);
}

} // namespace
