#pragma once

#include "engine/threads/TaskCompletionSource.h"
#include "sdk/services/advertisements/IAdvertisingIdentifierStatus.h"

#include <memory>
#include <optional>

namespace Velmora::Advertisements {

// Answers the advertising-identifier status, one platform request at a time: calls made while a
// request is pending share its answer; nothing is cached. Main thread only.
class AdvertisingIdentifierStatusProvider
    : public std::enable_shared_from_this<AdvertisingIdentifierStatusProvider> {
public:
    using StatusPtr = std::shared_ptr<IAdvertisingIdentifierStatus>;

    virtual ~AdvertisingIdentifierStatusProvider() = default;

    // Fails when the platform request cannot be made; the next call then tries again.
    Engine::Task<StatusPtr> GetAdvertisingIdentifierStatus();
    // Completes the pending request.
    void OnAdvertisingIdentifierStatusReceived(StatusPtr status);

protected:
    // Starts the platform request; throws when it cannot be made.
    virtual void RequestAdvertisingIdentifierStatus() = 0;

private:
    bool isGettingAdvertisingIdentifierStatus = false;
    std::optional<Engine::TaskCompletionSource<StatusPtr>> taskCompletionSource;
};

} // namespace Velmora::Advertisements
