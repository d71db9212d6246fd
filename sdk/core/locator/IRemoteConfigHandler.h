#pragma once

#include <functional>

namespace Velmora::Initialization {

// Takes configuration patches from a remote source for the locator. Initialize's ready callback
// (may be empty) tells the locator it may build its services.
class IRemoteConfigHandler {
public:
    virtual ~IRemoteConfigHandler() = default;
    virtual void Initialize(std::function<void()> onReady) = 0;
    virtual void Deinitialize(std::function<void()> onDone) = 0;
};

} // namespace Velmora::Initialization
