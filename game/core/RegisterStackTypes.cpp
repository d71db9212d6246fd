/*
 * Describes the classes for carrying, piling and processing items to the type registry.
 * RegisterStackTypes calls RegisterCarrying for the holders, grabbers, sway and piles, then
 * RegisterMachines for the stockpiles and machinery. Both write into the same registry and keep
 * nothing themselves.
 */
#include "game/core/RegisterStackTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "framework/core/GameSystem.h"
#include "game/core/GrabComponent.h"
#include "game/core/MachineryComponent.h"
#include "game/core/PileComponent.h"
#include "game/core/StackComponent.h"
#include "game/core/StackSystem.h"
#include "game/core/StockpileComponent.h"
#include "game/core/SwaySystem.h"
#include "game/progression/UpgradeComponent.h"

namespace {
// StackComponent itself is not listed here: its entry is in RegisterPlayer, in
// RegisterCoreTypes.cpp. This function adds the hold point it hangs items on and the systems
// around it.
void RegisterCarrying(Engine::TypeRegistry& reg) {
    // No fields are listed because the class is an empty marker; StackComponent::Awake finds it by
    // type.
    reg.Class<HoldpointComponent>("HoldpointComponent").Base<Engine::Component>();
    reg.Class<GrabComponent>("GrabComponent").Base<Engine::Component>();
    reg.Class<GrabmodifierComponent>("GrabmodifierComponent")
        .Base<Engine::Component>()
        .Field("grabSizeScale", &GrabmodifierComponent::grabSizeScale);
    reg.Class<GrabmodifierSystem>("GrabmodifierSystem").Base<Tavrin::GameSystem>();
    reg.Class<StackSystem>("StackSystem")
        .Base<Tavrin::GameSystem>()
        .Field("counterTrasform", &StackSystem::counterTrasform)
        .Field("addPosition", &StackSystem::addPosition);
    using W = SwaySystem;
    reg.Class<W>("SwaySystem")
        .Base<Tavrin::GameSystem>()
        .Field("minStackHeight", &W::minStackHeight)
        .Field("integrityPerItem", &W::integrityPerItem)
        .Field("swayLerp", &W::swayLerp)
        .Field("swaySpeed", &W::swaySpeed)
        .Field("swayShake", &W::swayShake)
        .Field("swayStrength", &W::swayStrength)
        .Field("swaySpeedScale", &W::swaySpeedScale);
    // The capacity here belongs to PileComponent and is separate from the capacity fields of
    // StackComponent and StockpileComponent.
    reg.Class<PileComponent>("PileComponent")
        .Base<Engine::Component>()
        .Field("piles", &PileComponent::piles)
        .Field("capacity", &PileComponent::capacity);
}

void RegisterMachines(Engine::TypeRegistry& reg) {
    // The enum behind the stockpileType field of the next entry. Both enumerators are named
    // explicitly, so another one would need its own Value call.
    reg.Enum<StockpileType>("StockpileType").Value("Giving", StockpileType::Giving).Value("Grabbing", StockpileType::Grabbing);
    using S = StockpileComponent;
    reg.Class<S>("StockpileComponent")
        .Base<Engine::Component>()
        .Field("capacity", &S::capacity)
        .Field("itemType", &S::itemType)
        .Field("stackingPoint", &S::stackingPoint)
        .Field("stockpileType", &S::stockpileType)
        .Field("shouldRotate", &S::shouldRotate)
        .Field("grabSound", &S::grabSound);
    reg.Class<StockpileSystem>("StockpileSystem")
        .Base<Tavrin::GameSystem>()
        .Field("moveTime", &StockpileSystem::moveTime)
        .Field("grabCooldown", &StockpileSystem::grabCooldown);
    using M = MachineryComponent;
    // The base is EntityComponent, whose own entry is made by RegisterPlayer in
    // RegisterCoreTypes.cpp. Naming it as Engine::Component instead would drop that level from the
    // registered hierarchy.
    reg.Class<M>("MachineryComponent")
        .Base<EntityComponent>()
        .Field("speed", &M::speed)
        .Field("entityName", &M::entityName)
        .Field("modelTransform", &M::modelTransform)
        .Field("productPrefabs", &M::productPrefabs)
        .Field("inputTransform", &M::inputTransform)
        .Field("outputTransform", &M::outputTransform)
        .Field("speedUpgrade", &M::speedUpgrade)
        .Field("capacityUpgrade", &M::capacityUpgrade)
        .Field("inputStockpiles", &M::inputStockpiles)
        .Field("outputStockpiles", &M::outputStockpiles);
    reg.Class<MachinerySystem>("MachinerySystem").Base<Tavrin::GameSystem>();
    reg.Class<EntitiesRegisterSystem>("EntitiesRegisterSystem").Base<Tavrin::GameSystem>();
}
} // namespace

// The helpers sit in an unnamed namespace, so this function is the way to reach them from other
// sources.
void RegisterStackTypes(Engine::TypeRegistry& reg) {
    RegisterCarrying(reg);
    RegisterMachines(reg);
}
