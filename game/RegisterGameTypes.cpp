#include "game/RegisterGameTypes.h"

#include "framework/RegisterFrameworkTypes.h"
#include "sdk/ads/RegisterAdsTypes.h"
#include "sdk/core/locator/CoreBootstrap.h"
#include "sdk/services/RegisterServicesTypes.h"

void RegisterGameTypes(Engine::TypeRegistry& registry) {
    (void)registry; // the game's classes register here as they are built
}

void RegisterLayerTypes(Engine::TypeRegistry& registry) {
    Velmora::CoreBootstrap::RegisterTypes(registry);
    Velmora::RegisterServicesTypes(registry);
    Quarlo::VarozIrivez::RegisterAdsTypes(registry);
    Tavrin::RegisterFrameworkTypes(registry);
    RegisterGameTypes(registry);
}
