#pragma once

#include "engine/core/Ref.h"
#include "framework/core/EGamestate.h"
#include "framework/core/GameSystem.h"

#include <memory>
#include <vector>

namespace Tavrin {

// A hook of a live system: called only while the system's component exists.
template <class I> struct SystemHook {
    Engine::Ref<GameSystem> owner;
    I* hook = nullptr;
};

// One game state: its systems split by hook, its sub-state chain and its extra screens. The hook
// lists are fixed at construction; the lists run each frame are swapped whole (never edited in
// place), so a state change made during a walk leaves that walk on the lists it started with.
class GameState : public std::enable_shared_from_this<GameState> {
public:
    using UpdateList = std::vector<SystemHook<IUpdating>>;
    using FixedList = std::vector<SystemHook<IFixedUpdating>>;

    GameState(EGamestate type, bool restarting, std::vector<EGamestate> additionalScreens,
              const std::vector<GameSystem*>& systems);

    // The chain becomes: begin states, this state, end states (one level deep).
    void ContactStates(const std::vector<GameState*>& begin, const std::vector<GameState*>& end);

    void Activate();
    void Deactivate(bool ignoreCheck);
    void RunUpdate();
    void RunFixedUpdate();

    EGamestate Type;
    bool isRestarting;
    bool isInited = false;
    std::vector<Engine::Ref<GameSystem>> Systems;
    std::vector<SystemHook<IIniting>> InitingSystem;
    std::vector<SystemHook<IDisposing>> DisposingSystem;
    std::shared_ptr<const UpdateList> setupedUpdateSystems;
    std::shared_ptr<const FixedList> setupedFixedUpdateSystem;
    std::shared_ptr<const UpdateList> UpdateSystems;
    std::shared_ptr<const FixedList> FixedUpdateSystems;
    // States are owned together by the installer's machine and Bootstrap; the chain only points.
    std::vector<GameState*> StatesIncludingSubstates;
    std::vector<EGamestate> AdditionalScreens;

private:
    void HandleScreens(bool isActivated);
    void PrepareUpdatingSystems();
    void HandleInit();
    void Dispose();
};

} // namespace Tavrin
