#pragma once

// Small engine facilities the framework needs and the engine does not offer yet. Each goes once the
// engine has its own.

#include "engine/core/Component.h"

#include <functional>

namespace Tavrin::Interim {

// A delayed call on the host on the unscaled clock (runs at time scale 0); stops with its host.
Engine::Coroutine InvokeRealtime(Engine::Component& host, std::function<void()> call, float seconds);

} // namespace Tavrin::Interim

