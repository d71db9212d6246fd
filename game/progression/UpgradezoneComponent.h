#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

class UpgradeComponent;

// The trigger zone of an upgrade station; switched off when its upgrade is maxed. It reports every
// body that enters or leaves, whatever it is: the content keeps everyone but the player out.
class UpgradezoneComponent : public Engine::Component {
public:
    Engine::Ref<UpgradeComponent> upgradeComponent;

    static inline Engine::Event<UpgradeComponent*> UpgradeZoneEnter;
    static inline Engine::Event<UpgradeComponent*> UpgradeZoneExit;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
};
