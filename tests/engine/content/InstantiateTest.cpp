/*
 * Copies small object hierarchies with Instantiate and compares the result with the originals:
 * where references point, when lifecycle hooks run, where the copy is placed and what happens when
 * a component cannot be copied. SetUp builds the same three objects before each test, wired so
 * that some references stay inside Unit's hierarchy and others leave it. The tests compare
 * addresses wherever a reference is concerned, because equal names or values would not tell a copy
 * from its original.
 */
#include "engine/content/Instantiate.h"

#include "engine/core/Scene.h"
#include "tests/engine/content/ContentFixture.h"

using namespace Engine;
using namespace ContentTests;

namespace {

// Unit (Mover a) with child Arm (Mover b); Beacon (Mover c) stands outside the copied hierarchy.
class InstantiateTest : public ContentFixture {
protected:
    void SetUp() override {
        unit = &GameObject::Create("Unit");
        arm = &GameObject::Create("Arm");
        arm->transform().SetParent(&unit->transform());
        arm->transform().SetLocalPosition({0, 1, 0});
        beacon = &GameObject::Create("Beacon");
        a = &unit->AddComponent<Mover>();
        b = &arm->AddComponent<Mover>();
        c = &beacon->AddComponent<Mover>();
        a->speed = 4;
        // Together with b->target below this forms a cycle: a points down to Arm and b back up to
        // Unit. No copying order lets each referenced copy exist before the object that names it.
        a->target = arm;
        a->buddy = b;
        // One waypoint lies inside the hierarchy and one outside, so remapping has to be decided
        // for each element of the list.
        a->waypoints = {Ref<Transform>(arm->transform()), Ref<Transform>(beacon->transform())};
        auto plan = std::make_shared<FastPlan>();
        plan->steps = 3;
        plan->boost = 2.5f;
        plan->goal = arm;
        a->plan = plan;
        b->target = unit;
        b->buddy = c;
        // Disabled so that the tests can see the flag copied and the start hook held back.
        b->SetEnabled(false);
    }
    GameObject* unit = nullptr;
    GameObject* arm = nullptr;
    GameObject* beacon = nullptr;
    Mover* a = nullptr;
    Mover* b = nullptr;
    Mover* c = nullptr;
};

TEST_F(InstantiateTest, ReferencesIntoTheCopyAreRemappedOthersKept) {
    GameObject& copy = Instantiate(*unit);
    EXPECT_EQ(copy.name(), "Unit(Clone)");
    ASSERT_EQ(copy.transform().childCount(), 1);
    GameObject& copyArm = copy.transform().GetChild(0)->gameObject();
    EXPECT_EQ(copyArm.name(), "Arm");
    EXPECT_EQ(copyArm.transform().localPosition(), Vector3(0, 1, 0));
    Mover& ca = *copy.GetComponent<Mover>();
    Mover& cb = *copyArm.GetComponent<Mover>();

    EXPECT_EQ(ca.speed, 4.f);
    EXPECT_EQ(ca.target.Get(), &copyArm);
    EXPECT_EQ(ca.buddy.Get(), &cb);
    ASSERT_EQ(ca.waypoints.size(), 2u);
    EXPECT_EQ(ca.waypoints[0].Get(), &copyArm.transform());
    // Beacon was not copied, so original and copy share it.
    EXPECT_EQ(ca.waypoints[1].Get(), &beacon->transform());
    EXPECT_EQ(cb.target.Get(), &copy);
    EXPECT_EQ(cb.buddy.Get(), c);
    EXPECT_FALSE(cb.enabled());

    // The shared plan became the copy's own object of the same class, pointing into the copy.
    ASSERT_NE(ca.plan, nullptr);
    // Two distinct plans are needed here: with a shared one, moving its goal into the copy would
    // also change the original.
    EXPECT_NE(ca.plan, a->plan);
    auto* plan = dynamic_cast<FastPlan*>(ca.plan.get());
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->steps, 3);
    EXPECT_EQ(plan->boost, 2.5f);
    EXPECT_EQ(plan->goal.Get(), &copyArm);

