#pragma once

#include "sdk/core/locator/ICoreService.h"

namespace Engine {
class EventDispatcher;
}

namespace Velmora::Input {

class IInputService : public virtual ICoreService {
public:
    // The dispatcher the service made, or null.
    virtual Engine::EventDispatcher* EventSystem() const = 0;
};

} // namespace Velmora::Input
