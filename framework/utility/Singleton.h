#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Tavrin {

// The first live instance of T records itself.
template <class T> class Singleton : public Engine::Component {
public:
    static inline Engine::Ref<T> Instance;
    void Awake() override {
        if (!Instance) Instance = Engine::Ref<T>(static_cast<T*>(this));
    }
};

// Like Singleton, kept across scene loads; a later copy destroys its own object.
template <class T> class DontDestroySingleton : public Engine::Component {
public:
    static inline Engine::Ref<T> Instance;
    void Awake() override {
        if (Instance && Instance.Get() != static_cast<T*>(this)) {
            Engine::Destroy(gameObject());
            return;
        }
        Instance = Engine::Ref<T>(static_cast<T*>(this));
        Engine::DontDestroyOnLoad(gameObject());
    }
};

} // namespace Tavrin
