#include "app/SceneProbe.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "framework/core/GameSystem.h"
#include "framework/data/GameData.h"
#include "game/core/ItemComponent.h"
#include "game/core/ItemPanelUI.h"
#include "game/core/ItemsSystem.h"
#include "game/core/MoveComponent.h"
#include "game/core/PlayerComponent.h"
#include "game/core/ScriptableItem.h"
#include "game/progression/UpgradezoneComponent.h"

#include <cmath>

namespace bankfloor {

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::Vector3;
using Sight = AutopilotSight;

constexpr int kGatherFrames = 60;
// The stockpile kinds, by their numbers in the scene data.
constexpr int kGiving = 0;
constexpr int kGrabbing = 1;

bool Shown(const Engine::Object* o) {
    if (const auto* go = dynamic_cast<const GameObject*>(o)) return go->activeInHierarchy();
    if (const auto* c = dynamic_cast<const Component*>(o)) return c->gameObject().activeInHierarchy();
    return false;
}

Engine::Vector2 Centre(const Engine::Object* o) {
    const Engine::RectTransform* rt = nullptr;
    if (const auto* b = dynamic_cast<const Engine::Selectable*>(o)) rt = b->rectTransform();
    else if (const auto* c = dynamic_cast<const Component*>(o)) rt = dynamic_cast<const Engine::RectTransform*>(&c->transform());
    else if (const auto* go = dynamic_cast<const GameObject*>(o)) rt = dynamic_cast<const Engine::RectTransform*>(&go->transform());
    return rt ? Engine::UiDriver::ScreenCentre(*rt) : Engine::Vector2{};
}

Vector3 Flat(Vector3 v) {
    v.y = 0;
    const float length = std::sqrt(v.x * v.x + v.z * v.z);
    return length > 1e-4f ? Vector3{v.x / length, 0, v.z / length} : Vector3{};
}

// Where to stand in a place: the middle of its trigger volume, else its node.
Vector3 PlaceOf(const Component& c) {
    for (const Engine::Collider* collider : c.gameObject().GetComponents<Engine::Collider>())
        if (collider->isTrigger && collider->enabled()) return collider->bounds().center;
    return c.transform().position();
}


} // namespace

SceneProbe::SceneProbe(Engine::World& world, const Engine::TypeRegistry& registry)
    : world_(world), fields_(registry) {}

uint8_t SceneProbe::KindOf(const Component& component) {
    const std::type_index type(typeid(component));
    if (auto it = kinds_.find(type); it != kinds_.end()) return it->second;
    uint8_t kind = kNone;
    if (fields_.Is(component, "StockpileComponent")) kind |= kStockpile;
    if (fields_.Is(component, "PileComponent")) kind |= kPile;
    if (fields_.Is(component, "DropzoneComponent")) kind |= kZone;
    if (fields_.Is(component, "UpgradesScreenUI")) kind |= kUpgradeScreen;
    if (fields_.Is(component, "StoragesScreenUI")) kind |= kOfferScreen;
    if (dynamic_cast<const UpgradezoneComponent*>(&component)) kind |= kStation;
    if (dynamic_cast<const PlayerComponent*>(&component)) kind |= kPlayer;
    if (dynamic_cast<const Engine::FloatingJoystick*>(&component)) kind |= kJoystick;
    kinds_.emplace(type, kind);
    return kind;
}

// One pass over the scene's components.
void SceneProbe::Gather() {
    stockpiles_.clear();
    piles_.clear();
    zones_.clear();
    stations_.clear();
    upgradeScreen_.Reset();
    offerScreen_.Reset();
    joystick_.Reset();
    player_.Reset();
    for (Component* c : Engine::FindObjectsOfType<Component>(true)) {
        const uint8_t kind = KindOf(*c);
        if (kind == kNone) continue;
        const bool active = c->gameObject().activeInHierarchy();
        if (kind & kStockpile) stockpiles_.emplace_back(c);
        if (kind & kPile) piles_.emplace_back(c);
        if (kind & kZone) zones_.emplace_back(c);
        if (kind & kStation) stations_.emplace_back(c);
        if ((kind & kUpgradeScreen) && !upgradeScreen_) upgradeScreen_.Reset(c);
        if ((kind & kOfferScreen) && !offerScreen_) offerScreen_.Reset(c);
        if ((kind & kJoystick) && active && !joystick_) joystick_.Reset(c);
        if ((kind & kPlayer) && active && !player_) player_.Reset(c);
    }
    // The carried items sit under the stack's hold point.
    holder_.Reset();
    if (const Component* player = player_.Get())
        player->gameObject().VisitHierarchy(false, [&](const GameObject& go) {
            for (const auto& c : go.components())
                if (fields_.Is(*c, "HoldpointComponent")) {
                    holder_.Reset(&go.transform());
                    return false;
                }
            return true;
        });
    gatheredAt_ = world_.clock().frameCount;
}

