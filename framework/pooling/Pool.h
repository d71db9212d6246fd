/*
 * Supplies the two kinds of pool definition, one edited as an asset and one filled in by code,
 * which the pooling system reads through the same interface.
 */
#pragma once

#include "engine/content/ScriptableObject.h"
#include "framework/pooling/IPoolData.h"

namespace Tavrin::Pooling {

// A pool definition kept as a content asset.
class Pool : public Engine::ScriptableObject, public IPoolData {
public:
    // Instances created up front; zero or less selects the pooling system's baseCapacity.
    int capacity = 0;
    // Seconds until a taken instance returns by itself; zero or less means no timed return.
    float poolTime = 0;
    bool dontDestroy = false;
    Engine::Ref<Engine::GameObject> prefab;
    // Components of the template, not of the instances; the pooling system finds each instance's
    // counterpart by class.
    std::vector<Engine::Ref<Engine::Component>> cachedComponents;

    int Capacity() const override { return capacity; }
    float PoolTime() const override { return poolTime; }
    bool DontDestroy() const override { return dontDestroy; }
    Engine::GameObject* Prefab() const override { return prefab.Get(); }
    std::vector<Engine::Component*> Components() const override;

    // Editor button: every component of the template.
    void GetComponents();
};

} // namespace Tavrin::Pooling

namespace Tavrin {

// A pool definition built by code; it caches no components.
class PoolingData : public Pooling::IPoolData {
public:
    PoolingData(Engine::GameObject& prefab, int capacity, bool dontDestroy, float poolTime)
        : prefab_(&prefab), capacity_(capacity), dontDestroy_(dontDestroy), poolTime_(poolTime) {}

    int Capacity() const override { return capacity_; }
    float PoolTime() const override { return poolTime_; }
    bool DontDestroy() const override { return dontDestroy_; }
    Engine::GameObject* Prefab() const override { return prefab_.Get(); }
    // With nothing cached, PoolingSystem::GetComponent sets its outputs to null for such a pool.
    std::vector<Engine::Component*> Components() const override { return {}; }

private:
    Engine::Ref<Engine::GameObject> prefab_;
    int capacity_;
    bool dontDestroy_;
    float poolTime_;
};

} // namespace Tavrin
