#pragma once

#include "engine/core/Ref.h"
#include "sdk/core/locator/CoreService.h"
#include "sdk/core/host/HostBehaviour.h"
#include "sdk/core/host/ILoopHostService.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Velmora::Host {

// The engine-loop host: a kept scene object "LoopHost" with a HostBehaviour, made at initialisation.
// Delayed calls and routines run on that object and end with it.
class LoopHostService : public CoreService, public virtual ILoopHostService, public LoopHost {
public:
    static constexpr const char* HostObjectName = "LoopHost";

    // Runs the main-thread dispatcher once, so callbacks queued before the host existed get run.
    LoopHostService();
    ~LoopHostService() override;

    LoopHostEvent<>& Update() override { return update_; }
    LoopHostEvent<>& AfterUpdate() override { return afterUpdate_; }
    LoopHostEvent<bool>& ApplicationPause() override { return applicationPause_; }
    LoopHostEvent<bool>& ApplicationFocus() override { return applicationFocus_; }
    LoopHostEvent<>& ApplicationQuit() override { return applicationQuit_; }
    LoopHostEvent<>& Disable() override { return disable_; }

    void InvokeAfterRealtime(HostCallback callback, float time) override;
    void InvokeAfter(HostCallback callback, float time) override;
    void CancelInvokeAfter(const HostCallback& callback) override;

    Engine::Coroutine StartRoutine(Engine::Routine routine) override;
    Engine::Coroutine StartRoutine(Engine::Routine routine,
                                   std::function<void(Engine::Coroutine)> callback) override;
    void StopRoutine(Engine::Coroutine routine) override;

    // The host component; null before initialisation and once its object is gone.
    HostBehaviour* Behaviour() const { return behaviour.Get(); }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    struct Wrapped;
    static Engine::Routine Wrap(Engine::Routine routine, std::shared_ptr<Wrapped> state);
    void Invoke(HostCallback callback, float time, bool realtime);
    void Forget(const HostCallback& callback, Engine::Coroutine handle);
    void StopAll();

    Engine::Ref<HostBehaviour> behaviour;
    // Routines started with a completion callback, by handle.
    std::map<uint64_t, std::shared_ptr<Wrapped>> callbackRoutinesMap;
    // Pending delayed calls; one callback may be pending more than once.
    std::vector<std::pair<HostCallback, Engine::Coroutine>> invokeAfterCallbackMap;

    LoopHostEvent<> update_;
    LoopHostEvent<> afterUpdate_;
    LoopHostEvent<bool> applicationPause_;
    LoopHostEvent<bool> applicationFocus_;
    LoopHostEvent<> applicationQuit_;
    LoopHostEvent<> disable_;
};

} // namespace Velmora::Host
