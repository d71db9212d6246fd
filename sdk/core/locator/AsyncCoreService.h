#pragma once

#include "engine/events/Event.h"
#include "sdk/core/locator/IAsyncCoreService.h"

#include <atomic>
#include <functional>

namespace Velmora {

// Base of a service that completes its start through a callback. OnInitialize reports the result by
// calling onDone once (from any thread); OnDeinitialize calls its onDone when it has stopped.
class AsyncCoreService : public virtual IAsyncCoreService {
public:
    Engine::Event<>& WillInitialize() override { return willInitialize; }
    Engine::Event<>& InitializationSucceeded() override { return initializationSucceeded; }
    Engine::Event<>& InitializationFailed() override { return initializationFailed; }
    Engine::Event<>& WillDeinitialize() override { return willDeinitialize; }
    Engine::Event<>& Deinitialized() override { return deinitialized; }

    bool IsInitialized() const override { return isInitialized; }
    void Initialize() override;
    void Deinitialize() override;

protected:
    virtual void OnInitialize(std::function<void(bool)> onDone) = 0;
    virtual void OnDeinitialize(std::function<void()> onDone) = 0;

    // The completion may come from another thread.
    std::atomic<bool> isInitialized = false;
    Engine::Event<> willInitialize;
    Engine::Event<> initializationSucceeded;
    Engine::Event<> initializationFailed;
    Engine::Event<> willDeinitialize;
    Engine::Event<> deinitialized;
};

} // namespace Velmora
