/*
 * Builds a snapshot of the running game for the autopilot: what the player carries, where goods
 * can be taken and left, who is waiting, and which windows and buttons are on the screen. Look is
 * the way in; it renews the gathered component references when they are old enough, then passes
 * one Sight through the LookAt steps. The order of the steps matters, as later ones read what
 * earlier ones wrote, such as the money, the player flag and the open window. References can go
 * stale between two gatherings, so the steps test them again before use.
 */
#include "app/SceneProbe.h"

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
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

#include <algorithm>
#include <cmath>

namespace bankfloor {

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::Vector3;
using Sight = AutopilotSight;

// Walking all components is costly, so it is done once in this many frames. An object created in
// between is not seen until the next pass.
constexpr int kGatherFrames = 60;
// The stockpile kinds, by their numbers in the scene data.
constexpr int kGiving = 0;
constexpr int kGrabbing = 1;

// Null matches neither cast and gives false, so the result of a field lookup can be passed in
// unchecked. For a component just its object's activity counts, not its own enabled flag.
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

// The direction along the ground at length 1: (3, 5, 4) has a ground length of 5 and becomes (0.6,
// 0, 0.8). A vector that is almost vertical gives zero, which avoids dividing by a tiny length;
// Look treats zero as no direction.
Vector3 Flat(Vector3 v) {
    v.y = 0;
    const float length = std::sqrt(v.x * v.x + v.z * v.z);
    return length > 1e-4f ? Vector3{v.x / length, 0, v.z / length} : Vector3{};
}

float Ground(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Where to stand in a place: the middle of its trigger volume, else its node.
Vector3 PlaceOf(const Component& c) {
    // Solid colliders and disabled triggers are passed over. The callback asks for more only while
    // nothing is found.
    const Engine::Collider* volume = nullptr;
    c.gameObject().ForEachComponent<Engine::Collider>([&](const Engine::Collider& collider) {
        if (collider.isTrigger && collider.enabled()) volume = &collider;
        return volume == nullptr;
    });
    return volume ? volume->bounds().center : c.transform().position();
}


} // namespace

SceneProbe::SceneProbe(Engine::World& world, const Engine::TypeRegistry& registry)
    : world_(world), fields_(registry) {}

// The kinds are bits, so one class can have several. The name lookups run once per dynamic class,
// and kNone is remembered too, which keeps the pass over unrelated components cheap. LookAtFloor
// and LookAtQueues read kinds_ directly and rely on this having run for what they hold.
uint32_t SceneProbe::KindOf(const Component& component) {
    const std::type_info* type = &typeid(component);
    if (auto it = kinds_.find(type); it != kinds_.end()) return it->second;
    uint32_t kind = kNone;
    if (fields_.Is(component, "StockpileComponent")) kind |= kStockpile;
    if (fields_.Is(component, "PileComponent")) kind |= kPile;
    if (fields_.Is(component, "DropzoneComponent")) kind |= kZone;
    if (fields_.Is(component, "UpgradesScreenUI")) kind |= kUpgradeScreen;
    if (fields_.Is(component, "StoragesScreenUI")) kind |= kOfferScreen;
    if (fields_.Is(component, "HubComponent")) kind |= kHub;
    if (fields_.Is(component, "ShopComponent")) kind |= kShop;
    if (fields_.Is(component, "UpgradeHubScreenUI")) kind |= kHubScreen;
    if (fields_.Is(component, "UpgradeShopScreenUI")) kind |= kShopScreen;
    if (fields_.Is(component, "QueueComponent")) kind |= kQueue;
    if (fields_.Is(component, "DonationComponent")) kind |= kHandOver;
    if (fields_.Is(component, "WorkerBody")) kind |= kWorker;
    if (fields_.Is(component, "ProductionWorkerComponent")) kind |= kProducer;
    if (fields_.Is(component, "PrestigeLabelUI")) kind |= kExitLabel;
    if (fields_.Is(component, "RobberyScreenUI")) kind |= kRobberyScreen;
    if (fields_.Is(component, "SecurityScreenUI")) kind |= kSecurityScreen;
    if (dynamic_cast<const UpgradezoneComponent*>(&component)) kind |= kStation;
    if (dynamic_cast<const PlayerComponent*>(&component)) kind |= kPlayer;
    if (dynamic_cast<const Engine::FloatingJoystick*>(&component)) kind |= kJoystick;
    kinds_.emplace(type, kind);
    return kind;
}

// One pass over the scene's components.
void SceneProbe::Gather() {
    for (auto* list : {&stockpiles_, &piles_, &zones_, &stations_, &queues_, &handOvers_, &workers_, &exits_,
                       &workerUpgrades_})
        list->clear();
    // These must be emptied first, because the helper below fills a reference only while it is
    // empty.
    for (auto* one : {&upgradeScreen_, &hubScreen_, &shopScreen_, &offerScreen_, &joystick_, &player_, &robberyScreen_,
                      &securityScreen_})
        one->Reset();
    auto first = [](Engine::Ref<Component>& ref, Component* c) {
        if (!ref) ref.Reset(c);
    };
    for (Component* c : Engine::FindObjectsOfType<Component>(true)) {
        const uint32_t kind = KindOf(*c);
        if (kind == kNone) continue;
        const bool active = c->gameObject().activeInHierarchy();
        if (kind & kStockpile) stockpiles_.emplace_back(c);
        if (kind & kPile) piles_.emplace_back(c);
        if (kind & kZone) zones_.emplace_back(c);
        // All station classes share one list; LookAtFloor tells them apart again by their kind
        // bits.
        if (kind & (kStation | kHub | kShop)) stations_.emplace_back(c);
        if (kind & kQueue) queues_.emplace_back(c);
        if (kind & kHandOver) handOvers_.emplace_back(c);
        if (kind & kExitLabel) exits_.emplace_back(c);
        if (kind & kWorker) {
            workers_.emplace_back(c);
            // Hidden until hired: the station that hires it is known by its upgrade all the same.
            if (auto* upgrade = dynamic_cast<Component*>(fields_.Reference(*c, "upgradeComponent")))
                workerUpgrades_.emplace_back(upgrade);
        }
        // Windows are kept even while hidden, as one may open before the next pass; the LookAt
        // steps test whether they show. The joystick and the player must be active here, otherwise
        // a hidden one created earlier could take the single place.
        if (kind & kUpgradeScreen) first(upgradeScreen_, c);
        if (kind & kHubScreen) first(hubScreen_, c);
        if (kind & kShopScreen) first(shopScreen_, c);
        if (kind & kOfferScreen) first(offerScreen_, c);
        if (kind & kRobberyScreen) first(robberyScreen_, c);
        if (kind & kSecurityScreen) first(securityScreen_, c);
        if ((kind & kJoystick) && active) first(joystick_, c);
        if ((kind & kPlayer) && active) first(player_, c);
    }
    // The carried items sit under the stack's hold point.
    holder_.Reset();
    // Comes after the loop because it starts from player_. With no hold point the reference stays
    // empty and LookAtPlayer searches the player's whole hierarchy instead.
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

// Null until Look has gathered once. The state is tested again here because the joystick may have
// been disabled since the last pass.
Engine::FloatingJoystick* SceneProbe::Joystick() const {
    auto* joystick = dynamic_cast<Engine::FloatingJoystick*>(joystick_.Get());
    return joystick && joystick->isActiveAndEnabled() ? joystick : nullptr;
}

// The items directly under the holder's point (a field naming it) or under the holder itself; the
// kind of the top one.
int SceneProbe::CountItems(const Component& holder, const char* pointField, int* kind) const {
    // The holder itself is the point when no field is named or the field holds no transform.
    const Engine::Transform* point = &holder.transform();
    if (pointField)
        if (auto* t = dynamic_cast<Engine::Transform*>(fields_.Reference(holder, pointField))) point = t;
    int count = 0;
    for (Engine::Transform* child : point->children()) {
        const GameObject& go = child->gameObject();
        const ItemComponent* item = go.activeInHierarchy() ? go.GetComponent<ItemComponent>() : nullptr;
        if (!item) continue;
        ++count;
        // Overwritten by each item, so the last child, the top of the stack, decides. It is left
        // untouched when there are no items, so the caller sets the value that means none
        // beforehand.
        if (kind) *kind = static_cast<int>(item->itemType);
    }
    return count;
}

void SceneProbe::LookAtPlayer(Sight& sight) const {
    auto* player = dynamic_cast<PlayerComponent*>(player_.Get());
    // Without an active player the sight keeps its defaults, and LookAtRobbery later skips the
    // hostage test because hasPlayer was not set here.
    if (!player || !player->isActiveAndEnabled()) return;
    sight.hasPlayer = true;
    sight.player = player->transform().position();
    // The move between banks walks the player with its navigation agent; the stick moves it otherwise.
    if (const auto* agent = player->GetComponent<Engine::NavMeshAgent>()) sight.walkingByItself = agent->enabled();
    const StackComponent* stack = player->GetComponent<StackComponent>();
    if (!stack) return;
    sight.capacity = stack->capacity;
    // Bottom first; without a hold point, anywhere under the player.
    if (const Engine::Transform* holder = holder_.Get()) {
        for (Engine::Transform* child : holder->children())
            if (const auto* item = child->gameObject().GetComponent<ItemComponent>();
                item && child->gameObject().activeInHierarchy())
                sight.carried.push_back(static_cast<int>(item->itemType));
        // Leaving here keeps the items under the hold point from being added a second time by the
        // wider search below.
        return;
    }
    for (const ItemComponent* item : player->gameObject().GetComponentsInChildren<ItemComponent>())
        sight.carried.push_back(static_cast<int>(item->itemType));
}

void SceneProbe::LookAtFloor(Sight& sight) const {
    for (const auto& ref : stockpiles_) {
        const Component* s = ref.Get();
        if (!s || !s->isActiveAndEnabled()) continue;
        // A stockpile without a readable type counts as a giving one, and one without an item type
        // gets kind -1. A type number other than the two constants adds nothing to the sight.
        const int type = static_cast<int>(fields_.Number(*s, "stockpileType").value_or(kGiving));
        const int kind = static_cast<int>(fields_.Number(*s, "itemType").value_or(-1));
        const int count = CountItems(*s, "stackingPoint", nullptr);
        const Vector3 at = PlaceOf(*s);
        if (type == kGiving) {
            sight.sources.push_back({at, kind, count, true});
        } else if (type == kGrabbing) {
            const auto capacity = fields_.Number(*s, "capacity");
            Sight::Sink sink{at, {}};
            // A full stockpile is still reported, but with no kinds, so its place is known while
            // nothing can be brought there. With a capacity of 10, a count of 9 lists the kind and
            // a count of 10 does not. Without a capacity field there is no limit.
            if (!capacity || count < *capacity) sink.kinds.push_back(kind);
            sight.sinks.push_back(std::move(sink));
        }
    }
    for (const auto& ref : piles_) {
        const Component* p = ref.Get();
        if (!p || !p->isActiveAndEnabled()) continue;
        // A pile has its kind read from its top item, so an empty pile is reported with a count of
        // 0 and kind -1.
        int kind = -1;
        const int count = CountItems(*p, nullptr, &kind);
        sight.sources.push_back({PlaceOf(*p), kind, count});
    }
    for (const auto& ref : zones_) {
        const Component* z = ref.Get();
        if (!z || !z->isActiveAndEnabled()) continue;
        // One drop zone can serve several storages, so its sink collects a kind from each active
        // storage that names an item.
        Sight::Sink sink{PlaceOf(*z), {}};
        for (Engine::Object* o : fields_.References(*z, "storageArray")) {
            const auto* storage = dynamic_cast<const Component*>(o);
            if (!storage || !storage->isActiveAndEnabled()) continue;
            const auto* item = dynamic_cast<const ScriptableItem*>(fields_.Reference(*storage, "itemData"));
            if (!item) continue;
            const auto amount = fields_.Number(*storage, "amount");
            const auto capacity = fields_.Number(*storage, "capacity");
            // An amount of 20 against a capacity of 20 is full, and 19 is not. If either number
            // can't be read, the storage counts as having room.
            const bool full = amount && capacity && *amount >= *capacity;
            (full ? sink.fullKinds : sink.kinds).push_back(static_cast<int>(item->ItemType));
        }
        sight.sinks.push_back(std::move(sink));
    }
    for (const auto& ref : stations_) {
        const Component* z = ref.Get();
        if (!z || !z->isActiveAndEnabled()) continue;
        const Engine::Object* upgrade = fields_.Reference(*z, "upgradeComponent");
        // The null test on upgrade is needed: a gathered reference whose object is gone also gives
        // null, and would otherwise match a station that has no upgrade.
        const bool worker = upgrade && std::any_of(workerUpgrades_.begin(), workerUpgrades_.end(),
                                                   [&](const auto& w) { return w.Get() == upgrade; });
        // The entry exists, because Gather puts a component in this list only after KindOf has
        // stored its class.
        const uint32_t kind = kinds_.at(&typeid(*z));
        using StationKind = Sight::Station::Kind;
        // The position in sight.stations is what panelStation refers to, so LookAtUpgradeWindow
        // has to skip the same stations as this loop.
        sight.stations.push_back({PlaceOf(*z), worker,
                                  (kind & kHub) ? StationKind::Hub : (kind & kShop) ? StationKind::Shop : StationKind::Single});
        sight.stations.back().security = SellsSecurity(*z);
    }
}

// The customers standing at the front spot of their queue with items, found by their hand-over
// triggers (on a child of each customer), and whether a hired worker's post is at that queue.
void SceneProbe::LookAtQueues(Sight& sight) const {
    // Distances along the ground, with height ignored. A customer 0.25 from the queue's own
    // position is at the front, one 0.5 away is not yet; a worker's post may be up to 3 away.
    constexpr float kAtFront = 0.3f;
    constexpr float kPostReach = 3;
    // One active producer is enough to set the flag; which machine it works at is not looked at.
    for (const auto& wref : workers_)
        if (const Component* w = wref.Get(); w && w->isActiveAndEnabled() && (kinds_.at(&typeid(*w)) & kProducer))
            sight.machinesStaffed = true;
    for (const auto& qref : queues_) {
        const Component* queue = qref.Get();
        if (!queue || !queue->isActiveAndEnabled()) continue;
        const Vector3 front = queue->transform().position();
        // Worked out once per queue, before the customers, as everyone at this front spot gets the
        // same answer.
        bool workers = false;
        for (const auto& wref : workers_) {
            const Component* worker = wref.Get();
            if (!worker || !worker->isActiveAndEnabled()) continue;
            if (const auto* post = dynamic_cast<const Engine::Transform*>(fields_.Reference(*worker, "workerPoint")))
                workers = workers || Ground(post->position(), front) <= kPostReach;
        }
        for (const auto& href : handOvers_) {
            const Component* handOver = href.Get();
            // The hand-over trigger is a child of the customer, so its parent gives the position
            // and the stack. A trigger without a parent is skipped.
            const Engine::Transform* customer = handOver ? handOver->transform().parent() : nullptr;
            if (!customer || !handOver->isActiveAndEnabled()) continue;
            const Vector3 at = customer->position();
            if (Ground(at, front) > kAtFront) continue;
            const StackComponent* stack = customer->GetComponent<StackComponent>();
            const int items = stack ? stack->GetCount() : 0;
            // A customer whose items are all handed over may still stand at the spot, and is left
            // out.
            if (items <= 0) continue;
            const ItemComponent* top = stack->GetTopItem();
            const int kind = top ? static_cast<int>(top->itemType) : -1;
            // Two places go in: the trigger's, where the player has to stand, and the customer's
            // own position.
            sight.customers.push_back({PlaceOf(*handOver), at, items, kind, workers});
        }
    }
}

// The shown bank's exit, by its label.
void SceneProbe::LookAtExit(Sight& sight) const {
    for (const auto& ref : exits_) {
        const Component* label = ref.Get();
        if (!label || !label->isActiveAndEnabled()) continue;
        // The label's instance id stands for the bank, so it is good for telling banks apart and
        // is not a bank number. The first active label decides and ends the search.
        sight.bank = static_cast<long long>(label->GetInstanceID());
        sight.hasExit = true;
        sight.exit = PlaceOf(*label);
        // Complete when it says so, or when its bar is filled.
        const auto* fill = dynamic_cast<const Engine::Image*>(fields_.Reference(*label, "fillerImage"));
        // The bar is compared with a little less than 1 so that float rounding can't keep a filled
        // bar from counting. A missing isComplete field reads as not complete.
        sight.exitComplete = fields_.Number(*label, "isComplete").value_or(0) != 0 || (fill && fill->fillAmount() >= 0.999f);
        return;
    }
}

// The face is settled in a fixed order: the MAX text, then the advert look, the no-advert look and
// last the price. If none of them shows, the face keeps its default. The caller must pass money
// that has already been read, since the price may be compared with it.
Sight::Offer SceneProbe::ReadOffer(const Component& button, int money) const {
    Sight::Offer offer;
    offer.button = Centre(&button);
    offer.price = static_cast<int>(fields_.Number(button, "price").value_or(0));
    if (const auto* upgrade = dynamic_cast<const Component*>(fields_.Reference(button, "upgradeComponent")))
        offer.upgrade = static_cast<int>(fields_.Number(*upgrade, "uniqueID").value_or(-1));
    // One price text reading exactly MAX settles the matter before the presets are looked at. The
    // price and upgrade read above are kept.
    for (Engine::Object* o : fields_.References(button, "priceTexts"))
        if (const auto* text = dynamic_cast<const Engine::Text*>(o); text && text->text() == "MAX") {
            offer.face = Sight::Face::Max;
            return offer;
        }
    // The faces: the price (on the buy and the no-money looks), the advert offer, no advert.
    if (Shown(fields_.Reference(button, "advertPreset"))) {
        offer.face = Sight::Face::Advert;
    } else if (Shown(fields_.Reference(button, "noAdvertPreset"))) {
        offer.face = Sight::Face::NoAdvert;
    } else if (Shown(fields_.Reference(button, "pricePreset"))) {
        // The price shows on the buy look and on the no-money look; their backgrounds tell them
        // apart, else the money on the HUD does.
        const Engine::Image* image = button.GetComponent<Engine::Image>();
        const std::string buy = fields_.AssetName(button, "buyBackground");
        const std::string noMoney = fields_.AssetName(button, "nomoneyBackground");
        // The backgrounds are used only when they can decide: the buy look has a name, the two
        // names differ and the button wears one of them. Otherwise the money decides, and an exact
        // amount is enough: with 500 in hand, a price of 500 is Buy and 501 is NoMoney.
        if (image && !buy.empty() && buy != noMoney && (image->sprite().name == buy || image->sprite().name == noMoney))
            offer.face = image->sprite().name == buy ? Sight::Face::Buy : Sight::Face::NoMoney;
        else
            offer.face = offer.price <= money ? Sight::Face::Buy : Sight::Face::NoMoney;
    }
    return offer;
}

void SceneProbe::LookAtUpgradeWindow(Sight& sight) const {
    const Component* screen = upgradeScreen_.Get();
    if (!screen || !Shown(screen) || !Shown(fields_.Reference(*screen, "mainPanel"))) return;
    const auto* button = dynamic_cast<const Component*>(fields_.Reference(*screen, "purchaseButtonUI"));
    // The window counts as open only with its buy button shown, so a set upgradePanel of kind
    // Single comes with exactly one offer.
    if (!button || !Shown(button)) return;
    sight.upgradePanel = true;
    sight.panelKind = Sight::Station::Kind::Single;
    // The station that sells what the button sells.
    if (const Engine::Object* upgrade = fields_.Reference(*button, "upgradeComponent")) {
        // Counts active stations alone, to agree with the list LookAtFloor filled. If the second
        // of three stations is inactive, a match on the third gives 1, not 2. When no station
        // matches, panelStation stays as it was.
        int index = 0;
        for (const auto& ref : stations_) {
            const Component* z = ref.Get();
            if (!z || !z->isActiveAndEnabled()) continue;
            if (fields_.Reference(*z, "upgradeComponent") == upgrade) sight.panelStation = index;
            ++index;
        }
    }
    sight.offers.push_back(ReadOffer(*button, sight.money));
}

// The hub's cards shown, each with its buy button.
void SceneProbe::LookAtHubWindow(Sight& sight) const {
    const Component* screen = hubScreen_.Get();
    // One window at a time: another one may still slide out as this one comes in.
    if (sight.upgradePanel || !screen || !Shown(screen) || !Shown(fields_.Reference(*screen, "mainPanel"))) return;
    const auto* root = dynamic_cast<const Engine::Transform*>(fields_.Reference(*screen, "upgradeCardsRoot"));
    // Left before upgradePanel is set, so a hub screen without its card root doesn't keep the shop
    // window from being read.
    if (!root) return;
    sight.upgradePanel = true;
    sight.panelKind = Sight::Station::Kind::Hub;
    ReadOffersUnder(*root, "UpgradeCardUI", "purchaseButton", sight);
}

// The offers of the shown entries (a card, a row) under a list's root, each by its buy button.
void SceneProbe::ReadOffersUnder(const Engine::Transform& root, std::string_view entryClass, std::string_view buttonField,
                                 Sight& sight) const {
    // Looks at direct children only and adds offers in child order. An entry whose button is
    // missing or hidden is left out, so an offer's index need not be the row's index.
    for (Engine::Transform* child : root.children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        for (const auto& c : child->gameObject().components())
            if (fields_.Is(*c, entryClass))
                if (const auto* button = dynamic_cast<const Component*>(fields_.Reference(*c, buttonField));
                    button && Shown(button))
                    sight.offers.push_back(ReadOffer(*button, sight.money));
    }
}

// The shop's tabs (the open one by its look), the rows of the open tab and the exit button.
void SceneProbe::LookAtShopWindow(Sight& sight) const {
    const Component* screen = shopScreen_.Get();
    if (sight.upgradePanel || !screen || !Shown(screen) || !Shown(fields_.Reference(*screen, "mainPanel"))) return;
    const auto* tabs = dynamic_cast<const Engine::Transform*>(fields_.Reference(*screen, "tabHolder"));
    const auto* rows = dynamic_cast<const Engine::Transform*>(fields_.Reference(*screen, "contentHolder"));
    // Both holders must be there before the window is claimed, as the tabs and the rows are read
    // from them without further tests.
    if (!tabs || !rows) return;
    sight.upgradePanel = true;
    sight.panelKind = Sight::Station::Kind::Shop;
    // When the screen names no sprite for the open tab, the name is empty and no tab is marked as
    // open; otherwise a tab without a sprite name could match by accident.
    const std::string openLook = fields_.AssetName(*screen, "activeTabSprite");
    for (Engine::Transform* child : tabs->children()) {
        const GameObject& go = child->gameObject();
        if (!go.activeInHierarchy()) continue;
        for (const auto& c : go.components())
            if (fields_.Is(*c, "TabButtonUI")) {
                const Engine::Image* image = go.GetComponent<Engine::Image>();
                sight.tabs.push_back({Centre(c.get()), image && !openLook.empty() && image->sprite().name == openLook});
            }
    }
    ReadOffersUnder(*rows, "ShopButtonUI", "mainButton", sight);
    // The exit button is optional: without one the tabs and offers are still reported, and
    // hasExitButton is not set.
    if (const Engine::Object* exit = fields_.Reference(*screen, "exitButton"); exit && Shown(exit)) {
        sight.hasExitButton = true;
        sight.exitButton = Centre(exit);
    }
}

void SceneProbe::LookAtOfferWindow(Sight& sight) const {
    const Component* screen = offerScreen_.Get();
    // Doesn't look at upgradePanel, so an offer can be reported together with an upgrade window.
    if (!screen || !Shown(screen) || !Shown(fields_.Reference(*screen, "mainPanel"))) return;
    const Engine::Object* accept = fields_.Reference(*screen, "advertButton");
    const Engine::Object* refuse = fields_.Reference(*screen, "refuseButton");
    // Both buttons are required, so once offerPanel is set, acceptButton and refuseButton have
    // been filled in.
    if (!accept || !refuse) return;
    sight.offerPanel = true;
    sight.offerAdvertLook = Shown(fields_.Reference(*screen, "advertContent"));
    sight.acceptButton = Centre(accept);
    sight.refuseButton = Centre(refuse);
}

bool SceneProbe::SellsSecurity(const Component& station) const {
    const auto* upgrade = dynamic_cast<const Component*>(fields_.Reference(station, "upgradeComponent"));
    // The upgrade is recognised by its exact title text. Renaming or translating that title would
    // make this false for the station.
    return upgrade && fields_.Text(*upgrade, "title") == "Security";
}

// The banner and the police button slide in from off the screen and back out: they show while
// their middle is on it.
void SceneProbe::LookAtRobbery(Sight& sight) const {
    // Tests the middle point with the edges counted in: on a screen 1080 wide, x = 1080 is still
    // on it and x = -50 is off. Shown comes first, since a null or hidden object has no useful
    // middle.
    auto onScreen = [](const Engine::Object* o) {
        if (!Shown(o)) return false;
        const Engine::Vector2 at = Centre(o);
        return at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(Engine::Screen::width()) &&
               at.y <= static_cast<float>(Engine::Screen::height());
    };
    if (const Component* screen = robberyScreen_.Get(); screen && Shown(screen)) {
        sight.robbery = onScreen(fields_.Reference(*screen, "robberyTextTransform"));
        const Engine::Object* button = fields_.Reference(*screen, "policeButton");
        // The panel and the button must both be on the screen, so the button isn't reported while
        // its panel is still sliding.
        if (onScreen(fields_.Reference(*screen, "buttonsPanel")) && onScreen(button)) {
            sight.policeButton = true;
            sight.policeAt = Centre(button);
        }
    }
    // Held, the player's figure shows it.
    if (const Component* player = player_.Get(); player && sight.hasPlayer)
        for (const Engine::Animator* animator : player->gameObject().GetComponentsInChildren<Engine::Animator>())
            if (animator->HasParameter("IsHostage") && animator->GetBool("IsHostage")) sight.hostage = true;
}

void SceneProbe::LookAtSecurity(Sight& sight) const {
    const Component* screen = securityScreen_.Get();
    if (!screen || !Shown(screen)) return;
    // The warning is read from the animator on the bar. The parameter is looked for before it is
    // read, as the controller may not have it, and the flag keeps its default if the bar or
    // animator is missing.
    if (const auto* bar = dynamic_cast<const Component*>(fields_.Reference(*screen, "fillerImage")))
        if (const auto* animator = bar->GetComponent<Engine::Animator>())
            sight.securityWarning = animator->HasParameter("IsWarning") && animator->GetBool("IsWarning");
}

AutopilotSight SceneProbe::Look() {
    // Must come before Gather, because the component search runs over the current world.
    world_.MakeCurrent();
    // A negative gatheredAt_ forces a pass. After one at frame 120 the next comes with the first
    // call at frame 180 or later.
    if (gatheredAt_ < 0 || world_.clock().frameCount - gatheredAt_ >= kGatherFrames) Gather();
    Sight sight;
    // Unscaled time goes on while the game is paused, so waits measured with it still end when the
    // time scale is 0.
    sight.now = world_.clock().unscaledTime;
    // A stopped time scale is taken as the sign of an advert, so any other pause that sets it to 0
    // reads the same.
    sight.advertOnScreen = world_.clock().timeScale == 0.f;
    // The money the HUD shows.
    if (ItemsSystem::i)
        if (const auto& game = Tavrin::GameSystemAccess::Game(*ItemsSystem::i))
            if (auto it = game->ItemPanels.find(ItemType::Salary); it != game->ItemPanels.end() && it->second)
                sight.money = it->second->amount;
    if (const Engine::Camera* camera = Engine::Camera::main()) {
        const Vector3 right = Flat(camera->transform().right());
        const Vector3 forward = Flat(camera->transform().forward());
        // A camera looking straight down has no forward direction along the ground. The sight then
        // keeps its default instead of a zero vector, which would give the stick no direction.
        if (right.x != 0 || right.z != 0) sight.cameraRight = right;
        if (forward.x != 0 || forward.z != 0) sight.cameraForward = forward;
    }
    // Keep this order. The floor comes before the upgrade window, which numbers the same stations;
    // the upgrade, hub and shop windows follow one another because the first to set upgradePanel
    // shuts out the rest; and the player comes before the robbery.
    LookAtPlayer(sight);
    LookAtFloor(sight);
    LookAtQueues(sight);
    LookAtExit(sight);
    LookAtUpgradeWindow(sight);
    LookAtHubWindow(sight);
    LookAtShopWindow(sight);
    LookAtOfferWindow(sight);
    LookAtRobbery(sight);
    LookAtSecurity(sight);
    return sight;
}

} // namespace bankfloor
