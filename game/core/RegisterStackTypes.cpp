#include "game/core/RegisterStackTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "framework/core/GameSystem.h"
#include "game/core/GrabComponent.h"
#include "game/core/StackComponent.h"

void RegisterStackTypes(Engine::TypeRegistry& reg) {
    reg.Class<HoldpointComponent>("HoldpointComponent").Base<Engine::Component>();
    reg.Class<GrabComponent>("GrabComponent").Base<Engine::Component>();
    reg.Class<GrabmodifierComponent>("GrabmodifierComponent")
        .Base<Engine::Component>()
        .Field("grabSizeScale", &GrabmodifierComponent::grabSizeScale);
    reg.Class<GrabmodifierSystem>("GrabmodifierSystem").Base<Tavrin::GameSystem>();
}
