#pragma once

#include "engine/core/Component.h"
#include "engine/core/OrderedSet.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"

class BanditComponent;

// Where an armed bandit takes its stand; its trigger reports the bandit sent to it on arrival.
class BanditPointComponent : public Engine::Component {
public:
    static inline Engine::OrderedSet<BanditPointComponent*> Hashset;
    static inline Engine::Event<BanditComponent*, Engine::Transform*> OnBanditReady;

    void OnEnable() override { Hashset.Add(this); }
    void OnDisable() override { Hashset.Remove(this); }
    ~BanditPointComponent() override { Hashset.Remove(this); }
    void OnTriggerEnter(Engine::Collider& other) override;

    // The bandit sent here; only it, and only until it is sent away, counts as arriving.
    void AssignBandit(BanditComponent* bandit);
    BanditComponent* GetAssignedBandit() const { return assignedBandit.Get(); }

private:
    Engine::Ref<BanditComponent> assignedBandit;
};
