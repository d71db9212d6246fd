/*
 * Reuses instances of templates instead of creating one for every request. Registration creates a
 * group object and fills a free queue; GetObject moves an entry from the queue to the busy map,
 * and Return moves it back. All the maps are keyed by the template's name, which each instance
 * also bears. Returns by hand and by timer both end in Return, where the take number rejects stale
 * ones. A template must be registered before GetObject is called for it. The state is static and
 * has no lock, so calls must not overlap across threads.
 */
#include "framework/pooling/PoolingSystem.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace Tavrin::Pooling {

void PoolingSystem::Init(const std::vector<IPoolData*>& definitions, int capacity) {
    // A capacity below 1 leaves the current base value in place.
    if (capacity >= 1) baseCapacity = capacity;
    for (IPoolData* d : definitions)
        if (d) InitPool(*d);
}

void PoolingSystem::InitPool(std::shared_ptr<IPoolData> definition) {
    if (!definition) return;
    // Read before the move: the braces are evaluated left to right, so calling get() inside them
    // would find an emptied pointer.
    IPoolData* raw = definition.get();
    Register({std::move(definition), raw});
}

void PoolingSystem::InitPool(IPoolData& definition) {
    // Nothing is owned here, so the caller must keep the definition alive as long as its pool.
    Register({nullptr, &definition});
}

void PoolingSystem::InitPool(Engine::GameObject& prefab, int count, bool dontDestroy, float poolBackTime) {
    InitPool(std::make_shared<PoolingData>(prefab, count, dontDestroy, poolBackTime));
}

void PoolingSystem::Register(Definition definition) {
    Engine::GameObject* prefab = definition.data->Prefab();
    if (!prefab) throw std::logic_error("pool definition without a template");
    const std::string& name = prefab->name();
    if (dataDictionary.count(name)) {
        Engine::Log::Warning("Pool '" + name + "' is defined twice; the first definition stays");
        return;
    }
    IPoolData& data = *definition.data;
    // The entry must be stored before CreatePool runs, because ExtendPool looks the definition up
    // by name.
    dataDictionary[name] = std::move(definition);
    order_.push_back(name);
    CreatePool(name, data);
}

void PoolingSystem::CreatePool(const std::string& name, IPoolData& definition) {
    // For example, a capacity of 0 with a baseCapacity of 16 creates 16 instances.
    int count = definition.Capacity() > 0 ? definition.Capacity() : baseCapacity;
    poolDictionary[name];
    Engine::GameObject& group = Engine::GameObject::Create("[POOL] " + name + " group");
    group.AddComponent<PoolGroup>();
    if (definition.DontDestroy()) Engine::DontDestroyOnLoad(group);
    objectGroupDictinary[name] = Engine::Ref<Engine::GameObject>(&group);
    for (int i = 0; i < count; ++i)
        ExtendPool(name);
}

IPoolData& PoolingSystem::DefinitionOf(const std::string& name) {
    auto it = dataDictionary.find(name);
    if (it == dataDictionary.end()) throw std::logic_error("there is no pool of template '" + name + "'");
    return *it->second.data;
}

void PoolingSystem::ExtendPool(const std::string& name) {
    IPoolData& definition = DefinitionOf(name);
    Engine::GameObject* prefab = definition.Prefab();
    if (!prefab) throw std::logic_error("the template of pool '" + name + "' is gone");
    Engine::GameObject& instance = Engine::Instantiate(*prefab);
    if (definition.DontDestroy()) Engine::DontDestroyOnLoad(instance);
    // Returns find the pool through the instance's name, so it must match the key, and a taken
    // instance must not be renamed.
    instance.SetName(name);
    ObjectData data;
    data.gameObject = Engine::Ref<Engine::GameObject>(&instance);
    for (Engine::Component* c : definition.Components()) {
        if (!c) continue;
        // The definition lists the template's components; the instance's own are matched by exact
        // runtime class. If an instance has two of one class, the first is cached.
        std::type_index cls = typeid(*c);
        for (const auto& own : instance.components())
            if (std::type_index(typeid(*own)) == cls) {
                data.components[cls] = Engine::Ref<Engine::Component>(own.get());
                break;
            }
    }
    PoolEnqueue(name, std::move(data));
}

// The instance must be alive. Entries join at the back and GetObject takes from the front, so the
// longest-free one is reused first.
void PoolingSystem::PoolEnqueue(const std::string& name, ObjectData data) {
    Engine::GameObject& instance = *data.gameObject;
    if (Engine::GameObject* group = objectGroupDictinary[name].Get()) instance.transform().SetParent(&group->transform(), false);
    instance.SetActive(false);
    poolDictionary[name].push_back(std::move(data));
}

// Throws when no pool has the template's name. Two templates with the same name share one pool.
Engine::GameObject& PoolingSystem::GetObject(const Engine::GameObject& prefab) {
    const std::string& name = prefab.name();
    IPoolData& definition = DefinitionOf(name);
    std::deque<ObjectData>& queue = poolDictionary[name];
    // Instances destroyed while free (a scene load took them) are dropped.
    while (!queue.empty() && !queue.front().gameObject)
        queue.pop_front();
    // The queue is empty here, so the new instance is also its front.
    if (queue.empty()) ExtendPool(name);
    ObjectData data = std::move(queue.front());
    queue.pop_front();
    // The number travels with the entry through queue and busy map, so it grows over the
    // instance's whole life.
    data.take++;
    Engine::GameObject& instance = *data.gameObject;
    uint64_t id = instance.GetInstanceID();
    uint64_t take = data.take;
    busyDictionary[name][id] = std::move(data);
    if (definition.PoolTime() > 0) Schedule(name, instance, take, definition.PoolTime());
    instance.transform().SetParent(nullptr);
    instance.SetActive(true);
    return instance;
}

