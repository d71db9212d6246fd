#pragma once

namespace Velmora {

// An object that answers false is not patched in place when the configuration changes.
class IExternalUpdateController {
public:
    virtual ~IExternalUpdateController() = default;
    virtual bool WantsExternalUpdates() const = 0;
};

} // namespace Velmora
