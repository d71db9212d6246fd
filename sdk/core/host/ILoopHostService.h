#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "sdk/core/host/HostCallback.h"
#include "sdk/core/locator/ICoreService.h"
#include "sdk/core/host/LoopHostEvent.h"

#include <functional>

namespace Velmora::Host {

// The engine-loop host: the engine's per-frame and application callbacks for the services, delayed
// calls and timed routines. Everything here runs on the main thread.
class ILoopHostService : public virtual ICoreService {
public:
    virtual LoopHostEvent<>& Update() = 0;      // once per frame
    virtual LoopHostEvent<>& AfterUpdate() = 0; // once per frame, after every per-frame update
    virtual LoopHostEvent<bool>& ApplicationPause() = 0;
    virtual LoopHostEvent<bool>& ApplicationFocus() = 0;
    virtual LoopHostEvent<>& ApplicationQuit() = 0;
    virtual LoopHostEvent<>& Disable() = 0; // the host component was disabled

    // Runs the callback once after `time` seconds of real (unscaled) time; a time of zero or less
    // runs it on the next frame.
    virtual void InvokeAfterRealtime(HostCallback callback, float time) = 0;
    // The same on the scaled clock, so a time scale of 0 holds it.
    virtual void InvokeAfter(HostCallback callback, float time) = 0;
    // Cancels every pending delayed call of this callback.
    virtual void CancelInvokeAfter(const HostCallback& callback) = 0;

    // Runs a routine on the host object; no handle when the host object is gone.
    virtual Engine::Coroutine StartRoutine(Engine::Routine routine) = 0;
    // The same, then the callback with the routine's handle once the routine has run to its end.
    virtual Engine::Coroutine StartRoutine(Engine::Routine routine,
                                           std::function<void(Engine::Coroutine)> callback) = 0;
    // A stopped routine's callback does not run.
    virtual void StopRoutine(Engine::Coroutine routine) = 0;
};

// Marker of the loop host implementation.
class LoopHost {
public:
    virtual ~LoopHost() = default;
};

// Older name of the contract.
class ILoopHostModule : public virtual ILoopHostService {};

} // namespace Velmora::Host
