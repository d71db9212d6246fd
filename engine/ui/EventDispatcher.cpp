/*
 * Waking the component creates the world's EventSystem if none exists yet.
 */
#include "engine/ui/EventDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

void EventDispatcher::Awake() {
    EventSystem::Of(gameObject().world());
}

} // namespace Engine
