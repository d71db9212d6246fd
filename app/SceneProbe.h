#pragma once

#include "app/AutopilotSight.h"
#include "app/SceneFields.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <map>
#include <typeindex>
#include <vector>

namespace Engine {
class Component;
class FloatingJoystick;
class World;
} // namespace Engine

namespace bankfloor {

// Reads the bank scene the way a player looks at the screen: where the player, the machines'
// stockpiles, the piles, the drop zones and the stations are, what the player carries, and which
// windows and button faces show. Classes it is not linked against are looked up by their registered
// names and read through their declared fields. The lists of objects are gathered again every
// second, in one pass; positions and counts are read every frame.
class SceneProbe {
public:
    SceneProbe(Engine::World& world, const Engine::TypeRegistry& registry);

    AutopilotSight Look();
    // The joystick the player steers with; null when the scene has none on screen.
    Engine::FloatingJoystick* Joystick() const;

private:
    void Gather();
    void LookAtPlayer(AutopilotSight& sight) const;
    void LookAtFloor(AutopilotSight& sight) const;
    void LookAtUpgradeWindow(AutopilotSight& sight) const;
    void LookAtOfferWindow(AutopilotSight& sight) const;
    int CountItems(const Engine::Component& holder, const char* pointField, int* kind) const;

    // What a class of component is to the probe, found once per class.
    enum Kind : uint8_t {
        kNone = 0,
        kStockpile = 1,
        kPile = 2,
        kZone = 4,
        kStation = 8,
        kUpgradeScreen = 16,
        kOfferScreen = 32,
        kPlayer = 64,
        kJoystick = 128,
    };
    uint8_t KindOf(const Engine::Component& component);

    Engine::World& world_;
    SceneFields fields_;
    std::map<std::type_index, uint8_t> kinds_;
    int64_t gatheredAt_ = -1;
    std::vector<Engine::Ref<Engine::Component>> stockpiles_, piles_, zones_, stations_;
    Engine::Ref<Engine::Component> upgradeScreen_, offerScreen_, joystick_, player_;
    Engine::Ref<Engine::Transform> holder_;
};

} // namespace bankfloor
