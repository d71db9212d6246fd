#pragma once

namespace Velmora {

// Told after a configuration patch changed the object in place.
class IExternalUpdateNotifier {
public:
    virtual ~IExternalUpdateNotifier() = default;
    virtual void UpdatedExternally() = 0;
};

} // namespace Velmora
