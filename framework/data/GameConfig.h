#pragma once

#include "engine/content/ScriptableObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Tavrin {

// The configuration asset given to every system.
class GameConfig : public Engine::ScriptableObject {
public:
    // The mission assets in order.
    std::vector<Engine::Ref<Engine::ScriptableObject>> missions;
};

} // namespace Tavrin
