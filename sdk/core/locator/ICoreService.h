#pragma once

namespace Velmora {

// What the locator calls on every service. Contracts derive virtually so that a service class can
// take the bookkeeping from a base class and its contract from an interface.
class ICoreServiceBase {
public:
    virtual ~ICoreServiceBase() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
};

// Marker of every service of the core; service contracts derive from it (virtually).
class ICoreService : public virtual ICoreServiceBase {};

} // namespace Velmora
