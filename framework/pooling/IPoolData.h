#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Tavrin::Pooling {

// A pool definition: how many instances of which template, and which of their components to cache.
class IPoolData {
public:
    virtual ~IPoolData() = default;
    virtual int Capacity() const = 0;
    virtual float PoolTime() const = 0;
    virtual bool DontDestroy() const = 0;
    virtual Engine::GameObject* Prefab() const = 0;
    virtual std::vector<Engine::Component*> Components() const = 0;
};

} // namespace Tavrin::Pooling