Engine::FloatingJoystick* SceneProbe::Joystick() const {
    auto* joystick = dynamic_cast<Engine::FloatingJoystick*>(joystick_.Get());
    return joystick && joystick->isActiveAndEnabled() ? joystick : nullptr;
}

// The items directly under the holder's point (a field naming it) or under the holder itself; the
// kind of the top one.
int SceneProbe::CountItems(const Component& holder, const char* pointField, int* kind) const {
    const Engine::Transform* point = &holder.transform();
    if (pointField)
        if (auto* t = dynamic_cast<Engine::Transform*>(fields_.Reference(holder, pointField))) point = t;
    int count = 0;
    for (Engine::Transform* child : point->children()) {
        const GameObject& go = child->gameObject();
        const ItemComponent* item = go.activeInHierarchy() ? go.GetComponent<ItemComponent>() : nullptr;
        if (!item) continue;
        ++count;
        if (kind) *kind = static_cast<int>(item->itemType);
    }
    return count;
}

void SceneProbe::LookAtPlayer(Sight& sight) const {
    auto* player = dynamic_cast<PlayerComponent*>(player_.Get());
    if (!player || !player->isActiveAndEnabled()) return;
    sight.hasPlayer = true;
    sight.player = player->transform().position();
    const StackComponent* stack = player->GetComponent<StackComponent>();
    if (!stack) return;
    sight.capacity = stack->capacity;
    // Bottom first; without a hold point, anywhere under the player.
    if (const Engine::Transform* holder = holder_.Get()) {
        for (Engine::Transform* child : holder->children())
            if (const auto* item = child->gameObject().GetComponent<ItemComponent>();
                item && child->gameObject().activeInHierarchy())
                sight.carried.push_back(static_cast<int>(item->itemType));
        return;
    }
    for (const ItemComponent* item : player->gameObject().GetComponentsInChildren<ItemComponent>())
        sight.carried.push_back(static_cast<int>(item->itemType));
}

void SceneProbe::LookAtFloor(Sight& sight) const {
    for (const auto& ref : stockpiles_) {
        const Component* s = ref.Get();
        if (!s || !s->isActiveAndEnabled()) continue;
        const int type = static_cast<int>(fields_.Number(*s, "stockpileType").value_or(kGiving));
        const int kind = static_cast<int>(fields_.Number(*s, "itemType").value_or(-1));
        const int count = CountItems(*s, "stackingPoint", nullptr);
        const Vector3 at = PlaceOf(*s);
        if (type == kGiving) {
            sight.sources.push_back({at, kind, count});
        } else if (type == kGrabbing) {
            const auto capacity = fields_.Number(*s, "capacity");
            Sight::Sink sink{at, {}};
            if (!capacity || count < *capacity) sink.kinds.push_back(kind);
            sight.sinks.push_back(std::move(sink));
        }
    }
    for (const auto& ref : piles_) {
        const Component* p = ref.Get();
        if (!p || !p->isActiveAndEnabled()) continue;
        int kind = -1;
        const int count = CountItems(*p, nullptr, &kind);
        sight.sources.push_back({PlaceOf(*p), kind, count});
    }
    for (const auto& ref : zones_) {
        const Component* z = ref.Get();
        if (!z || !z->isActiveAndEnabled()) continue;
        Sight::Sink sink{PlaceOf(*z), {}};
        for (Engine::Object* o : fields_.References(*z, "storageArray")) {
            const auto* storage = dynamic_cast<const Component*>(o);
            if (!storage || !storage->isActiveAndEnabled()) continue;
            const auto* item = dynamic_cast<const ScriptableItem*>(fields_.Reference(*storage, "itemData"));
            if (!item) continue;
            const auto amount = fields_.Number(*storage, "amount");
            const auto capacity = fields_.Number(*storage, "capacity");
            const bool full = amount && capacity && *amount >= *capacity;
            (full ? sink.fullKinds : sink.kinds).push_back(static_cast<int>(item->ItemType));
        }
        sight.sinks.push_back(std::move(sink));
    }
    for (const auto& ref : stations_) {
        const Component* z = ref.Get();
        if (z && z->isActiveAndEnabled()) sight.stations.push_back({PlaceOf(*z)});
    }
}

