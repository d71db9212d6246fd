/*
 * Describes the customer, donation and queue components and two systems to the reflection
 * registry, then calls the registration functions for agents, robbery and security. One call to
 * RegisterBankTypes therefore covers all four groups.
 */
#include "game/bank/RegisterBankTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "game/bank/ClientComponent.h"
#include "game/bank/ClientsSystem.h"
#include "game/bank/DonationComponent.h"
#include "game/bank/QueueComponent.h"
#include "game/bank/QueueSystem.h"
#include "game/bank/RegisterAgentTypes.h"
#include "game/bank/RegisterRobberyTypes.h"
#include "game/bank/RegisterSecurityTypes.h"

void RegisterBankTypes(Engine::TypeRegistry& reg) {
    using C = ClientComponent;
    reg.Class<C>("ClientComponent")
        .Base<Engine::Component>()
        .Field("isImportant", &C::isImportant)
        .Field("timerQueue", &C::timerQueue)
        .Field("bar", &C::bar)
        .Field("fillbarr", &C::fillbarr)
        .Field("pathEndThreshold", &C::pathEndThreshold);
    reg.Class<DonationComponent>("DonationComponent").Base<Engine::Component>();
    using Q = QueueComponent;
    // maxItems is flagged NonPublic: RebuildItemsCapacity overwrites it from startItems and the
    // storage levels whenever the queue is enabled, so startItems is the value to tune. maxSize
    // must be above 0 for the queue to have places.
    reg.Class<Q>("QueueComponent")
        .Base<Engine::Component>()
        .Field("maxSize", &Q::maxSize)
        .Field("startItems", &Q::startItems)
        .Field("maxItems", &Q::maxItems, Engine::FieldFlags::NonPublic);
    // RebuildQueue multiplies gapSize by a customer's index to place it in the line.
    reg.Class<QueueSystem>("QueueSystem").Base<Tavrin::GameSystem>().Field("gapSize", &QueueSystem::gapSize);
    using S = ClientsSystem;
    // nextClientTime and nextCapacityUpdate carry the NonPublic flag, which sets them apart from
    // the fields before them.
    reg.Class<S>("ClientsSystem")
        .Base<Tavrin::GameSystem>()
        .Field("quickClientsStage", &S::quickClientsStage)
        .Field("newClientCooldown", &S::newClientCooldown)
        .Field("minCapacity", &S::minCapacity)
        .Field("curCapacity", &S::curCapacity)
        .Field("newCapacityCooldown", &S::newCapacityCooldown)
        .Field("clientTemplate", &S::clientTemplate)
        .Field("isSpeedhacking", &S::isSpeedhacking)
        .Field("minStackSize", &S::minStackSize)
        .Field("maxStackSize", &S::maxStackSize)
        .Field("itemPrefabs", &S::itemPrefabs)
        .Field("spawnPointTransform", &S::spawnPointTransform)
        .Field("nextClientTime", &S::nextClientTime, Engine::FieldFlags::NonPublic)
        .Field("nextCapacityUpdate", &S::nextCapacityUpdate, Engine::FieldFlags::NonPublic);
    RegisterAgentTypes(reg);
    RegisterRobberyTypes(reg);
    RegisterSecurityTypes(reg);
}
