/*
 * Runs a delayed call as a coroutine on the host.
 */
#include "framework/detail/Interim.h"

#include "engine/core/Routine.h"

namespace Tavrin::Interim {

namespace {
// The call is taken by value so that it lives in the coroutine during the wait.
Engine::Routine After(std::function<void()> call, float seconds) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    call();
}
} // namespace

Engine::Coroutine InvokeRealtime(Engine::Component& host, std::function<void()> call, float seconds) {
    return host.StartCoroutine(After(std::move(call), seconds));
}

} // namespace Tavrin::Interim
