#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "framework/core/EGamestate.h"
#include "framework/core/GameState.h"
#include "framework/core/GameSystem.h"
#include "framework/core/Injectable.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Tavrin {

class GameConfig;

// The registered systems of a scene: one per exact class, in registration order.
class SystemRegistry {
public:
    // False when a system of that class is registered already.
    bool Add(GameSystem& system);
    GameSystem* Find(std::type_index type) const;
    const std::vector<Engine::Ref<GameSystem>>& InOrder() const { return order_; }
    void Clear();

private:
    std::vector<Engine::Ref<GameSystem>> order_;
    std::unordered_map<std::type_index, size_t> index_;
};

// The scene's entry point: starts the game after the installers, runs the current state's hooks
// every frame and fixed step, and offers the static calls every system uses.
class Bootstrap : public Engine::Component {
public:
    static constexpr int kStartPriority = 500;
    int StartPriority() const override { return kStartPriority; }

    Engine::Ref<GameConfig> config;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    // The scene's states and systems go with it; the offered objects stay (see itemsToInject).
    void OnDestroy() override;
    // No save at pause or exit.
    void OnApplicationQuit() override {}

    static void SaveGame();
    static void ChangeGameState(EGamestate state);
    static EGamestate GetCurrentGamestate();
    static EGamestate GetLastGamestate() { return lastState; }
    // The system registered under exactly class T; throws naming T when none is.
    template <class T> static T& GetSystem() {
        GameSystem* s = systems.Find(typeid(T));
        if (!s) throw std::logic_error("no game system of class " + SystemName(typeid(T)) + " is registered");
        return static_cast<T&>(*s);
    }
    // Ends every state, saves, empties the pool and loads the scene of that build index at the end
    // of the frame. An index outside the build list is refused before anything happens.
    static void GameRestart(int32_t index);

    static inline std::shared_ptr<GameState> currentState;
    static inline EGamestate lastState{};
    static inline std::vector<std::shared_ptr<GameState>> gameStates;
    static inline SystemRegistry systems;
    // Process-wide and never cleared: a later scene's objects stand behind the earlier ones and win.
    static inline std::vector<Injectable> itemsToInject;

    static inline Engine::Event<> OnSaveEvent;
    static inline Engine::Event<> OnGamePreStartEvent;
    static inline Engine::Event<> OnGameStartEvent;
    static inline Engine::Event<EGamestate> OnStateChangedEvent;

    // The scenes of the build, by index (index 0 is the bank). Loads go through `sceneLoader`, the
    // content loader's scene load unless a test replaces it.
    static std::vector<std::string> BuildScenes();
    static inline std::function<void(const std::string&)> sceneLoader;

    // Forgets every static of the framework (tests start from a clean process state).
    static void ResetForTests();

private:
    static std::string SystemName(std::type_index type);
};

} // namespace Tavrin