// Valid only for a taken instance; GetComponent calls it directly after GetObject.
const ObjectData& PoolingSystem::Busy(const Engine::GameObject& instance) {
    return *FindBusy(instance);
}

void PoolingSystem::Schedule(const std::string& name, Engine::GameObject& instance, uint64_t take, float seconds) {
    Engine::GameObject* group = objectGroupDictinary[name].Get();
    PoolGroup* host = group ? group->GetComponent<PoolGroup>() : nullptr;
    // Without a group there is no timer, and the instance stays out until it is returned by hand.
    if (!host) return;
    uint64_t id = instance.GetInstanceID();
    // The timer captures the id and take rather than the instance, so it holds no reference to an
    // object that may be destroyed meanwhile.
    host->InvokeRealtime([name, id, take] { Return(name, id, take); }, seconds);
}

void PoolingSystem::Return(const std::string& name, uint64_t id, uint64_t take) {
    auto pool = busyDictionary.find(name);
    if (pool == busyDictionary.end()) return;
    auto it = pool->second.find(id);
    // Say take 1 is due back after 5 seconds, but is returned by hand after 2 and taken again as
    // take 2. The old timer fires with 1, finds 2 and leaves the instance with its new user.
    if (it == pool->second.end() || it->second.take != take) return;
    // Moved out first, since erasing destroys the map's element.
    ObjectData data = std::move(it->second);
    pool->second.erase(it);
    // An instance destroyed while taken is dropped from the busy map and not queued.
    if (!data.gameObject) return;
    // A tween left running would go on changing the instance while it is free or after its next
    // take.
    Engine::Tweens::KillHierarchy(*data.gameObject);
    PoolEnqueue(name, std::move(data));
}

const ObjectData* PoolingSystem::FindBusy(const Engine::GameObject& instance) {
    auto pool = busyDictionary.find(instance.name());
    if (pool == busyDictionary.end()) return nullptr;
    auto it = pool->second.find(instance.GetInstanceID());
    if (it == pool->second.end()) return nullptr;
    return &it->second;
}

// A second return, or one of an instance Clear already freed, would queue it twice.
static const ObjectData* TakenOrWarn(const ObjectData* busy, const Engine::GameObject& instance) {
    if (!busy) Engine::Log::Warning("Pool: '" + instance.name() + "' is not taken from its pool; the return is ignored");
    return busy;
}

void PoolingSystem::Pool(Engine::GameObject& instance) {
    if (const ObjectData* busy = TakenOrWarn(FindBusy(instance), instance))
        Return(instance.name(), instance.GetInstanceID(), busy->take);
}

void PoolingSystem::Pool(Engine::GameObject& instance, float seconds) {
    // This adds to a timer set by the pool's own time, and the earlier one wins: with a pool time
    // of 5 and 2 seconds here, it returns after 2.
    if (const ObjectData* busy = TakenOrWarn(FindBusy(instance), instance))
        Schedule(instance.name(), instance, busy->take, seconds);
}

void PoolingSystem::PoolEverything(const Engine::GameObject& prefab) {
    ReturnAll(prefab.name());
}

void PoolingSystem::ReturnAll(const std::string& name) {
    auto pool = busyDictionary.find(name);
    if (pool == busyDictionary.end()) return;
    // Return erases from the map, so ids and takes are copied before the first call.
    std::vector<std::pair<uint64_t, uint64_t>> taken;
    for (const auto& [id, data] : pool->second)
        taken.emplace_back(id, data.take);
    for (const auto& [id, take] : taken)
        Return(name, id, take);
}

// Surviving pools get their taken instances back; the others lose their entries, so a later
// registration of the same name starts afresh.
void PoolingSystem::Clear() {
    std::vector<std::string> kept;
    for (const std::string& name : order_) {
        IPoolData& definition = *dataDictionary[name].data;
        if (!definition.DontDestroy()) {
            // Their instances and group go with the scene.
            poolDictionary.erase(name);
            objectGroupDictinary.erase(name);
            dataDictionary.erase(name);
            continue;
        }
        kept.push_back(name);
        ReturnAll(name);
    }
    // Replaced only after the loop, which still refers to names inside the old list.
    order_ = std::move(kept);
    // Drops the taken entries of forgotten pools; timers still pending for them then find nothing
    // to return.
    busyDictionary.clear();
}

// Includes instances destroyed while free until GetObject discards them. An unknown name gives 0
// and adds no entry.
size_t PoolingSystem::FreeCount(const std::string& name) {
    auto it = poolDictionary.find(name);
    return it == poolDictionary.end() ? 0 : it->second.size();
}

size_t PoolingSystem::BusyCount(const std::string& name) {
    auto it = busyDictionary.find(name);
    return it == busyDictionary.end() ? 0 : it->second.size();
}

// Forgets the bookkeeping only; instances and group objects are not destroyed.
void PoolingSystem::ResetForTests() {
    baseCapacity = 16;
    dataDictionary.clear();
    objectGroupDictinary.clear();
    poolDictionary.clear();
    busyDictionary.clear();
    order_.clear();
}

} // namespace Tavrin::Pooling
