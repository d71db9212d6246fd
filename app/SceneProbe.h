#pragma once

#include "app/AutopilotSight.h"
#include "app/SceneFields.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine {
class Component;
class FloatingJoystick;
class World;
} // namespace Engine

namespace bankfloor {

// Reads the bank scene the way a player looks at the screen: where the player, the machines'
// stockpiles, the piles, the drop zones, the stations, hubs and shops, the customers at the front
// of the queues and the bank's exit are, what the player carries, and which windows, tabs and
// button faces show. Classes it is not linked against are looked up by their registered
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
    void LookAtQueues(AutopilotSight& sight) const;
    void LookAtExit(AutopilotSight& sight) const;
    void LookAtUpgradeWindow(AutopilotSight& sight) const;
    void LookAtHubWindow(AutopilotSight& sight) const;
    void LookAtShopWindow(AutopilotSight& sight) const;
    void LookAtOfferWindow(AutopilotSight& sight) const;
    // The robbery banner, the police button, the player held, the security bar's warning.
    void LookAtRobbery(AutopilotSight& sight) const;
    void LookAtSecurity(AutopilotSight& sight) const;
    // A station whose upgrade is titled "Security".
    bool SellsSecurity(const Engine::Component& station) const;
    // A buy button's offer: its upgrade, price and face.
    AutopilotSight::Offer ReadOffer(const Engine::Component& button, int money) const;
    void ReadOffersUnder(const Engine::Transform& root, std::string_view entryClass, std::string_view buttonField,
                         AutopilotSight& sight) const;
    int CountItems(const Engine::Component& holder, const char* pointField, int* kind) const;

    // What a class of component is to the probe, found once per class.
    enum Kind : uint32_t {
        kNone = 0,
        kStockpile = 1 << 0,
        kPile = 1 << 1,
        kZone = 1 << 2,
        kStation = 1 << 3,
        kUpgradeScreen = 1 << 4,
        kOfferScreen = 1 << 5,
        kPlayer = 1 << 6,
        kJoystick = 1 << 7,
        kHub = 1 << 8,
        kShop = 1 << 9,
        kHubScreen = 1 << 10,
        kShopScreen = 1 << 11,
        kQueue = 1 << 12,
        kWorker = 1 << 14,
        kExitLabel = 1 << 15,
        kHandOver = 1 << 13,
        kProducer = 1 << 16,
        kRobberyScreen = 1 << 17,
        kSecurityScreen = 1 << 18,
    };
    uint32_t KindOf(const Engine::Component& component);

    Engine::World& world_;
    SceneFields fields_;
    // By the class's type information (one object per class): no name is compared.
    std::unordered_map<const std::type_info*, uint32_t> kinds_;
    int64_t gatheredAt_ = -1;
    // Stations are the single upgrades' zones, the hubs and the shops.
    std::vector<Engine::Ref<Engine::Component>> stockpiles_, piles_, zones_, stations_, queues_, handOvers_,
        workers_, exits_;
    // The upgrades the workers are hired by.
    std::vector<Engine::Ref<Engine::Component>> workerUpgrades_;
    Engine::Ref<Engine::Component> upgradeScreen_, hubScreen_, shopScreen_, offerScreen_, joystick_, player_;
    Engine::Ref<Engine::Component> robberyScreen_, securityScreen_;
    Engine::Ref<Engine::Transform> holder_;
};

} // namespace bankfloor
