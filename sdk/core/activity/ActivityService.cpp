/*
 * Runs a shared mode as a count of enters and exits. The first Enter shows the window and the last
 * Exit hides it; calls in between only move the count. Callbacks wait in two lists, which
 * FinishEntering and CallExitCallback empty with a single result for everyone waiting. The show
 * and hide steps here report success before they return, but an override may report later, and the
 * isEntering flag covers that gap.
 */
#include "sdk/core/activity/ActivityService.h"

#include "sdk/core/config/Config.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/locator/Exceptions.h"
#include "sdk/core/logging/Log.h"

namespace Velmora {

namespace {
// Takes the combined callback out before calling it, so a callback may enter or exit again.
void CallAll(std::vector<IActivityService::Callback>& callbacks, bool result) {
    // Callbacks queued while the loop runs land in the emptied member list and wait for the next
    // call, so they cannot invalidate the iteration.
    auto taken = std::move(callbacks);
    callbacks.clear();
    for (auto& callback : taken)
        if (callback) callback(result);
}
} // namespace

void ActivityService::OnInitialize(std::function<void(bool)> onDone) {
    // After this step config is not null: without a configuration tree or a usable node, a default
    // ActivityConfig with the key "activity" stands in.
    if (auto tree = Core::Config()) config = tree->GetConfigNode<ActivityConfig>();
    if (!config) config = std::make_shared<ActivityConfig>();
    // No state service (Core::States) or plug-in service (Core::Plugins) exists here, so there is
    // nothing to follow.
    onDone(true);
}

void ActivityService::OnDeinitialize(std::function<void()> onDone) {
    onDone();
}

void ActivityService::Enter(bool withTransition, Callback callback) {
    Log::Info("Activity Enter");
    enterWithTransition = withTransition;
    entered.Raise();

    if (isAwaitingStateTransitionDuringExit) {
        isAwaitingStateTransitionDuringExit = false;
        CallExitCallback(false);
        if (callback) callback(true);
        return;
    }
    // The count already includes this call, so 2 or more means another party is inside. While the
    // show is still pending the callback joins the queue and shares its result; otherwise it is
    // answered at once.
    if (entered.Value() >= 2) {
        Log::InfoFormat("Activity was already entered. Raising entered state to '{0}'", entered.Value());
        if (isEntering) {
            enterCallback.push_back(std::move(callback));
        } else if (callback) {
            callback(true);
        }
        return;
    }
    isEntering = true;
    enterCallback.push_back(std::move(callback));
    ShowActivityWindow([this](bool shown) {
        if (!shown)
            Log::Error("Something is interfering with ActivityWindow while Activity is using it. This should never happen!");
        FinishEntering(shown);
    });
}

void ActivityService::Exit(bool withTransition, Callback callback) {
    Log::Info("Activity Exit");
    exitCallback.push_back(std::move(callback));
    // Released only when held, so an exit without an enter leaves the count at 0.
    if (entered.IsUnlocked()) {
        CallExitCallback(false);
        Exceptions::Throw(InvalidOperationException("Trying to exit Activity when it was not entered"));
        return;
    }
    entered.Release();
    if (entered.IsLocked()) {
        Log::InfoFormat("Activity entered state released. Current entered state is '{0}'", entered.Value());
        return;
    }
    lastExitStateWithTransition = withTransition;
    if (isAwaitingStateMachineStartup || isAwaitingStateTransition) {
        Log::Info(isAwaitingStateMachineStartup ? "Exit Activity during state during state machine startup wait"
                                                : "Exit Activity during state transition wait");
        isAwaitingStateMachineStartup = false;
        isAwaitingStateTransition = false;
        FinishEntering(false);
        CallExitCallback(true);
        return;
    }
    const std::string stateKey = config ? config->activityStateKey : std::string();
    // The result of hiding only changes what is logged. The count is read again when the hide
    // reports back, because an Enter may have come in meanwhile; the exit callbacks then stay
    // queued.
    HideActivityWindow([this, stateKey](bool hidden) {
        if (hidden) {
            Log::InfoFormat("Hide Activity Window Success. Leaving ActivityState '{0}'", stateKey);
        } else {
            Log::Info("Hide Activity Window Fail.");
            if (!IsEntered()) Log::Info("Leaving ActivityState on exit cancel");
        }
        // Without a state service there is no state to leave: the exit is complete.
        if (!IsEntered()) CallExitCallback(true);
    });
}

void ActivityService::ShowActivityWindow(std::function<void(bool)> done) {
    Log::Info("Activity cannot show ActivityWindow. Reporting successful show anyways.");
    done(true);
}

void ActivityService::HideActivityWindow(std::function<void(bool)> done) {
    Log::Info("Activity cannot hide ActivityWindow. Reporting successful hide anyways.");
    done(true);
}

void ActivityService::FinishEntering(bool result) {
    Log::InfoFormat("Activity finish entering with result '{0}'", result);
    // Cleared before the callbacks run, so one that calls Enter again is answered at once instead
    // of joining a queue that has just been taken.
    isEntering = false;
    CallAll(enterCallback, result);
}

void ActivityService::CallExitCallback(bool result) {
    Log::InfoFormat("Activity call exit callback with result '{0}'", result);
    CallAll(exitCallback, result);
}

} // namespace Velmora