    // The original is untouched.
    EXPECT_EQ(a->target.Get(), arm);
    EXPECT_EQ(a->plan->goal.Get(), arm);
    EXPECT_EQ(b->target.Get(), unit);
}

TEST_F(InstantiateTest, CopiesWakeWhenCompleteAndStartBeforeTheirFirstUpdate) {
    GameObject& copy = Instantiate(*unit);
    Mover& ca = *copy.GetComponent<Mover>();
    // No frame has been stepped yet, so this wake came from within Instantiate itself. The start
    // hook waits for the frame stepped below.
    EXPECT_EQ(ca.awakes, 1);
    EXPECT_EQ(ca.speedAtAwake, 4.f);
    EXPECT_TRUE(ca.targetAtAwake);
    EXPECT_EQ(ca.starts, 0);
    tw.StepFrames(1);
    EXPECT_EQ(ca.starts, 1);
    // A disabled component wakes but does not start.
    Mover& cb = *copy.transform().GetChild(0)->GetComponent<Mover>();
    EXPECT_EQ(cb.awakes, 1);
    EXPECT_EQ(cb.starts, 0);

    // The inactive state is copied along with the object, and it must be in place before hooks
    // would run; otherwise the copy would wake once although it is hidden.
    unit->SetActive(false);
    GameObject& hidden = Instantiate(*unit);
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_EQ(hidden.GetComponent<Mover>()->awakes, 0);
}

TEST_F(InstantiateTest, TypedCopyAnswersTheCopysComponent) {
    // Passing a component copies the whole object it sits on, hence the name Arm(Clone), and
    // returns the matching component of the copy.
    Mover& copy = Instantiate(*b);
    EXPECT_NE(&copy, b);
    EXPECT_EQ(copy.gameObject().name(), "Arm(Clone)");
    // Unit lies outside the copied hierarchy now.
    EXPECT_EQ(copy.target.Get(), unit);
    EXPECT_EQ(copy.gameObject().parentObject(), nullptr);
    // Arm hangs under Unit while the copy has no parent, so equal world positions mean that the
    // world values were carried over, not the local ones.
    EXPECT_EQ(copy.transform().position(), arm->transform().position());
}

TEST_F(InstantiateTest, PlacesTheCopy) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    unit->transform().SetPosition({1, 0, 0});
    struct Case {
        const char* what;
        GameObject* copy;
        Vector3 position;
        Transform* parent;
    };
    // The copies are made while this table is built, so unit and parent must be in position before
    // it. With the parent at x = 10 and the original at x = 1, keeping local values gives 11. A
    // given world position of 5 stays 5 under the same parent.
    std::vector<Case> cases = {
        {"world values of the original", &Instantiate(*unit), {1, 0, 0}, nullptr},
        {"local values under a parent",
         &Instantiate(*unit, &parent.transform()),
         {11, 0, 0},
         &parent.transform()},
        {"given world position",
         &Instantiate(*unit, Vector3(5, 5, 5), Quaternion::identity, &parent.transform()),
         {5, 5, 5},
         &parent.transform()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.copy->transform().parent(), c.parent) << c.what;
        Vector3 p = c.copy->transform().position();
        EXPECT_NEAR((p - c.position).magnitude(), 0, 1e-4) << c.what;
    }
}

TEST_F(InstantiateTest, RefusesAnUnregisteredComponentCreatingNothing) {
    // The component sits on the child, so a copy that created objects while walking down would
    // already have made the root before failing. The unchanged count shows that none is left
    // behind.
    arm->AddComponent<Unregistered>();
    size_t before = tw.world().activeScene().ObjectCount();
    EXPECT_THROW(Instantiate(*unit), ContentError);
    EXPECT_EQ(tw.world().activeScene().ObjectCount(), before);
}

} // namespace
