#pragma once

#include "engine/threads/Task.h"
#include "sdk/core/locator/ICoreService.h"
#include "sdk/services/advertisements/IAdvertisingIdentifierStatus.h"

#include <memory>

namespace Velmora::Advertisements {

class IAdvertisementsService : public virtual ICoreService {
public:
    // The platform's answer; null when the service has no provider.
    virtual Engine::Task<std::shared_ptr<IAdvertisingIdentifierStatus>>
    GetAdvertisingIdentifierStatusAsync() = 0;
};

} // namespace Velmora::Advertisements
