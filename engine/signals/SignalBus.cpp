/*
 * Looks the bus up through the current world on each call.
 */
#include "engine/signals/SignalBus.h"

#include "engine/core/World.h"

namespace Engine {

SignalBus& SignalBus::Current() {
    return World::Current().signals();
}

} // namespace Engine
