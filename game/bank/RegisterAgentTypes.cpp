/*
 * Registers the agents of a robbery and DangerSystem with the reflection registry, giving each a
 * string name, its base class and, for three of them, one field.
 */
#include "game/bank/RegisterAgentTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "framework/core/GameSystem.h"
#include "game/bank/BanditComponent.h"
#include "game/bank/BanditPointComponent.h"
#include "game/bank/DangerComponent.h"
#include "game/bank/DangerSystem.h"
#include "game/bank/GuardComponent.h"
#include "game/bank/HostageComponent.h"
#include "game/bank/LootingPoint.h"
#include "game/bank/ThiefComponent.h"
#include "game/bank/VictimComponent.h"

// The compiler does not tie a name string to its member: renaming a member forces a change to the
// pointer but leaves the string as it was, so change both together.
void RegisterAgentTypes(Engine::TypeRegistry& reg) {
    reg.Class<BanditComponent>("BanditComponent")
        .Base<Engine::Component>()
        .Field("isAiming", &BanditComponent::isAiming);
    reg.Class<ThiefComponent>("ThiefComponent").Base<Engine::Component>();
    reg.Class<BanditPointComponent>("BanditPointComponent").Base<Engine::Component>();
    reg.Class<LootingPoint>("LootingPoint").Base<Engine::Component>();
    reg.Class<DangerComponent>("DangerComponent").Base<Engine::Component>();
    // This one derives from GameSystem, unlike the components around it, so its Base call differs.
    reg.Class<DangerSystem>("DangerSystem").Base<Tavrin::GameSystem>();
    reg.Class<GuardComponent>("GuardComponent").Base<Engine::Component>();
    reg.Class<VictimComponent>("VictimComponent")
        .Base<Engine::Component>()
        .Field("runningSpeed", &VictimComponent::runningSpeed);
    reg.Class<HostageComponent>("HostageComponent")
        .Base<Engine::Component>()
        .Field("hostageSpeed", &HostageComponent::hostageSpeed);
}