void SceneProbe::LookAtUpgradeWindow(Sight& sight) const {
    const Component* screen = upgradeScreen_.Get();
    if (!screen || !Shown(screen) || !Shown(fields_.Reference(*screen, "mainPanel"))) return;
    const auto* button = dynamic_cast<const Component*>(fields_.Reference(*screen, "purchaseButtonUI"));
    if (!button || !Shown(button)) return;
    sight.upgradePanel = true;
    // The station that sells what the button sells.
    if (const Engine::Object* upgrade = fields_.Reference(*button, "upgradeComponent")) {
        int index = 0;
        for (const auto& ref : stations_) {
            const Component* z = ref.Get();
            if (!z || !z->isActiveAndEnabled()) continue;
            if (fields_.Reference(*z, "upgradeComponent") == upgrade) sight.panelStation = index;
            ++index;
        }
    }
    sight.buyButton = Centre(button);
    sight.price = static_cast<int>(fields_.Number(*button, "price").value_or(0));
    for (Engine::Object* o : fields_.References(*button, "priceTexts"))
        if (const auto* text = dynamic_cast<const Engine::Text*>(o); text && text->text() == "MAX") {
            sight.face = Sight::Face::Max;
            return;
        }
    // The faces: the price (on the buy and the no-money looks), the advert offer, no advert.
    if (Shown(fields_.Reference(*button, "advertPreset"))) {
        sight.face = Sight::Face::Advert;
    } else if (Shown(fields_.Reference(*button, "noAdvertPreset"))) {
        sight.face = Sight::Face::NoAdvert;
    } else if (Shown(fields_.Reference(*button, "pricePreset"))) {
        // The price shows on the buy look and on the no-money look; their backgrounds tell them
        // apart, else the money on the HUD does.
        const Engine::Image* image = button->GetComponent<Engine::Image>();
        const std::string buy = fields_.AssetName(*button, "buyBackground");
        const std::string noMoney = fields_.AssetName(*button, "nomoneyBackground");
        if (image && !buy.empty() && buy != noMoney && (image->sprite().name == buy || image->sprite().name == noMoney))
            sight.face = image->sprite().name == buy ? Sight::Face::Buy : Sight::Face::NoMoney;
        else
            sight.face = sight.price <= sight.money ? Sight::Face::Buy : Sight::Face::NoMoney;
    }
}

void SceneProbe::LookAtOfferWindow(Sight& sight) const {
    const Component* screen = offerScreen_.Get();
    if (!screen || !Shown(screen) || !Shown(fields_.Reference(*screen, "mainPanel"))) return;
    const Engine::Object* accept = fields_.Reference(*screen, "advertButton");
    const Engine::Object* refuse = fields_.Reference(*screen, "refuseButton");
    if (!accept || !refuse) return;
    sight.offerPanel = true;
    sight.offerAdvertLook = Shown(fields_.Reference(*screen, "advertContent"));
    sight.acceptButton = Centre(accept);
    sight.refuseButton = Centre(refuse);
}

AutopilotSight SceneProbe::Look() {
    world_.MakeCurrent();
    if (gatheredAt_ < 0 || world_.clock().frameCount - gatheredAt_ >= kGatherFrames) Gather();
    Sight sight;
    sight.now = world_.clock().unscaledTime;
    sight.advertOnScreen = world_.clock().timeScale == 0.f;
    // The money the HUD shows.
    if (ItemsSystem::i)
        if (const auto& game = Tavrin::GameSystemAccess::Game(*ItemsSystem::i))
            if (auto it = game->ItemPanels.find(ItemType::Salary); it != game->ItemPanels.end() && it->second)
                sight.money = it->second->amount;
    if (const Engine::Camera* camera = Engine::Camera::main()) {
        const Vector3 right = Flat(camera->transform().right());
        const Vector3 forward = Flat(camera->transform().forward());
        if (right.x != 0 || right.z != 0) sight.cameraRight = right;
        if (forward.x != 0 || forward.z != 0) sight.cameraForward = forward;
    }
    LookAtPlayer(sight);
    LookAtFloor(sight);
    LookAtUpgradeWindow(sight);
    LookAtOfferWindow(sight);
    return sight;
}

} // namespace bankfloor
