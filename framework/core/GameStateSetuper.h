#pragma once

#include "engine/core/Component.h"
#include "framework/core/EGamestate.h"

#include <vector>

namespace Tavrin {

// Scene description of one game state; its systems are on its direct children.
class GameStateSetuper : public Engine::Component {
public:
    EGamestate type = EGamestate::Loading;
    bool isRestarting = false;
    bool useAdditionalScreens = false;
    bool useAdditionalStates = false;
    std::vector<EGamestate> allowedTransitions;
    std::vector<EGamestate> additionalStatesInTheBegining;
    std::vector<EGamestate> additionalStatesInTheEnd;
    std::vector<EGamestate> additionalScreens;
};

} // namespace Tavrin
