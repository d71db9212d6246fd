#pragma once

#include "sdk/core/locator/IAsyncCoreService.h"

#include <functional>

namespace Velmora {

// A shared busy mode: parties enter and exit it; the first enter starts it, the last exit ends it.
class IActivityService : public virtual IAsyncCoreService {
public:
    using Callback = std::function<void(bool)>;

    virtual bool IsEntered() const = 0;
    virtual void Enter(bool withTransition, Callback callback) = 0;
    void Enter(bool withTransition) { Enter(withTransition, nullptr); }
    void Enter(Callback callback) { Enter(true, std::move(callback)); }
    void Enter() { Enter(true, nullptr); }
    virtual void Exit(bool withTransition, Callback callback) = 0;
    void Exit(bool withTransition) { Exit(withTransition, nullptr); }
    void Exit(Callback callback) { Exit(true, std::move(callback)); }
    void Exit() { Exit(true, nullptr); }
};

} // namespace Velmora
