#include "tests/testkit/TestWorld.h"

#include "engine/threads/MainThread.h"

namespace Testkit {

TestWorld::TestWorld(float frameStep) {
    Engine::MainThread::ResetForTests();
    Engine::MainThread::Record();
    world_ = std::make_unique<Engine::World>(Engine::WorldOptions{frameStep, false});
}

TestWorld::~TestWorld() {
    world_.reset();
    Engine::MainThread::ResetForTests();
}

} // namespace Testkit
