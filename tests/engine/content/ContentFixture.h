#pragma once

#include "engine/content/ContentLoader.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/NamedAsset.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeRegistry.h"
#include "tests/testkit/TestWorld.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace ContentTests {

using namespace Engine;

class Item : public ScriptableObject {
public:
    Item() { ++made; }
    int price = 0;
    Ref<GameObject> pile;
    static inline int made = 0;
};

class Boost : public ScriptableObject {};

struct Plan {
    virtual ~Plan() = default;
    int steps = 0;
    Ref<GameObject> goal;
};
struct FastPlan : Plan {
    float boost = 1;
};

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
        static std::atomic<int> counter{0};
        dir = std::filesystem::temp_directory_path() /
              ("bankfloor-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir);
        RegisterTestTypes(reg);
        loader().Configure(reg, dir);
        Item::made = 0;
    }
    ~ContentFixture() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    ContentLoader& loader() { return ContentLoader::Of(tw.world()); }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::path path = dir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    GameObject* Named(const std::string& name) {
        for (GameObject* go : tw.world().activeScene().AllObjects())
            if (go->name() == name) return go;
        return nullptr;
    }

    // The registry outlives the world, whose loader refers to it.
    TypeRegistry reg;
    std::filesystem::path dir;
    Testkit::TestWorld tw;
};

} // namespace ContentTests
