#include "engine/signals/SignalBus.h"

namespace Engine {

SignalBus& SignalBus::Default() {
    static SignalBus bus;
    return bus;
}

} // namespace Engine
