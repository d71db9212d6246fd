#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace Engine {
class TypeRegistry;
}

namespace Tavrin {

class PlayerData;
class GameData;
class GameConfig;

// Marks a registered field as an injection slot: the injection pass sets it to every offered object
// of its declared type (or a derived one), the last match winning. Slots are non-serialised, so
// copies and the JSON of a system never carry an injected record.
struct Inject {};

// Hooks a game system opts into; the game states call them.
class IGameSystem {
public:
    virtual ~IGameSystem() = default;
};
class IIniting : public virtual IGameSystem {
public:
    virtual void OnInit() = 0;
};
class IUpdating : public virtual IGameSystem {
public:
    virtual void OnUpdate() = 0;
};
class IFixedUpdating : public virtual IGameSystem {
public:
    virtual void OnFixedUpdate() = 0;
};
class IDisposing : public virtual IGameSystem {
public:
    virtual void OnDispose() = 0;
};

// Base of every game system: a component on a child of a state's setuper. The three records are
// filled by injection before any hook runs.
class GameSystem : public Engine::Component, public virtual IGameSystem {
protected:
    std::shared_ptr<PlayerData> player;
    Engine::Ref<GameConfig> config;
    std::shared_ptr<GameData> game;

    friend void RegisterGameSystemTypes(Engine::TypeRegistry&);
    friend struct GameSystemAccess;
};

// Read access to the injected records, for tests and the record viewer.
struct GameSystemAccess {
    static const std::shared_ptr<PlayerData>& Player(const GameSystem& s) { return s.player; }
    static GameConfig* Config(const GameSystem& s) { return s.config.Get(); }
    static const std::shared_ptr<GameData>& Game(const GameSystem& s) { return s.game; }
};

} // namespace Tavrin
