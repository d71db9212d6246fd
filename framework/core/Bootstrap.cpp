/*
 * Runs the life of a scene's game: clears old event handlers, offers the config and a fresh
 * GameData for injection, raises the start events, then drives the current state every frame and
 * fixed step. Most of the data is static, so it outlives the component unless OnDestroy or
 * ResetForTests drops it. Other code reaches it through the static calls.
 */
#include "framework/core/Bootstrap.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflection/TypeRegistry.h"
#include "framework/core/BuildSettings.h"
#include "framework/core/FrameworkTypes.h"
#include "framework/data/GameConfig.h"
#include "framework/data/GameData.h"
#include "framework/pooling/PoolingSystem.h"

namespace Tavrin {

Engine::TypeRegistry& Types() {
    return Engine::ContentLoader::Of(Engine::World::Current()).registry();
}

bool SystemRegistry::Add(GameSystem& system) {
    // typeid on a reference gives the object's real class: a PlayerGameData passed in is filed
    // under PlayerGameData, and looking up GameSystem does not find it.
    std::type_index type = typeid(system);
    if (index_.count(type)) return false;
    // Taken before the append, so it is the new entry's position. Entries are not removed singly,
    // which keeps stored positions valid until Clear empties both containers.
    index_[type] = order_.size();
    order_.emplace_back(&system);
    return true;
}

GameSystem* SystemRegistry::Find(std::type_index type) const {
    auto it = index_.find(type);
    return it == index_.end() ? nullptr : order_[it->second].Get();
}

void SystemRegistry::Clear() {
    order_.clear();
    index_.clear();
}

void Bootstrap::Awake() {
    // Handlers left from an earlier load of the scene are dropped before anyone subscribes.
    OnSaveEvent.Clear();
    OnGamePreStartEvent.Clear();
    OnGameStartEvent.Clear();
    OnStateChangedEvent.Clear();
}

void Bootstrap::Start() {
    if (config) itemsToInject.push_back(Injectable::Asset(config.Get()));
    // Made anew at each Start, so a reloaded scene begins with an empty record instead of the
    // previous one's.
    itemsToInject.push_back(Injectable::Record(std::make_shared<GameData>()));
    // Both objects are on offer by now, and all pre-start handlers finish before the first start
    // handler runs.
    OnGamePreStartEvent.Raise();
    OnGameStartEvent.Raise();
}

void Bootstrap::Update() {
    // Held for the walk: a system may change the state meanwhile.
    if (std::shared_ptr<GameState> state = currentState) state->RunUpdate();
}

void Bootstrap::FixedUpdate() {
    if (std::shared_ptr<GameState> state = currentState) state->RunFixedUpdate();
}

void Bootstrap::OnDestroy() {
    currentState.reset();
    gameStates.clear();
    systems.Clear();
}

void Bootstrap::SaveGame() {
    OnSaveEvent.Raise();
}

void Bootstrap::ChangeGameState(EGamestate state) {
    // Stored before the event, so handlers can already ask for the state being left. currentState
    // is not assigned here; the new state travels in the event.
    lastState = GetCurrentGamestate();
    OnStateChangedEvent.Raise(state);
}

EGamestate Bootstrap::GetCurrentGamestate() {
    return currentState ? currentState->Type : EGamestate{};
}

std::vector<std::string> Bootstrap::BuildScenes() {
    return Engine::ContentLoader::Of(Engine::World::Current())
        .LoadAsset<BuildSettings>(BuildSettings::kAssetPath)
        .scenes;
}

void Bootstrap::GameRestart(int32_t index) {
    std::vector<std::string> scenes = BuildScenes();
    // With three scenes, 0 to 2 pass; 3 or -1 is logged and the running game goes on.
    if (index < 0 || static_cast<size_t>(index) >= scenes.size()) {
        Engine::Log::Error("GameRestart: there is no scene of build index " + std::to_string(index) +
                           " (the build has " + std::to_string(scenes.size()) + ")");
        return;
    }
    // States end before the save, so whatever they change while deactivating is in place when the
    // save handlers run.
    for (const auto& state : gameStates)
        state->Deactivate(true);
    SaveGame();
    Pooling::PoolingSystem::Clear();
    // Asked during a frame, the load runs at the frame's end, so the caller's hook finishes on live objects.
    const std::string& name = scenes[static_cast<size_t>(index)];
    if (sceneLoader)
        sceneLoader(name);
    else
        Engine::ContentLoader::Of(Engine::World::Current()).LoadScene(name);
}

std::string Bootstrap::SystemName(std::type_index type) {
    return Types().NameOf(type);
}

void Bootstrap::ResetForTests() {
    currentState.reset();
    lastState = {};
    gameStates.clear();
    systems.Clear();
    // OnDestroy leaves this list alone, so it has to be emptied here or one test's objects would
    // reach the next.
    itemsToInject.clear();
    OnSaveEvent.Clear();
    OnGamePreStartEvent.Clear();
    OnGameStartEvent.Clear();
    OnStateChangedEvent.Clear();
    sceneLoader = nullptr;
    Pooling::PoolingSystem::ResetForTests();
}

} // namespace Tavrin
