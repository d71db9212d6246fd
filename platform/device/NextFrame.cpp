#include "platform/device/NextFrame.h"

#include "engine/core/World.h"
#include "engine/threads/MainThread.h"

#include <cstdint>
#include <utility>

namespace Platform {

namespace {

// A drain runs only what was queued before it began, so a re-post waits for the next frame's drain.
void PostAfterFrame(const Engine::World* world, int64_t frame, std::function<void()> callback) {
    Engine::MainThread::Post([world, frame, callback = std::move(callback)]() mutable {
        const Engine::World* current = Engine::World::CurrentOrNull();
        if (current != nullptr && current == world && current->clock().frameCount <= frame) {
            PostAfterFrame(world, frame, std::move(callback));
            return;
        }
        callback();
    });
}

} // namespace

void DeferToNextFrame(std::function<void()> callback) {
    if (const Engine::World* world = Engine::World::CurrentOrNull()) {
        PostAfterFrame(world, world->clock().frameCount, std::move(callback));
        return;
    }
    Engine::MainThread::Post(
        [callback = std::move(callback)]() mutable { Engine::MainThread::Post(std::move(callback)); });
}

} // namespace Platform
