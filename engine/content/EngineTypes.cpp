#include "engine/content/EngineTypes.h"

namespace Engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.Class<Object>("Engine.Object").Abstract();
    registry.Class<Component>("Engine.Component").Base<Object>().Abstract();
    registry.Class<Transform>("Engine.Transform").Base<Component>();
    registry.Class<GameObject>("Engine.GameObject").Base<Object>();
    registry.Class<ScriptableObject>("Engine.ScriptableObject").Base<Object>().Abstract();
}

} // namespace Engine
