#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

#include <vector>

class UpgradeComponent;

// A floor zone selling a fixed set of upgrades, one card each. It reports every body that enters or
// leaves: the content keeps everyone but the player out.
class HubComponent : public Engine::Component {
public:
    std::vector<Engine::Ref<UpgradeComponent>> upgradeComponents;

    static inline Engine::Event<HubComponent*> ZoneEnter;
    static inline Engine::Event<HubComponent*> ZoneExit;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    std::vector<UpgradeComponent*> GetUpgrades() const;
    // All its upgrades maxed; true for an empty list.
    bool IsMaxed() const;
};
