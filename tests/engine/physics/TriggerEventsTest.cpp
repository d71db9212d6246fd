/*
 * Plays small two-object scenes through four fixed physics steps and compares the trigger messages
 * that arrive with an expected list. Each case brings a setup that builds the scene, a script
 * called before each step, and the expected lines; one parameterized test body runs them all.
 * Recorder components append to a journal shared by the whole file, stamped with a step number
 * that the body's loop advances. The comparison therefore covers the receiver, the step and the
 * order of messages, as well as their presence.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Shared by all cases in the process, so the test body must clear it before it builds a scene.
std::vector<std::string> journal;
int currentStep = 0;

// Journals trigger events as "<step> <object> <event> <other collider's object>".
class Recorder : public Component {
public:
    bool throwOnEnter = false;
    std::function<void()> onEnter;
    // Names the receiver first, then the object that holds the other collider. In step 1, A's
    // recorder meeting a collider on B writes "1 A enter B".
    void Record(const char* what, Collider& other) {
        journal.push_back(std::to_string(currentStep) + " " + gameObject().name() + " " + what + " " +
                          other.gameObject().name());
    }
    void OnTriggerEnter(Collider& other) override {
        // Written before the hook and the throw below, so even a throwing handler leaves its line
        // in the journal.
        Record("enter", other);
        if (onEnter) onEnter();
        if (throwOnEnter) throw std::runtime_error("handler failed");
    }
    void OnTriggerStay(Collider& other) override { Record("stay", other); }
    void OnTriggerExit(Collider& other) override { Record("exit", other); }
};

// Handlers inherited from a base class.
class InheritedRecorder : public Recorder {};

// A class that handles stays only: the other messages it leaves empty are not sent to it.
class StaysOnly : public Component {
public:
    void OnTriggerStay(Collider& other) override {
        journal.push_back(std::to_string(currentStep) + " " + gameObject().name() + " stays-only " +
                          other.gameObject().name());
    }
};
// The mask holds the handlers a class leaves empty. Recorder's three trigger overrides must count
// for the derived class too, which leaves just the collision bits.
static_assert(EmptyContactHooksOf<InheritedRecorder>() == (kCollisionEnterHook | kCollisionStayHook | kCollisionExitHook));
static_assert(EmptyContactHooksOf<StaysOnly>() ==
              (kTriggerEnterHook | kTriggerExitHook | kCollisionEnterHook | kCollisionStayHook | kCollisionExitHook));

// Raw pointers filled by a case's setup and used by its script. A script that destroys b must not
// touch it in later steps.
struct Scene2 {
    GameObject* a = nullptr;
    GameObject* b = nullptr; // the one the script moves
    Collider* bCollider = nullptr;
};

GameObject& Make(const char* name, const Vector3& at) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(at);
    go.AddComponent<Recorder>();
    return go;
}

Collider& Trigger(GameObject& go) {
    auto& c = go.AddComponent<SphereCollider>();
    c.isTrigger = true;
    return c;
}

// The cases count on colliders at the origin and at kIn overlapping, and on those at kOut being
// apart.
const Vector3 kOut(5, 0, 0);
const Vector3 kIn(0.5f, 0, 0);

// B starts outside A; unless the case says otherwise it moves in before step 1 and out before step 3.
struct TriggerCase {
    // Becomes part of the test's name, so it must be unique and use just letters, digits and
    // underscores, as GoogleTest demands.
    std::string name;
    std::function<void(Scene2&)> setup;
    std::function<void(Scene2&, int step)> script;
    std::vector<std::string> expected;
};

// B is inside during steps 1 and 2 and outside during steps 3 and 4.
void InThenOut(Scene2& s, int step) {
    if (step == 1) s.b->transform().SetPosition(kIn);
    if (step == 3) s.b->transform().SetPosition(kOut);
}

// The step of entry gives an enter without a stay, step 2 a stay, step 3 an exit, and step 4
// nothing. Within a step A is told before B.
const std::vector<std::string> kFullCycle = {"1 A enter B", "1 B enter A", "2 A stay B",
                                             "2 B stay A",  "3 A exit B",  "3 B exit A"};

std::vector<TriggerCase> Cases() {
    return {
        {"TriggerAndTrigger",
         [](Scene2& s) {
             s.a = &Make("A", Vector3::zero);
             Trigger(*s.a);
             s.b = &Make("B", kOut);
             s.bCollider = &Trigger(*s.b);
         },
         InThenOut, kFullCycle},
        {"TriggerAndSolidOfKinematicBody",
         [](Scene2& s) {
             s.a = &Make("A", Vector3::zero);
             Trigger(*s.a);
             // The body's own object hears about its child's collider too.
             s.b = &Make("B", kOut);
             s.b->AddComponent<Rigidbody>().isKinematic = true;
             // Part has no Recorder and writes nothing itself. A's lines name Part because the
             // collider sits there, while B's lines come from the object with the body.
             GameObject& part = GameObject::Create("Part");
             part.transform().SetParent(&s.b->transform(), false);
             s.bCollider = &part.AddComponent<BoxCollider>();
         },
         InThenOut,
         {"1 A enter Part", "1 B enter A", "2 A stay Part", "2 B stay A", "3 A exit Part", "3 B exit A"}},
        {"TriggerAndController",
         [](Scene2& s) {
             s.a = &Make("A", Vector3::zero);
             Trigger(*s.a);
             s.b = &Make("B", kOut);
             s.bCollider = &s.b->AddComponent<CharacterController>();
         },
         InThenOut, kFullCycle},
        {"TriggerAndStaticSolidAreQuiet",
         [](Scene2& s) {
             s.a = &Make("A", Vector3::zero);
             Trigger(*s.a);
             s.b = &Make("B", kOut);
             // No Rigidbody here, unlike the kinematic case, so B passes through A without a
             // message to either side.
             s.bCollider = &s.b->AddComponent<BoxCollider>();
         },
         InThenOut,
         {}},
        {"IgnoredLayerPair",
         [](Scene2& s) {
             // A static setting that belongs to no object of the scene. No other case puts objects
             // on layers 8 and 9.
             Physics::IgnoreLayerCollision(8, 9);
             s.a = &Make("A", Vector3::zero);
             s.a->SetLayer(8);
             Trigger(*s.a);
             s.b = &Make("B", kOut);
             s.b->SetLayer(9);
             s.bCollider = &Trigger(*s.b);
         },
         InThenOut,
         {}},
        {"PartsOfOneObjectAreQuiet",
         [](Scene2& s) {
             s.a = &Make("A", Vector3::zero);
             Trigger(*s.a);
             s.b = &Make("B", kOut);
             s.b->transform().SetParent(&s.a->transform());
             s.bCollider = &Trigger(*s.b);
         },
         InThenOut,
         {}},
        {"DisabledInsideLeavesSilently",
         [](Scene2& s) {
             s.a = &Make("A", Vector3::zero);
             Trigger(*s.a);
             s.b = &Make("B", kOut);
             s.bCollider = &Trigger(*s.b);
         },
         [](Scene2& s, int step) {
             InThenOut(s, step);
             // Switched off after the enter of step 1: no stay follows, and no exit either, even
             // when B moves away before step 3.
             if (step == 2) s.bCollider->SetEnabled(false);
         },
         {"1 A enter B", "1 B enter A"}},
        {"DestroyedInsideLeavesSilently",
         [](Scene2& s) {
             s.a = &Make("A", Vector3::zero);
             Trigger(*s.a);
             // B starts inside and stays there, as InThenOut would still use the pointer in step
             // 3, after the destruction.
             s.b = &Make("B", kIn);
             s.bCollider = &Trigger(*s.b);
         },
         [](Scene2& s, int step) {
             // Deferred: the object still takes part in the step of the frame it is destroyed in.
             if (step == 2) Destroy(*s.b);
         },
         {"1 A enter B", "1 B enter A", "2 A stay B", "2 B stay A"}},
        {"ReactivatedInsideEntersAgain",
         [](Scene2& s) {
             s.a = &Make("A", Vector3::zero);
             Trigger(*s.a);
             s.b = &Make("B", kIn);
             s.bCollider = &Trigger(*s.b);
         },
         [](Scene2& s, int step) {
             // Step 2 is silent. On return the pair counts as new, so step 3 brings an enter where
             // a stay would otherwise come.
             if (step == 2) s.b->SetActive(false);
             if (step == 3) s.b->SetActive(true);
         },
         {"1 A enter B", "1 B enter A", "3 A enter B", "3 B enter A", "4 A stay B", "4 B stay A"}},
        {"HandlersInheritedOrOfOneMessageAreCalled",
         [](Scene2& s) {
             // Built without Make, whose plain Recorder would journal each of A's messages a
             // second time.
             s.a = &GameObject::Create("A");
             s.a->AddComponent<InheritedRecorder>();
             s.a->AddComponent<StaysOnly>();
             Trigger(*s.a);
             s.b = &Make("B", kOut);
             s.bCollider = &Trigger(*s.b);
         },
         InThenOut,
         {"1 A enter B", "1 B enter A", "2 A stay B", "2 A stays-only B", "2 B stay A", "3 A exit B",
          "3 B exit A"}},
        {"ThrowingHandlerDoesNotStopOthers",
         [](Scene2& s) {
             s.a = &Make("A", Vector3::zero);
             // A throws in step 1, yet B must still get its enter, and the later steps must run as
             // usual.
             s.a->GetComponent<Recorder>()->throwOnEnter = true;
             Trigger(*s.a);
             s.b = &Make("B", kOut);
             s.bCollider = &Trigger(*s.b);
         },
         InThenOut, kFullCycle},
        {"HandlerDisablingTheOtherCutsItsEvents",
         [](Scene2& s) {
             s.a = &Make("A", Vector3::zero);
             Trigger(*s.a);
             s.b = &Make("B", kOut);
             s.bCollider = &Trigger(*s.b);
             // A is told first and disables B's collider in the middle of delivery, so B's own
             // enter is dropped along with all later events.
             s.a->GetComponent<Recorder>()->onEnter = [c = s.bCollider] { c->SetEnabled(false); };
         },
         InThenOut,
         {"1 A enter B"}},
    };
}

class TriggerEventsTest : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerEventsTest, FollowsScript) {
    const TriggerCase& c = GetParam();
    journal.clear();
    // Declared before the world, so it is destroyed after it and outlives the whole run.
    Testkit::LogCapture log;
    Testkit::TestWorld tw(0.02f); // one fixed step per frame
    Scene2 s;
    c.setup(s);
    // The shared counter is itself the loop variable, so handlers called inside StepFrames see the
    // current step. The script runs first, and its changes count for that same step.
    for (currentStep = 1; currentStep <= 4; ++currentStep) {
        c.script(s, currentStep);
        tw.StepFrames(1);
    }
    EXPECT_EQ(journal, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerEventsTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
