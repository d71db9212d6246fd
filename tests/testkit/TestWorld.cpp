/*
 * Builds a world on its own type registry and in-memory settings, installing both before the world
 * is made and configured.
 */
#include "tests/testkit/TestWorld.h"

#include "engine/content/ContentLoader.h"
#include "engine/content/EngineTypes.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/threads/MainThread.h"

namespace Testkit {

TestWorld::TestWorld(float frameStep)
    : registry_(std::make_unique<Engine::TypeRegistry>()),
      settings_(std::make_shared<Engine::MemorySettingsStore>()) {
    Engine::RegisterEngineTypes(*registry_);
    Engine::PlayerPrefs::SetStore(settings_);
    Engine::MainThread::ResetForTests();
    Engine::MainThread::Record();
    world_ = std::make_unique<Engine::World>(Engine::WorldOptions{frameStep, false});
    Engine::ContentLoader::Of(*world_).Configure(*registry_, Engine::ContentLoader::DefaultContentRoot());
}

TestWorld::~TestWorld() {
    // The world goes first, while the settings store is still installed and the registry it was
    // configured with is still alive.
    world_.reset();
    Engine::PlayerPrefs::SetStore(nullptr);
    Engine::MainThread::ResetForTests();
}

} // namespace Testkit
