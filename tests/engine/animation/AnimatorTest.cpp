/*
 * Checks an animator's parameters, states and layer weights against the controller it is given.
 * The controller supplies the defaults, while what is set afterwards is kept by the animator and
 * lasts until Rebind brings the defaults back. Calls that cannot be carried out must leave the
 * state alone and show up as a limited number of warnings, which the tests count through a log
 * capture.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

using Type = AnimatorControllerParameterType;

// The controller is a plain member that the animator refers to, so tests can hand the same one to
// a second animator. The animator itself belongs to its game object, and the pointer is just a
// shortcut to it.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        controller.SetName("Carrier");
        // After name and type come the float, integer and bool defaults, of which the one matching
        // the type is used: "happyAnimation" starts at 2 and "MoveSpeed" at 0.5.
        controller.parameters = {
            {"IsCarrying", Type::Bool, 0, 0, false},      {"IsMoving", Type::Bool, 0, 0, true},
            {"happyAnimation", Type::Int, 0, 2, false},   {"MoveSpeed", Type::Float, 0.5f, 0, false},
            {"happyTrigger", Type::Trigger, 0, 0, false},
        };
        // Each layer gives its name, states, default state and weight. In "Base" the default is
        // the second state, so starting in "Breathing" there proves that the default is honoured
        // and not simply the first entry taken.
        controller.layers = {
            {"Base", {"Idle", "Breathing", "Walk"}, "Breathing", 1.f},
            {"Carry", {"Breathing", "Hold"}, "", 0.75f},
        };
        GameObject& go = tw.Create("carrier");
        animator = &go.AddComponent<Animator>();
        animator->controller = Ref<AnimatorController>(&controller);
    }

    Testkit::TestWorld tw;
    AnimatorController controller;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersStartFromTheControllerAndKeepWhatIsSet) {
    EXPECT_EQ(animator->runtimeAnimatorController(), &controller);
    EXPECT_TRUE(animator->HasParameter("IsCarrying"));
    // Parameter names are case-sensitive.
    EXPECT_FALSE(animator->HasParameter("iscarrying"));
    EXPECT_EQ(animator->parameterCount(), 5);
    EXPECT_FALSE(animator->GetBool("IsCarrying"));
    EXPECT_TRUE(animator->GetBool("IsMoving"));
    EXPECT_EQ(animator->GetInteger("happyAnimation"), 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 0.5f);

    animator->SetBool("IsCarrying", true);
    animator->SetInteger("happyAnimation", 1);
    animator->SetFloat("MoveSpeed", 0.8f);
    // Frames are stepped between setting and reading to show that the per-frame update does not
    // put values back to their defaults.
    tw.StepFrames(3);
    EXPECT_TRUE(animator->GetBool("IsCarrying"));
    EXPECT_EQ(animator->GetInteger("happyAnimation"), 1);
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 0.8f);

    // A trigger stays set across frames until something consumes or resets it.
    animator->SetTrigger("happyTrigger");
    tw.StepFrames(3);
    EXPECT_TRUE(animator->GetBool("happyTrigger"));
    // Consuming reports whether the trigger was set and clears it in the same call, so the second
    // call returns false.
    EXPECT_TRUE(animator->ConsumeTrigger("happyTrigger"));
    EXPECT_FALSE(animator->ConsumeTrigger("happyTrigger"));
    animator->SetTrigger("happyTrigger");
    animator->ResetTrigger("happyTrigger");
    EXPECT_FALSE(animator->GetBool("happyTrigger"));
}

// Warnings are limited per parameter name, not per call. The three calls with "IsWorking" give
// one, and the two mismatched calls on "IsCarrying" give one more, hence 2 in total.
TEST_F(AnimatorTest, UnknownNamesAndWrongTypesWarnOnceAndChangeNothing) {
    Testkit::LogCapture log;
    animator->SetBool("IsWorking", true);
    animator->SetBool("IsWorking", true);
    EXPECT_FALSE(animator->GetBool("IsWorking"));
    EXPECT_EQ(log.Count(LogSeverity::Warning), 1);
    EXPECT_TRUE(log.Contains("IsWorking"));

    animator->SetFloat("IsCarrying", 1.f); // a bool, not a float
    animator->SetTrigger("IsCarrying");
    EXPECT_FALSE(animator->GetBool("IsCarrying"));
    EXPECT_EQ(log.Count(LogSeverity::Warning), 2);
}

// With no controller the reads return empty or false values, and the whole run of calls leaves a
// single warning, whatever names are used.
TEST_F(AnimatorTest, WithoutAControllerEveryCallIsIgnored) {
    Animator& bare = tw.Create("no controller").AddComponent<Animator>();
    Testkit::LogCapture log;
    EXPECT_EQ(bare.runtimeAnimatorController(), nullptr);
    EXPECT_FALSE(bare.HasParameter("IsCarrying"));
    EXPECT_TRUE(bare.parameters().empty());
    bare.SetBool("IsCarrying", true);
    bare.SetTrigger("happyTrigger");
    bare.Play("Breathing", 0);
    EXPECT_FALSE(bare.GetBool("IsCarrying"));
    EXPECT_EQ(bare.layerCount(), 0);
    EXPECT_EQ(bare.GetCurrentStateName(0), "");
    EXPECT_EQ(log.Count(LogSeverity::Warning), 1);

    bare.SetRuntimeAnimatorController(&controller);
    EXPECT_TRUE(bare.GetBool("IsMoving")) << "a controller given later starts from its defaults";
}

TEST_F(AnimatorTest, StatesAndLayerWeightsPerLayerAndRebindRestoresDefaults) {
    ASSERT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Breathing");
    EXPECT_EQ(animator->GetCurrentStateName(1), "Breathing") << "no default named: the first state";
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.75f);

    animator->Play("Hold", 1);
    // "Walk" exists on layer 0 alone, so layer 1 must keep the "Hold" it was just given.
    animator->Play("Walk"); // any layer: the first that has it
    EXPECT_EQ(animator->GetCurrentStateName(0), "Walk");
    EXPECT_EQ(animator->GetCurrentStateName(1), "Hold");

    Testkit::LogCapture log;
    // The state exists, but not on the requested layer, and there is no fallback to another layer.
    // This and the unknown "Fly" add one warning each.
    animator->Play("Walk", 1); // not on that layer
    animator->Play("Fly");
    EXPECT_EQ(animator->GetCurrentStateName(1), "Hold");
    EXPECT_EQ(log.Count(LogSeverity::Warning), 2);

    // Weights are clamped, so 3 becomes 1. A layer index outside the two layers is refused with a
    // warning, the third one here.
    animator->SetLayerWeight(1, 3.f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.f);
    animator->SetLayerWeight(1, 0.f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.f);
    animator->SetLayerWeight(5, 1.f);
    EXPECT_EQ(log.Count(LogSeverity::Warning), 3);

    // Moves bool, trigger and speed away from their initial values, so that Rebind has something
    // to restore and something it must leave alone.
    animator->SetBool("IsMoving", false);
    animator->SetTrigger("happyTrigger");
    animator->speed = 1.2f;
    animator->Rebind();
    EXPECT_TRUE(animator->GetBool("IsMoving"));
    EXPECT_FALSE(animator->GetBool("happyTrigger"));
    EXPECT_EQ(animator->GetCurrentStateName(0), "Breathing");
    EXPECT_EQ(animator->GetCurrentStateName(1), "Breathing");
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.75f);
    EXPECT_FLOAT_EQ(animator->speed, 1.2f) << "speed is the component's, not the controller's";
}

} // namespace
