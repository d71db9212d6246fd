/*
 * Fills the type registry with the types of each layer. RegisterLayerTypes is the entry point for
 * the whole set and ends with RegisterGameTypes, which goes through the game's own groups. Both
 * write to the registry they are given and keep no state.
 */
#include "game/RegisterGameTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "framework/RegisterFrameworkTypes.h"
#include "game/bank/RegisterBankTypes.h"
#include "game/core/RegisterCoreTypes.h"
#include "game/core/RegisterStorageTypes.h"
#include "game/core/WorkerComponent.h"
#include "game/progression/RegisterPrestigeTypes.h"
#include "game/progression/RegisterProgressionTypes.h"
#include "game/services/RegisterServicesGameTypes.h"
#include "sdk/ads/RegisterAdsTypes.h"
#include "sdk/ads/SdkSystem.h"
#include "sdk/core/locator/CoreBootstrap.h"
#include "sdk/services/RegisterServicesTypes.h"

void RegisterGameTypes(Engine::TypeRegistry& registry) {
    registry.Class<SdkSystem>("SdkSystem").Base<Tavrin::GameSystem>();
    RegisterCoreTypes(registry);
    RegisterStorageTypes(registry);
    RegisterBankTypes(registry);
    RegisterWorkerTypes(registry);
    RegisterGameServicesTypes(registry);
    RegisterProgressionTypes(registry);
    RegisterPrestigeTypes(registry);
}

// The order is part of the contract with callers: a new layer belongs after those it builds on,
// and game types stay last.
void RegisterLayerTypes(Engine::TypeRegistry& registry) {
    Velmora::CoreBootstrap::RegisterTypes(registry);
    Velmora::RegisterServicesTypes(registry);
    Quarlo::VarozIrivez::RegisterAdsTypes(registry);
    Tavrin::RegisterFrameworkTypes(registry);
    RegisterGameTypes(registry);
}
