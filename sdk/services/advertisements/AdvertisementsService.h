#pragma once

#include "sdk/core/locator/CoreService.h"
#include "sdk/services/advertisements/AdvertisingIdentifierStatusProvider.h"
#include "sdk/services/advertisements/IAdvertisementsService.h"

#include <memory>

namespace Velmora::Advertisements {

// Answers the advertising identifier through the platform's provider, made at construction from the
// first provider class the type registry knows.
class AdvertisementsService : public CoreService, public virtual IAdvertisementsService {
public:
    AdvertisementsService();

    Engine::Task<std::shared_ptr<IAdvertisingIdentifierStatus>>
    GetAdvertisingIdentifierStatusAsync() override;

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    std::shared_ptr<AdvertisingIdentifierStatusProvider> advertisingIdentifierStatusProvider;
};

} // namespace Velmora::Advertisements
