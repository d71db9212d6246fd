#pragma once

#include "engine/events/Event.h"
#include "sdk/core/locator/ICoreService.h"

namespace Velmora {

// A service that finishes its start later and reports the outcome through these events.
class IAsyncCoreService : public virtual ICoreService {
public:
    virtual Engine::Event<>& WillInitialize() = 0;
    virtual Engine::Event<>& InitializationSucceeded() = 0;
    virtual Engine::Event<>& InitializationFailed() = 0;
    virtual Engine::Event<>& WillDeinitialize() = 0;
    virtual Engine::Event<>& Deinitialized() = 0;
};

} // namespace Velmora
