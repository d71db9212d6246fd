/*
 * Turns the scene's setupers into linked game states and drives the changes between them. Start
 * builds the states, the machine and the system registry, hands them to Bootstrap and subscribes
 * to its two events; no state is activated until the game start event arrives. From then on a
 * change deactivates the machine's state, asks the machine to move and activates the state it then
 * holds.
 */
#include "framework/core/GameStateInstaller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "framework/core/Bootstrap.h"
#include "framework/core/FrameworkTypes.h"

#include <stdexcept>

namespace Tavrin {

namespace {
std::string Describe(const GameStateSetuper& s) {
    return "setuper '" + s.gameObject().name() + "' of state " + ToString(s.type);
}
} // namespace

// The scene search skips disabled or inactive setupers, while the explicit list takes each entry
// whatever its enabled state and throws on a missing one.
std::vector<GameStateSetuper*> GameStateInstaller::Setupers() const {
    std::vector<GameStateSetuper*> out;
    if (getFromScene) {
        for (GameStateSetuper* s : Engine::FindObjectsOfType<GameStateSetuper>())
            if (s->isActiveAndEnabled()) out.push_back(s);
        return out;
    }
    for (const auto& ref : gameStateSetupers) {
        if (!ref) throw std::logic_error("GameStateInstaller: an entry of gameStateSetupers is missing");
        out.push_back(ref.Get());
    }
    return out;
}

void GameStateInstaller::Start() {
    statesOrder = useArray ? gameStatesOrder : std::vector<EGamestate>{firstGameState};
    // The machine's first state is taken with front() below, which needs at least one entry.
    if (statesOrder.empty()) throw std::logic_error("GameStateInstaller: the start order is empty");
    fsm = std::make_unique<Machine>();
    SystemRegistry registry;
    std::vector<GameStateSetuper*> setupers = Setupers();
    std::vector<std::shared_ptr<GameState>> states;

    // First pass: every state has to exist before any chain is linked, because a setuper may name
    // a sub-state whose own setuper comes later.
    for (GameStateSetuper* setuper : setupers) {
        std::vector<GameSystem*> systems;
        Engine::Transform& parent = setuper->transform();
        // Only direct children count. An inactive child or one without a GameSystem is skipped, so
        // its system gets into neither the state nor the registry.
        for (int i = 0; i < parent.childCount(); ++i) {
            Engine::GameObject& child = parent.GetChild(i)->gameObject();
            if (!child.activeSelf()) continue;
            GameSystem* system = child.GetComponent<GameSystem>();
            if (!system) continue;
            // The registry is shared by all setupers, so a system class may occur once in the
            // whole game, not once per state.
            if (!registry.Add(*system))
                throw std::logic_error(Describe(*setuper) + ": a second system of class " +
                                       Types().NameOf(typeid(*system)) + " on '" + child.name() + "'");
            systems.push_back(system);
        }
        std::vector<EGamestate> screens =
            setuper->useAdditionalScreens ? setuper->additionalScreens : std::vector<EGamestate>{};
        auto state = std::make_shared<GameState>(setuper->type, setuper->isRestarting, std::move(screens), systems);
        // Checked ahead of AddState, which would also throw on a duplicate but could not name the
        // setuper.
        if (fsm->HasState(setuper->type))
            throw std::logic_error(Describe(*setuper) + ": that state has a setuper already");
        fsm->AddState(setuper->type, state, setuper->allowedTransitions);
        states.push_back(std::move(state));
    }

    // The raw pointers handed out stay valid because the machine and Bootstrap share ownership of
    // the states.
    auto lookup = [&](const GameStateSetuper& setuper, const std::vector<EGamestate>& ids) {
        std::vector<GameState*> out;
        for (EGamestate id : ids) {
            if (!fsm->HasState(id))
                throw std::logic_error(Describe(setuper) + ": sub-state " + ToString(id) + " is not installed");
            out.push_back(fsm->GetState(id).get());
        }
        return out;
    };
    for (GameStateSetuper* setuper : setupers) {
        if (!setuper->useAdditionalStates) continue;
        std::vector<GameState*> begin = lookup(*setuper, setuper->additionalStatesInTheBegining);
        std::vector<GameState*> end = lookup(*setuper, setuper->additionalStatesInTheEnd);
        fsm->GetState(setuper->type)->ContactStates(begin, end);
    }

    // SetState neither checks transitions nor activates; it only gives the machine its starting
    // point.
    fsm->SetState(statesOrder.front());
    Bootstrap::gameStates = std::move(states);
    Bootstrap::systems = std::move(registry);
    Bootstrap::currentState = fsm->State;
    Bootstrap::OnGameStartEvent.Add(this, &GameStateInstaller::ActivateStates);
    Bootstrap::OnStateChangedEvent.Add(this, &GameStateInstaller::ChangeGameState);
}

void GameStateInstaller::ActivateStates() {
    fsm->State->Activate();
    // The remaining entries are ordinary guarded changes. With the order {Loading, Gameplay},
    // Loading is activated first, and Gameplay follows only if Loading's allowedTransitions
    // contain it.
    for (size_t i = 1; i < statesOrder.size(); ++i)
        ChangeGameState(statesOrder[i]);
}

void GameStateInstaller::ChangeGameState(EGamestate state) {
    // Has to come before ChangeState, after which fsm->State no longer points to the state being
    // left.
    fsm->State->Deactivate(false);
    fsm->ChangeState(state);
    fsm->State->Activate();
    // Read from the machine again, so if a hook inside Activate changed the state once more, the
    // newest one is stored.
    Bootstrap::currentState = fsm->State;
}

} // namespace Tavrin
