/*
 * Supplies the types, the registration and the fixture that content tests build on.
 * RegisterTestTypes ties the C++ types to the names used in JSON; the fixture calls it, points a
 * new world's loader at a temporary directory and lets tests write files there. Counters in the
 * asset and component types show how often objects are built and hooks run.
 */
#pragma once

#include "engine/content/ContentLoader.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/NamedAsset.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeRegistry.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ContentTests {

using namespace Engine;

class Item : public ScriptableObject {
public:
    Item() { ++made; }
    int price = 0;
    Ref<GameObject> pile;
    // Shared by all tests in the process and never lowered on destruction, so the fixture sets it
    // back to 0 for each test.
    static inline int made = 0;
};

// A second asset type without fields, used where a load has to tell one type from another.
class Boost : public ScriptableObject {};

// The virtual destructor makes the type polymorphic, so a FastPlan held through a Plan pointer can
// be recognised at run time.
struct Plan {
    virtual ~Plan() = default;
    int steps = 0;
    Ref<GameObject> goal;
};
struct FastPlan : Plan {
    float boost = 1;
};

// Has a field of each kind the loader must fill: a number, references to an object, a component
// and an asset, a named asset, a list and a pointer to a polymorphic value.
class Mover : public Component {
public:
    float speed = 1;
    Ref<GameObject> target;
    Ref<Mover> buddy;
    Ref<Item> item;
    NamedAsset sprite;
    std::vector<Ref<Transform>> waypoints;
    std::shared_ptr<Plan> plan;

    // What Awake saw: the fields are set before any hook runs.
    int awakes = 0;
    int starts = 0;
    // Stays at -1 until Awake runs, a value the test files do not use as a speed.
    float speedAtAwake = -1;
    bool targetAtAwake = false;
    void Awake() override {
        ++awakes;
        speedAtAwake = speed;
        targetAtAwake = static_cast<bool>(target);
    }
    void Start() override { ++starts; }
};

class Spawner : public Component {
public:
    Ref<GameObject> prefab;
    Ref<Mover> moverPrefab;
};

// Known to C++ only: copying an object that holds it is refused.
class Unregistered : public Component {};

// The strings are the keys that JSON files must use. Members that record results, such as awakes,
// are not registered, so a file cannot set them.
inline void RegisterTestTypes(TypeRegistry& reg) {
    RegisterEngineTypes(reg);
    reg.Class<Item>("Test.Item")
        .Base<ScriptableObject>()
        .Field("price", &Item::price)
        .Field("pile", &Item::pile);
    reg.Class<Boost>("Test.Boost").Base<ScriptableObject>();
    reg.Class<Plan>("Test.Plan").Field("steps", &Plan::steps).Field("goal", &Plan::goal);
    reg.Class<FastPlan>("Test.FastPlan").Base<Plan>().Field("boost", &FastPlan::boost);
    reg.Class<Mover>("Test.Mover")
        .Base<Component>()
        .Field("speed", &Mover::speed)
        .Field("target", &Mover::target)
        .Field("buddy", &Mover::buddy)
        .Field("item", &Mover::item)
        .Field("sprite", &Mover::sprite)
        .Field("waypoints", &Mover::waypoints)
        .Field("plan", &Mover::plan);
    reg.Class<Spawner>("Test.Spawner")
        .Base<Component>()
        .Field("prefab", &Spawner::prefab)
        .Field("moverPrefab", &Spawner::moverPrefab);
}

// A test world whose content loader reads a fresh directory through the test's registry.
class ContentFixture : public ::testing::Test {
protected:
    ContentFixture() {
        RegisterTestTypes(reg);
        loader().Configure(reg, dir.path());
        // Done last, so nothing built by the two calls above is counted.
        Item::made = 0;
    }

    ContentLoader& loader() { return ContentLoader::Of(tw.world()); }
    void Write(const std::string& relative, const std::string& text) { dir.Write(relative, text); }
    // Returns the first object of that name in the active scene, or null. Inactive objects are
    // found too, unlike with a lookup limited to active ones.
    GameObject* Named(const std::string& name) {
        for (GameObject* go : tw.world().activeScene().AllObjects())
            if (go->name() == name) return go;
        return nullptr;
    }

    // The registry outlives the world, whose loader refers to it.
    TypeRegistry reg;
    // Also declared before the world, so the files outlast the loader that reads them.
    Testkit::TempDir dir;
    Testkit::TestWorld tw;
};

} // namespace ContentTests
