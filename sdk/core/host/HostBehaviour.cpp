/*
 * Passes each engine callback on to the matching event through RaiseGuarded, which logs a
 * subscriber's exception instead of letting it reach the engine. Update also runs the callbacks
 * waiting for the main thread.
 */
#include "sdk/core/host/HostBehaviour.h"

#include "sdk/core/logging/Log.h"
#include "sdk/core/host/ThreadUtility.h"

#include <exception>
#include <string>

namespace Velmora::Host {

namespace {

// A failing subscriber must not keep the queue from being drained this frame.
template <class... A> void RaiseGuarded(Engine::Event<A...>& event, const char* name, A... args) {
    // The guard surrounds the whole Raise, not each subscriber, and the log names the event, not
    // the subscriber that threw.
    try {
        event.Raise(args...);
    } catch (const std::exception& e) {
        Log::ErrorFormat("Loop host {0} subscriber failed: {1}", name, e.what());
    } catch (...) {
        Log::ErrorFormat("Loop host {0} subscriber failed with an unknown exception", name);
    }
}

} // namespace

void HostBehaviour::Update() {
    RaiseGuarded(UpdateEvent, "Update");
    // Runs after the event, so it is reached even when an Update subscriber has thrown.
    Utility::ThreadUtility::InvokeAwaitingCallbacks();
}

void HostBehaviour::LateUpdate() {
    RaiseGuarded(AfterUpdateEvent, "AfterUpdate");
}
void HostBehaviour::OnApplicationPause(bool paused) {
    RaiseGuarded(ApplicationPauseEvent, "ApplicationPause", paused);
}
void HostBehaviour::OnApplicationFocus(bool focused) {
    RaiseGuarded(ApplicationFocusEvent, "ApplicationFocus", focused);
}
void HostBehaviour::OnApplicationQuit() {
    RaiseGuarded(ApplicationQuitEvent, "ApplicationQuit");
}
void HostBehaviour::OnDisable() {
    RaiseGuarded(DisableEvent, "Disable");
}

} // namespace Velmora::Host
