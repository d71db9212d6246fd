#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/pooling/IPoolData.h"
#include "framework/pooling/Pool.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Tavrin::Pooling {

// A pooled instance and its cached components by class.
struct ObjectData {
    Engine::Ref<Engine::GameObject> gameObject;
    std::unordered_map<std::type_index, Engine::Ref<Engine::Component>> components;
    // Counts the takes, so a timed return scheduled by an earlier take does nothing.
    uint64_t take = 0;
};

// Hosts the real-time returns of a pool's instances on its group object.
class PoolGroup : public Engine::Component {};

// Instances of scene templates, keyed by the template's name, kept for the process; the pools of
// definitions that do not survive scene loads are forgotten by Clear.
class PoolingSystem {
public:
    static inline int baseCapacity = 16;

    static void Init(const std::vector<IPoolData*>& definitions, int capacity);
    // Registers the definition and creates its pool; the first definition of a name wins.
    static void InitPool(std::shared_ptr<IPoolData> definition);
    static void InitPool(IPoolData& definition);
    static void InitPool(Engine::GameObject& prefab, int count, bool dontDestroy, float poolBackTime);

    // The oldest free instance (a new one when none is free), shown at the scene root.
    static Engine::GameObject& GetObject(const Engine::GameObject& prefab);
    template <class... T> static Engine::GameObject& GetComponent(const Engine::GameObject& prefab, T*&... out) {
        static_assert(sizeof...(T) >= 1 && sizeof...(T) <= 3, "one to three components");
        Engine::GameObject& instance = GetObject(prefab);
        const ObjectData& data = Busy(instance);
        ((out = Cached<T>(data)), ...);
        return instance;
    }

    static void Pool(Engine::GameObject& instance);
    static void Pool(Engine::GameObject& instance, float seconds);
    static void PoolEverything(const Engine::GameObject& prefab);
    static void Clear();

    static size_t FreeCount(const std::string& name);
    static size_t BusyCount(const std::string& name);
    static bool HasPool(const std::string& name) { return dataDictionary.count(name) != 0; }

    static void ResetForTests();

    struct Definition {
        std::shared_ptr<IPoolData> owned;
        IPoolData* data = nullptr;
    };
    static inline std::map<std::string, Definition> dataDictionary;
    static inline std::map<std::string, Engine::Ref<Engine::GameObject>> objectGroupDictinary;
    static inline std::map<std::string, std::deque<ObjectData>> poolDictionary;
    static inline std::map<std::string, std::unordered_map<uint64_t, ObjectData>> busyDictionary;

private:
    static void Register(Definition definition);
    static void CreatePool(const std::string& name, IPoolData& definition);
    static void ExtendPool(const std::string& name);
    static void PoolEnqueue(const std::string& name, ObjectData data);
    static void Schedule(const std::string& name, Engine::GameObject& instance, uint64_t take, float seconds);
    static void Return(const std::string& name, uint64_t id, uint64_t take);
    static const ObjectData& Busy(const Engine::GameObject& instance);
    static const ObjectData* FindBusy(const Engine::GameObject& instance);
    static void ReturnAll(const std::string& name);
    static IPoolData& DefinitionOf(const std::string& name);
    template <class T> static T* Cached(const ObjectData& data) {
        auto it = data.components.find(typeid(T));
        return it == data.components.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
    }
    // Definitions in registration order, for Clear.
    static inline std::vector<std::string> order_;
};

} // namespace Tavrin::Pooling
