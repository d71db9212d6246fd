#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

#include <string>
#include <vector>

class UpgradeComponent;

// One tab of a shop: its caption and its upgrades in row order.
struct TabData {
    std::string Name;
    std::vector<Engine::Ref<UpgradeComponent>> Upgrades;
};

// A floor zone selling upgrades under named tabs. It reports every body that enters or leaves.
class ShopComponent : public Engine::Component {
public:
    // Upgrades below this visible level get no row.
    int minLevelToShow = 0;
    std::vector<TabData> upgradeTabs;

    static inline Engine::Event<ShopComponent*> ZoneEnter;
    static inline Engine::Event<ShopComponent*> ZoneExit;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    const std::vector<TabData>& GetData() const { return upgradeTabs; }
    int GetMinLevel() const { return minLevelToShow; }
};
