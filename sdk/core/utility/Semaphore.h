#pragma once

#include "engine/events/Event.h"

namespace Velmora {

// A counting lock: Raise adds one, Release takes one. Locked is raised when the count leaves 0,
// Unlocked when it comes back to 0. Main thread only.
class Semaphore {
public:
    int Value() const { return value_; }
    bool IsLocked() const { return value_ != 0; }
    bool IsUnlocked() const { return value_ == 0; }

    void Raise();
    // At 0, reports "Semaphore exception: Value is 0 when trying to release" through the throw point
    // and changes nothing.
    void Release();

    Engine::Event<> Unlocked;
    Engine::Event<> Locked;

private:
    int value_ = 0;
};

} // namespace Velmora
