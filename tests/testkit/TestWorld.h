#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/store/MemorySettingsStore.h"

namespace Testkit {

// A self-contained engine world for one test: its own scene, type registry (with the engine's types),
// in-memory settings store and virtual clock (60 frames per virtual second unless told otherwise).
// It becomes the current world while it lives.
class TestWorld {
public:
    explicit TestWorld(float frameStep = 1.f / 60.f);
    ~TestWorld();

    Engine::World& world() { return *world_; }
    Engine::TypeRegistry& registry() { return *registry_; }
    Engine::MemorySettingsStore& settings() { return *settings_; }

    Engine::GameObject& Create(std::string name = "GameObject") { return Engine::GameObject::Create(std::move(name)); }

    void StepFrames(int frames) { world_->StepFrames(frames); }
    // Advances unscaled (real) time by `seconds`; scaled time follows the time scale.
    void RunFor(double seconds) { world_->RunFor(seconds); }
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds = 10) {
        return world_->RunUntil(predicate, maxSeconds);
    }
    // Loads a scene whose objects are made by `populate`, with the creation and start passes.
    Engine::Scene& LoadScene(const std::function<void(Engine::Scene&)>& populate, const std::string& name = "Test") {
        return world_->LoadScene(name, populate);
    }

private:
    std::unique_ptr<Engine::TypeRegistry> registry_;
    std::shared_ptr<Engine::MemorySettingsStore> settings_;
    std::unique_ptr<Engine::World> world_;
};

} // namespace Testkit
