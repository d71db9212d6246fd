/*
 * Runs one game state together with its sub-states. The constructor sorts the systems into one
 * list per hook, ContactStates sets the order of the chain, and activation and the per-frame runs
 * then walk that chain, so a sub-state's hooks run through the state that heads the walk.
 * Activation empties the per-frame lists and brings them back through a main-thread post, while
 * isInited ties OnInit to OnDispose for restarting states.
 */
#include "framework/core/GameState.h"

#include "engine/threads/MainThread.h"
#include "framework/ui/UIManager.h"

namespace Tavrin {

namespace {
// Keeps the order of the systems; a system with several hooks lands in several lists, and one
// without the hook is left out.
template <class I> void Split(const std::vector<GameSystem*>& systems, std::vector<SystemHook<I>>& out) {
    for (GameSystem* s : systems)
        if (auto* hook = dynamic_cast<I*>(s)) out.push_back({Engine::Ref<GameSystem>(s), hook});
}
// One shared empty list per list type gives the per-frame pointers a non-null value, which the run
// methods dereference without a check.
template <class L> const std::shared_ptr<const L>& Empty() {
    static const std::shared_ptr<const L> empty = std::make_shared<const L>();
    return empty;
}
} // namespace

GameState::GameState(EGamestate type, bool restarting, std::vector<EGamestate> additionalScreens,
                     const std::vector<GameSystem*>& systems)
    : Type(type), isRestarting(restarting), AdditionalScreens(std::move(additionalScreens)) {
    for (GameSystem* s : systems)
        Systems.emplace_back(s);
    Split(systems, InitingSystem);
    Split(systems, DisposingSystem);
    UpdateList updating;
    FixedList fixed;
    Split(systems, updating);
    Split(systems, fixed);
    setupedUpdateSystems = std::make_shared<const UpdateList>(std::move(updating));
    setupedFixedUpdateSystem = std::make_shared<const FixedList>(std::move(fixed));
    UpdateSystems = Empty<UpdateList>();
    FixedUpdateSystems = Empty<FixedList>();
    StatesIncludingSubstates.push_back(this);
}

// With begin {Shared} and end {PointersShared}, Gameplay's chain becomes Shared, Gameplay,
// PointersShared. Only the given states are inserted, not their own chains.
void GameState::ContactStates(const std::vector<GameState*>& begin, const std::vector<GameState*>& end) {
    std::vector<GameState*> chain = begin;
    chain.insert(chain.end(), StatesIncludingSubstates.begin(), StatesIncludingSubstates.end());
    chain.insert(chain.end(), end.begin(), end.end());
    StatesIncludingSubstates = std::move(chain);
}

void GameState::Activate() {
    for (GameState* s : StatesIncludingSubstates) {
        // Only the activated state opens the screen of its own id; a sub-state adds just its
        // additional screens.
        s->HandleScreens(s == this);
        s->PrepareUpdatingSystems();
        s->HandleInit();
    }
}

void GameState::HandleScreens(bool isActivated) {
    if (isActivated) UIManager::OpenScreen(Type);
    for (EGamestate id : AdditionalScreens)
        UIManager::OpenScreenAdditionaly(id);
}

void GameState::PrepareUpdatingSystems() {
    // The state has to be owned by a shared_ptr: without one the weak pointer below is empty and
    // these lists would stay empty.
    UpdateSystems = Empty<UpdateList>();
    FixedUpdateSystems = Empty<FixedList>();
    // The lists come back after this frame; a state gone by then (a restart) is left alone.
    Engine::MainThread::Post([weak = weak_from_this()] {
        if (auto self = weak.lock()) {
            self->UpdateSystems = self->setupedUpdateSystems;
            self->FixedUpdateSystems = self->setupedFixedUpdateSystem;
        }
    });
}

void GameState::HandleInit() {
    // A restarting state runs OnInit on every activation, any other state only on its first.
    if (!isRestarting && isInited) return;
    for (const auto& s : InitingSystem)
        if (s.owner) s.hook->OnInit();
    isInited = true;
}

void GameState::Dispose() {
    for (const auto& s : DisposingSystem)
        if (s.owner) s.hook->OnDispose();
}

void GameState::Deactivate(bool ignoreCheck) {
    // This path disposes this state's own systems alone, whatever its flags, and leaves isInited
    // as it is.
    if (ignoreCheck) {
        Dispose();
        return;
    }
    for (GameState* s : StatesIncludingSubstates) {
        if (!s->isRestarting || !s->isInited) continue;
        s->Dispose();
        s->isInited = false;
    }
}

void GameState::RunUpdate() {
    for (GameState* s : StatesIncludingSubstates) {
        // A hook may swap UpdateSystems during the walk; the local pointer keeps this loop on its
        // list. States later in the chain are read when reached, so one just activated again shows
        // its empty list.
        std::shared_ptr<const UpdateList> list = s->UpdateSystems;
        for (const auto& h : *list)
            if (h.owner) h.hook->OnUpdate();
    }
}

void GameState::RunFixedUpdate() {
    for (GameState* s : StatesIncludingSubstates) {
        std::shared_ptr<const FixedList> list = s->FixedUpdateSystems;
        for (const auto& h : *list)
            if (h.owner) h.hook->OnFixedUpdate();
    }
}

} // namespace Tavrin
