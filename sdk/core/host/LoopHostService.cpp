/*
 * Runs delayed calls, routines and loop events on one scene component, which is looked up again at
 * each use and may be absent. A delayed call is a wait routine with a completion callback, so it
 * passes through Invoke, the callback form of StartRoutine and Wrap before the user's function
 * runs. One table holds running routines by coroutine id, the other holds pending delayed calls by
 * callback; finishing, stopping and cancelling clear the entries. Without a live component a start
 * returns an empty handle and nothing runs.
 */
#include "sdk/core/host/LoopHostService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "sdk/core/host/ThreadUtility.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/logging/Log.h"

#include <algorithm>

namespace Velmora::Host {

void WarnLoopHostEventUnavailable(const std::string& eventName) {
    Log::WarningFormat(
        "Cannot subscribe to the loop host's {0} event: the loop host service is not initialized. "
        "The subscription is ignored.",
        eventName);
}

// State shared by StartRoutine and the wrapper coroutine, as either may get to the end first. An
// empty handle tells Wrap that the start has not returned yet; finished tells StartRoutine that
// the routine is already over. The side that comes last makes the callback, so it is made once.
struct LoopHostService::Wrapped {
    LoopHostService* service = nullptr;
    std::function<void(Engine::Coroutine)> callback;
    Engine::Coroutine handle; // set once the start has returned
    bool finished = false;
};

namespace {

// Progress grows by each frame's share of the wait; the first share is taken when the wait starts.
Engine::Routine WaitFor(float time, bool realtime) {
    // The negated test also catches NaN, along with zero and negative times. One frame still
    // passes, so the completion cannot come before Invoke has stored the handle.
    if (!(time > 0)) {
        co_await Engine::NextFrame();
        co_return;
    }
    float progress = 0;
    do {
        // With time 1 and frames of 0.25, progress goes 0.25, 0.5, 0.75, 1 and the wait spans four
        // frames. While the chosen delta is 0 the wait does not advance.
        progress += (realtime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime()) / time;
        co_await Engine::NextFrame();
    } while (progress < 1);
}

} // namespace

// The lambda asks for the component at each call instead of keeping a pointer, so one event object
// works before, during and after the component's life.
#define VELMORA_HOST_EVENT(member, name, field)                                                              \
    member(name, [this] {                                                                                    \
        HostBehaviour* b = behaviour.Get();                                                                  \
        return b ? &b->field : nullptr;                                                                      \
    })

LoopHostService::LoopHostService()
    : VELMORA_HOST_EVENT(update_, "Update", UpdateEvent),
      VELMORA_HOST_EVENT(afterUpdate_, "AfterUpdate", AfterUpdateEvent),
      VELMORA_HOST_EVENT(applicationPause_, "ApplicationPause", ApplicationPauseEvent),
      VELMORA_HOST_EVENT(applicationFocus_, "ApplicationFocus", ApplicationFocusEvent),
      VELMORA_HOST_EVENT(applicationQuit_, "ApplicationQuit", ApplicationQuitEvent),
      VELMORA_HOST_EVENT(disable_, "Disable", DisableEvent) {
    // The behaviour reference is still empty here, so a callback run by this call cannot yet start
    // routines on this service.
    Utility::ThreadUtility::InvokeAwaitingCallbacks();
}

#undef VELMORA_HOST_EVENT

LoopHostService::~LoopHostService() {
    // Routines hold this service; they must not outlive it.
    StopAll();
}

void LoopHostService::OnInitialize() {
    Engine::World* world = Engine::World::CurrentOrNull();
    if (!world) {
        Log::Error("The loop host service needs a running engine world; no host object was made.");
        return;
    }
    Engine::GameObject& go = Engine::GameObject::Create(HostObjectName);
    go.transform().SetParent(&Core::RootObject().transform(), false);
    behaviour = &go.AddComponent<HostBehaviour>();
}

void LoopHostService::OnDeinitialize() {
    // Fetched first because the reference is cleared before the object is destroyed. StopAll needs
    // the reference too, so it also comes before the clearing.
    HostBehaviour* b = behaviour.Get();
    StopAll();
    behaviour = nullptr;
    if (b) Engine::Destroy(b->gameObject());
}

// Pending completion callbacks are dropped, not called.
void LoopHostService::StopAll() {
    if (HostBehaviour* b = behaviour.Get()) b->StopAllCoroutines();
    callbackRoutinesMap.clear();
    invokeAfterCallbackMap.clear();
}

void LoopHostService::InvokeAfterRealtime(HostCallback callback, float time) {
    Invoke(std::move(callback), time, true);
}

void LoopHostService::InvokeAfter(HostCallback callback, float time) {
    Invoke(std::move(callback), time, false);
}

void LoopHostService::Invoke(HostCallback callback, float time, bool realtime) {
    if (!callback) return;
    Engine::Coroutine handle =
        StartRoutine(WaitFor(time, realtime), [this, callback](Engine::Coroutine done) {
            // The entry goes before the call, so a callback that schedules or cancels itself again
            // does not meet the entry of the run in progress.
            Forget(callback, done);
            callback();
        });
    if (handle) invokeAfterCallbackMap.emplace_back(std::move(callback), handle);
}

void LoopHostService::Forget(const HostCallback& callback, Engine::Coroutine handle) {
    // Both parts must match: if one callback is pending twice, only the call that has come due is
    // removed.
    std::erase_if(invokeAfterCallbackMap,
                  [&](const auto& entry) { return entry.first == callback && entry.second == handle; });
}

void LoopHostService::CancelInvokeAfter(const HostCallback& callback) {
    std::vector<Engine::Coroutine> pending;
    // Handles are copied out first because StopRoutine erases from this same list, which would
    // invalidate the loop's iterators. Every pending call of the callback is cancelled, not just
    // the oldest.
    for (const auto& [cb, handle] : invokeAfterCallbackMap)
        if (cb == callback) pending.push_back(handle);
    if (pending.empty()) {
        Log::Warning("Could not find delegate. Impossible to cancel invokation.");
        return;
    }
    for (Engine::Coroutine handle : pending)
        StopRoutine(handle);
    // StopRoutine returns early without a component, so entries can still be left at this point.
    std::erase_if(invokeAfterCallbackMap, [&](const auto& entry) { return entry.first == callback; });
}

Engine::Coroutine LoopHostService::StartRoutine(Engine::Routine routine) {
    HostBehaviour* b = behaviour.Get();
    if (!b) return {};
    return b->StartCoroutine(std::move(routine));
}

Engine::Routine LoopHostService::Wrap(Engine::Routine routine, std::shared_ptr<Wrapped> state) {
    try {
        co_await routine;
    } catch (...) {
        // A routine that throws loses its table entry and the exception travels on; its completion
        // callback is not called.
        if (state->handle) state->service->callbackRoutinesMap.erase(state->handle.id);
        throw;
    }
    state->finished = true;
    // A routine that ends within its start reports after the start has returned its handle.
    if (!state->handle) co_return;
    // Erased before the callback runs, so the callback sees the routine as ended. The coroutine's
    // own shared pointer keeps the state alive.
    state->service->callbackRoutinesMap.erase(state->handle.id);
    if (state->callback) state->callback(state->handle);
}

Engine::Coroutine LoopHostService::StartRoutine(Engine::Routine routine,
                                                std::function<void(Engine::Coroutine)> callback) {
    HostBehaviour* b = behaviour.Get();
    if (!b) return {};
    auto state = std::make_shared<Wrapped>();
    state->service = this;
    state->callback = std::move(callback);
    Engine::Coroutine handle = b->StartCoroutine(Wrap(std::move(routine), state));
    if (!handle) return {};
    // The routine ended inside StartCoroutine, when Wrap had no handle to report. The callback is
    // made here and no table entry is added.
    if (state->finished) {
        if (state->callback) state->callback(handle);
        return handle;
    }
    // From here on Wrap does the reporting itself.
    state->handle = handle;
    callbackRoutinesMap[handle.id] = std::move(state);
    return handle;
}

void LoopHostService::StopRoutine(Engine::Coroutine routine) {
    HostBehaviour* b = behaviour.Get();
    if (!b || !routine) return;
    b->StopCoroutine(routine);
    callbackRoutinesMap.erase(routine.id);
    std::erase_if(invokeAfterCallbackMap, [&](const auto& entry) { return entry.second == routine; });
}

} // namespace Velmora::Host
