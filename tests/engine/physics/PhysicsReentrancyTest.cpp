/*
 * Checks that handlers may change the scene while physics events are being raised. Meddler sends
 * its trigger and collision callbacks to one replaceable action, and Crowd builds a scene that
 * gives rise to both kinds of event. The test plays each action in a world of its own: one step
 * without an action to prove that events arrive, then four steps with it. Nothing is asserted
 * about the scene afterwards, so a case passes by getting through those steps.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/testkit/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Runs `action` on every trigger or collision event it gets, once per step at most.
class Meddler : public Component {
public:
    std::function<void(Meddler&, GameObject& other)> action;
    int events = 0;
    void Hit(GameObject& other) {
        // Counted even without an action, and before the action runs, so an action that reads the
        // count sees the current event included.
        ++events;
        if (action) action(*this, other);
    }
    void OnTriggerEnter(Collider& other) override { Hit(other.gameObject()); }
    void OnTriggerStay(Collider& other) override { Hit(other.gameObject()); }
    void OnCollisionEnter(Collision& c) override { Hit(*c.gameObject); }
    void OnCollisionStay(Collision& c) override { Hit(*c.gameObject); }
};

// A trigger zone at the origin, and a crowd of bodies inside it: each a rigid body parent whose child
// holds a solid collider, so events go to both objects. The bodies also touch each other.
struct Crowd {
    GameObject& zone = GameObject::Create("zone");
    Meddler& zoneMeddler = zone.AddComponent<Meddler>();
    std::vector<GameObject*> bodies;

    Crowd() {
        auto& z = zone.AddComponent<BoxCollider>();
        z.isTrigger = true;
        z.size = {10, 10, 10};
        for (int i = 0; i < 4; ++i) {
            GameObject& parent = GameObject::Create("body" + std::to_string(i));
            // Centres 0.6 apart with a radius of 0.5 make neighbours overlap, and the last body at
            // x = 1.8 is still well inside the zone, which reaches to x = 5.
            parent.transform().SetPosition({0.6f * static_cast<float>(i), 0, 0});
            // Without gravity the bodies do not fall out of the zone during the steps.
            parent.AddComponent<Rigidbody>().useGravity = false;
            parent.AddComponent<Meddler>();
            GameObject& child = GameObject::Create("shape" + std::to_string(i));
            child.transform().SetParent(&parent.transform(), false);
            child.AddComponent<SphereCollider>().radius = 0.5f;
            child.AddComponent<Meddler>();
            bodies.push_back(&parent);
        }
    }
    // Sets the same action on every meddler in the scene.
    void ActAll(const std::function<void(Meddler&, GameObject&)>& action) {
        // The components are looked up without null checks, so this has to run before any action
        // has destroyed or detached something.
        zoneMeddler.action = action;
        for (GameObject* b : bodies) {
            b->GetComponent<Meddler>()->action = action;
            b->transform().GetChild(0)->gameObject().GetComponent<Meddler>()->action = action;
        }
    }
};

// Climbs to the topmost parent: a shape gives its body, while a body or the zone gives itself.
GameObject& Root(GameObject& go) {
    Transform* t = &go.transform();
    while (t->parent())
        t = t->parent();
    return t->gameObject();
}

TEST(PhysicsReentrancyTest, HandlersMayDestroyDetachAddOrMoveWhileEventsAreRaised) {
    struct Case {
        const char* name;
        std::function<void(Meddler&, GameObject&)> action;
    };
    const Case cases[] = {
        {"destroy the other's whole hierarchy now",
         [](Meddler&, GameObject& other) { DestroyImmediate(Root(other)); }},
        {"destroy both colliders now",
         [](Meddler& self, GameObject& other) {
             // A body's parent object has no collider of its own, since that sits on the child, so
             // the lookup may find nothing.
             for (GameObject* go : {&self.gameObject(), &other})
                 if (auto* c = go->GetComponent<Collider>()) DestroyImmediate(*c);
         }},
        {"destroy its own hierarchy now",
         [](Meddler& self, GameObject&) {
             // The zone spares itself, so it stays there to raise events for the bodies that are
             // left.
             if (self.gameObject().name() != "zone") DestroyImmediate(Root(self.gameObject()));
         }},
        {"remove the rigid body now",
         [](Meddler& self, GameObject&) {
             // The zone has no rigid body, so its own events do nothing here.
             if (auto* rb = Root(self.gameObject()).GetComponent<Rigidbody>()) DestroyImmediate(*rb);
         }},
        {"add colliders and behaviours",
         [](Meddler& self, GameObject& other) {
             // Stops the growth of the scene: a meddler adds nothing once its count passes three,
             // and events from the step before the actions were set count too.
             if (self.events > 3) return;
             self.gameObject().AddComponent<BoxCollider>();
             other.AddComponent<SphereCollider>().isTrigger = true;
             // The new meddler has no action, so it only counts and does not add more in turn.
             self.gameObject().AddComponent<Meddler>();
         }},
        {"disable and enable the colliders again",
         [](Meddler& self, GameObject& other) {
             for (GameObject* go : {&self.gameObject(), &other})
                 if (auto* c = go->GetComponent<Collider>()) {
                     c->SetEnabled(false);
                     c->SetEnabled(true);
                 }
         }},
        {"move away and query",
         [](Meddler& self, GameObject& other) {
             // The pair ends up 200 apart, far more than the zone's width of 10, so the contact
             // being reported no longer holds.
             Root(other).transform().SetPosition({100, 0, 0});
             Root(self.gameObject()).transform().SetPosition({-100, 0, 0});
             RaycastHit hit;
             // The result is not used; the point is to run a query from inside a handler, just
             // after the moves.
             Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit);
         }},
        {"deactivate both",
         [](Meddler& self, GameObject& other) {
             Root(self.gameObject()).SetActive(false);
             Root(other).SetActive(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Actions leave the scene torn apart, so every case gets a new world, made before the
        // crowd that lives in it.
        Testkit::TestWorld tw(0.02f);
        Crowd crowd;
        tw.StepFrames(1);
        // Without this check, a scene that raised no events would pass every case without running
        // an action.
        ASSERT_GT(crowd.zoneMeddler.events, 0);
        crowd.ActAll(c.action);
        tw.StepFrames(4);
    }
}

} // namespace
