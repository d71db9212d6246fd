#include "sdk/services/advertisements/AdvertisingIdentifierStatusProvider.h"

#include <exception>

namespace Velmora::Advertisements {

Engine::Task<AdvertisingIdentifierStatusProvider::StatusPtr>
AdvertisingIdentifierStatusProvider::GetAdvertisingIdentifierStatus() {
    if (isGettingAdvertisingIdentifierStatus && taskCompletionSource) return taskCompletionSource->GetTask();
    isGettingAdvertisingIdentifierStatus = true;
    taskCompletionSource.emplace();
    Engine::Task<StatusPtr> pending = taskCompletionSource->GetTask();
    try {
        RequestAdvertisingIdentifierStatus();
    } catch (...) {
        // Nothing will answer this request: fail it and let the next call ask again.
        Engine::TaskCompletionSource<StatusPtr> failed = std::move(*taskCompletionSource);
        taskCompletionSource.reset();
        isGettingAdvertisingIdentifierStatus = false;
        failed.TrySetException(std::current_exception());
    }
    return pending;
}

void AdvertisingIdentifierStatusProvider::OnAdvertisingIdentifierStatusReceived(StatusPtr status) {
    if (!taskCompletionSource) return;
    // Cleared first, so a caller resumed by the completion starts a new request.
    Engine::TaskCompletionSource<StatusPtr> completed = std::move(*taskCompletionSource);
    taskCompletionSource.reset();
    isGettingAdvertisingIdentifierStatus = false;
    completed.TrySetResult(std::move(status));
}

} // namespace Velmora::Advertisements
