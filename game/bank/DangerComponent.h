#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"

class BanditComponent;

// The zone around an armed bandit in which it threatens whoever comes near.
class DangerComponent : public Engine::Component {
public:
    static inline Engine::Event<DangerComponent*, Engine::Transform*> OnDangerEntered;
    // Every physics step while a body stays in the zone.
    static inline Engine::Event<DangerComponent*, Engine::Transform*> OnDangerStay;
    static inline Engine::Event<DangerComponent*, Engine::Transform*> OnDangerExited;

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    BanditComponent* GetBandit() const { return banditComponent.Get(); }

private:
    Engine::Ref<BanditComponent> banditComponent;
};
