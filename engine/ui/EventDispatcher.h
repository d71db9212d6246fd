#pragma once

#include "engine/core/Component.h"

namespace Engine {

// The scene's face of the pointer event system: an object carrying it (usually a kept "Event System"
// object) makes sure the world's dispatch runs. Dispatch itself is the world module EventSystem and
// runs once per frame however many dispatchers exist.
class EventDispatcher : public Component {
public:
    void Awake() override;
};

// Marks the source of pointer input for the dispatcher beside it (touches and the mouse).
class InputModule : public Component {};

} // namespace Engine
