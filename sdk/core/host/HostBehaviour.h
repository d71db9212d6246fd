#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace Velmora::Host {

// The loop host's scene component: forwards the engine's per-frame and application callbacks, and
// drains the service core's main-thread queue once per frame, after the per-frame event.
class HostBehaviour : public Engine::Component {
public:
    Engine::Event<> UpdateEvent;
    Engine::Event<> AfterUpdateEvent;
    Engine::Event<bool> ApplicationPauseEvent; // true: paused
    Engine::Event<bool> ApplicationFocusEvent; // true: has focus
    Engine::Event<> ApplicationQuitEvent;
    Engine::Event<> DisableEvent;

    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDisable() override;
};

} // namespace Velmora::Host
