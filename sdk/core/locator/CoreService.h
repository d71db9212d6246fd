#pragma once

#include "sdk/core/locator/ICoreService.h"

namespace Velmora {

// Base of a synchronous service: guards against double (de)initialisation and keeps the flag. A
// service fills in OnInitialize / OnDeinitialize.
class CoreService : public virtual ICoreService {
public:
    bool IsInitialized() const override { return isInitialized; }
    void Initialize() override;
    void Deinitialize() override;

protected:
    virtual void OnInitialize() = 0;
    virtual void OnDeinitialize() = 0;

    bool isInitialized = false;
};

} // namespace Velmora
