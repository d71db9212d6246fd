#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/EGamestate.h"
#include "framework/core/FSMProcessor.h"
#include "framework/core/GameState.h"
#include "framework/core/GameStateSetuper.h"

#include <memory>
#include <vector>

namespace Tavrin {

// Builds the game states from the setupers, links their chains and activates the start order when
// the game starts; runs every state change.
class GameStateInstaller : public Engine::Component {
public:
    using Machine = FSMProcessor<EGamestate, std::shared_ptr<GameState>>;
    static constexpr int kStartPriority = 10;
    int StartPriority() const override { return kStartPriority; }

    bool useArray = true;
    bool getFromScene = true;
    std::vector<EGamestate> gameStatesOrder;
    EGamestate firstGameState = EGamestate::Loading;
    std::vector<Engine::Ref<GameStateSetuper>> gameStateSetupers;

    void Start() override;
    void ActivateStates();
    void ChangeGameState(EGamestate state);

    const Machine* machine() const { return fsm.get(); }

private:
    std::vector<GameStateSetuper*> Setupers() const;

    std::unique_ptr<Machine> fsm;
    std::vector<EGamestate> statesOrder;
};

} // namespace Tavrin
