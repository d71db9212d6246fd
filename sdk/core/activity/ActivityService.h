#pragma once

#include "sdk/core/activity/ActivityConfig.h"
#include "sdk/core/activity/IActivityService.h"
#include "sdk/core/locator/AsyncCoreService.h"
#include "sdk/core/utility/Semaphore.h"

#include <memory>
#include <vector>

namespace Velmora {

// Counts the parties inside the busy mode. This system has no state service, user-interface service
// or plug-in service, so the activity is the count and the activity window's steps, which report
// success without a window.
class ActivityService : public AsyncCoreService, public virtual IActivityService {
public:
    bool IsEntered() const override { return entered.IsLocked(); }
    void Enter(bool withTransition, Callback callback) override;
    void Exit(bool withTransition, Callback callback) override;
    using IActivityService::Enter;
    using IActivityService::Exit;

protected:
    void OnInitialize(std::function<void(bool)> onDone) override;
    void OnDeinitialize(std::function<void()> onDone) override;

    // The activity window's show and hide; `done` gets whether it happened. Without a user-interface
    // service each reports success at once.
    virtual void ShowActivityWindow(std::function<void(bool)> done);
    virtual void HideActivityWindow(std::function<void(bool)> done);

    void FinishEntering(bool result);
    void CallExitCallback(bool result);

    std::shared_ptr<ActivityConfig> config;
    std::vector<Callback> enterCallback;
    bool enterWithTransition = true;
    std::vector<Callback> exitCallback;
    bool isAwaitingStateTransition = false;
    bool isAwaitingStateMachineStartup = false;
    bool isAwaitingStateTransitionDuringExit = false;
    bool lastExitStateWithTransition = true;
    bool wasActivityStateAborted = false;
    Semaphore entered;
    bool isEntering = false;
};

} // namespace Velmora
