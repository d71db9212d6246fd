#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/EventDispatcher.h"
#include "sdk/core/input/IInputService.h"
#include "sdk/core/locator/CoreService.h"

namespace Velmora::Input {

// Makes the kept "Event System" object with the event dispatcher and an input module at start, so
// pointer input reaches the user interface of every scene, and destroys it at deinitialisation.
class InputService : public CoreService, public virtual IInputService {
public:
    static constexpr const char* EventSystemObjectName = "Event System";
    Engine::EventDispatcher* EventSystem() const override { return eventSystem.Get(); }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    Engine::Ref<Engine::EventDispatcher> eventSystem;
};

// Kept for older configurations; has no use.
class DefaultInputModule {};

} // namespace Velmora::Input
