#pragma once

#include "engine/core/Component.h"
#include "engine/core/OrderedSet.h"

// Beside a storage: one thief is sent here per robbery.
class LootingPoint : public Engine::Component {
public:
    static inline Engine::OrderedSet<LootingPoint*> Hashset;

    void OnEnable() override { Hashset.Add(this); }
    void OnDisable() override { Hashset.Remove(this); }
    ~LootingPoint() override { Hashset.Remove(this); }
};
