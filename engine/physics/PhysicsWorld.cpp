/*
 * Runs the physics module on top of the Bullet side: it registers components, steps the
 * simulation, turns touching pairs into messages and answers queries. After each step RaiseEvents
 * compares the gathered pairs with those of the step before to find what entered, stayed or left.
 * Handlers may unregister colliders while messages go out, so a count of removals and each
 * collider's registration number tell which records still hold. Queries sync first, then turn
 * Bullet-side hits into pointers to components.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace Engine {

namespace {

bool ValidLayer(int layer) {
    return layer >= 0 && layer < Physics::kLayerCount;
}

// The attached body comes from the collider's mirror state, so it is the one known there and not
// searched for anew. With a body, the transform is the body's and not the collider's.
void Fill(RaycastHit& out, const QueryHit& h, float distance) {
    out.point = h.point;
    out.normal = h.normal;
    out.distance = distance;
    out.collider = h.collider->collider;
    out.rigidbody = h.collider->body ? h.collider->body->rb : nullptr;
    out.transform = out.rigidbody ? &out.rigidbody->transform() : &out.collider->transform();
}

// A collider still taking part as it did when the record was made.
bool Valid(const Ref<Collider>& ref, uint32_t registration) {
    Collider* c = ref.Get();
    return c && c->physics_ && c->registration_ == registration;
}

} // namespace

// Working data of RaiseEvents. `tracked` is what the next step is compared with; the other lists
// serve a single step and are members so that their capacity is kept.
struct PhysicsWorld::Events {
    struct Tracked {
        uint64_t ida = 0, idb = 0;
        bool trigger = false;
        Ref<Collider> a, b;
        Collider* pa = nullptr; // valid while nothing was unregistered since the record was checked
        Collider* pb = nullptr;
        // The registration number of each collider when the record was made. A collider disabled
        // and enabled again has a higher one, so its old record no longer matches.
        uint32_t gena = 0, genb = 0;
        // The trigger flag is part of the key, so a pair that turns from solid to trigger exits as
        // one kind and enters as the other.
        auto key() const { return std::make_tuple(ida, idb, trigger); }
    };
    enum class Kind { Exit, Enter, Stay };
    struct Pending {
        Kind kind;
        uint32_t pair;    // in `exits` for exits, else in `tracked`
        int contact = -1; // in `pairs`, for solid contacts
    };
    std::vector<Tracked> tracked; // pairs touching after the last step, by key
    std::vector<Tracked> next;
    std::vector<Tracked> exits;
    std::vector<PairContact> pairs;
    std::vector<ContactSample> samples;
    std::vector<Pending> pending;
    std::vector<Pending> ordered;
    // Handed to the collision hooks, valid during the call only: kept so that a resting contact
    // costs no allocation per step.
    Collision collision;
};

PhysicsWorld::PhysicsWorld(World& world)
    : WorldModule(world), bullet_(std::make_unique<BulletWorld>()), events_(std::make_unique<Events>()) {
    layerNames_[0] = "Default";
    layerNames_[1] = "TransparentFX";
    layerNames_[2] = "Ignore Raycast";
    layerNames_[4] = "Water";
    layerNames_[5] = "UI";
}

PhysicsWorld::~PhysicsWorld() {
    // The pair records point at collider states that the Bullet side owns, so they go first.
    events_.reset();
    bullet_.reset();
}

Vector3 PhysicsWorld::gravity() const {
    return bullet_->gravity;
}
void PhysicsWorld::SetGravity(const Vector3& value) {
    bullet_->gravity = value;
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Error("IgnoreLayerCollision: layer numbers must be between 0 and 31");
        return;
    }
    bullet_->SetLayersCollide(layer1, layer2, !ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    // An invalid layer counts as not ignored, and nothing is logged.
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return !bullet_->LayersCollide(layer1, layer2);
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    if (!ValidLayer(layer)) {
        Log::Error("SetLayerName: layer numbers must be between 0 and 31");
        return;
    }
    layerNames_[static_cast<size_t>(layer)] = std::move(name);
}

const std::string& PhysicsWorld::LayerToName(int layer) const {
    static const std::string none;
    return ValidLayer(layer) ? layerNames_[static_cast<size_t>(layer)] : none;
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this an empty name would find the first of
    // them, layer 3 with the built-in names.
    if (name.empty()) return -1;
    for (size_t i = 0; i < layerNames_.size(); ++i)
        if (layerNames_[i] == name) return static_cast<int>(i);
    return -1;
}

// ---- registration ------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
    // Does nothing when the collider is already registered, here or with another world, so the
    // number below grows only with a real registration.
    if (c.physicsWorld_) return;
    ++c.registration_;
    c.physicsWorld_ = this;
    bullet_->Add(c);
}

void PhysicsWorld::Unregister(Collider& c) {
    // OnDisable and the destructor can both lead here; the second call must not remove or count
    // anything.
    if (c.physicsWorld_ != this) return;
    bullet_->Remove(c);
    c.physicsWorld_ = nullptr;
    // Tells a RaiseEvents in progress that its raw pointers need checking from now on.
    ++removals_;
}

void PhysicsWorld::Register(Rigidbody& rb) {
    if (rb.physicsWorld_) return;
    rb.physicsWorld_ = this;
    bullet_->Add(rb);
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    if (rb.physicsWorld_ != this) return;
    bullet_->Remove(rb);
    rb.physicsWorld_ = nullptr;
    // Counted like a collider, since RaiseEvents also holds a raw pointer to the body it delivers
    // to.
    ++removals_;
}

// ---- the step ----------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    bullet_->Sync();
}

void PhysicsWorld::FixedStep() {
    // The order matters: the step has to start from the components as they are now, and handlers
    // have to find the poses the step wrote back.
    bullet_->Sync();
    bullet_->Step(world().clock().fixedDeltaTime);
    RaiseEvents();
}

void PhysicsWorld::RaiseEvents() {
    Events& e = *events_;
    bullet_->Gather(e.pairs, e.samples);
    auto idOf = [](const ColliderState* cs) { return cs->collider->GetInstanceID(); };
    auto pairKey = [&](const PairContact& p) { return std::make_tuple(idOf(p.a), idOf(p.b), p.trigger); };
    // Puts the pairs in the order `tracked` already has, which the merge below relies on. It also
    // makes the order of messages follow instance ids and not the order in which contacts were
    // found.
    std::sort(e.pairs.begin(), e.pairs.end(),
              [&](const PairContact& x, const PairContact& y) { return pairKey(x) < pairKey(y); });
    auto track = [&](const PairContact& p) {
        Events::Tracked t;
        t.ida = idOf(p.a);
        t.idb = idOf(p.b);
        t.trigger = p.trigger;
        t.a = Ref<Collider>(p.a->collider);
        t.b = Ref<Collider>(p.b->collider);
        t.pa = p.a->collider;
        t.pb = p.b->collider;
        t.gena = p.a->collider->registration_;
        t.genb = p.b->collider->registration_;
        return t;
    };

    // Compare with the pairs of the last step. A pair whose collider left (disabled, destroyed or
    // registered anew) is dropped without an exit.
    e.next.clear();
    e.exits.clear();
    e.pending.clear();
    auto index = [](const std::vector<Events::Tracked>& v) { return static_cast<uint32_t>(v.size() - 1); };
    size_t i = 0, j = 0;
    // Walks both sorted lists at once; the smaller key is missing from the other list. Tracked
    // (1,2), (1,5) against new (1,5), (3,4) gives an exit, a stay and an enter.
    while (i < e.tracked.size() || j < e.pairs.size()) {
        bool haveOld = i < e.tracked.size();
        bool haveNew = j < e.pairs.size();
        // The empty key of a list that has run out is never compared, as the have flags are tested
        // first.
        auto oldKey = haveOld ? e.tracked[i].key() : std::tuple<uint64_t, uint64_t, bool>{};
        auto newKey = haveNew ? pairKey(e.pairs[j]) : std::tuple<uint64_t, uint64_t, bool>{};
        if (haveOld && (!haveNew || oldKey < newKey)) {
            Events::Tracked& o = e.tracked[i++];
            if (Valid(o.a, o.gena) && Valid(o.b, o.genb)) {
                e.exits.push_back(std::move(o));
                e.pending.push_back({Events::Kind::Exit, index(e.exits), -1});
            }
        } else if (haveNew && (!haveOld || newKey < oldKey)) {
            e.next.push_back(track(e.pairs[j]));
            e.pending.push_back({Events::Kind::Enter, index(e.next), static_cast<int>(j)});
            ++j;
        } else {
            Events::Tracked& o = e.tracked[i++];
            const PairContact& p = e.pairs[j];
            // The ids match, but a collider registered anew since the last step starts over: the
            // pair enters again instead of staying.
            bool same = o.gena == p.a->collider->registration_ && o.genb == p.b->collider->registration_;
            e.next.push_back(same ? std::move(o) : track(p));
            e.pending.push_back(
                {same ? Events::Kind::Stay : Events::Kind::Enter, index(e.next), static_cast<int>(j)});
            ++j;
        }
    }
    // Enter and stay entries index the list that is now `tracked`; exits index their own list. The
    // swap has to come before the messages go out.
    e.tracked.swap(e.next);
    // Exits first, so a handler that keeps "the one inside" sees a leave before the next arrival.
    // A stable partition by kind, without the buffer of a stable sort.
    e.ordered.clear();
    for (Events::Kind kind : {Events::Kind::Exit, Events::Kind::Enter, Events::Kind::Stay})
        for (const Events::Pending& p : e.pending)
            if (p.kind == kind) e.ordered.push_back(p);
    e.pending.swap(e.ordered);

    // Handlers may disable, destroy or move colliders: everything below is checked before each call.
    // Whatever goes away is unregistered first, so while nothing was, the raw pointers hold.
    // (Nothing a handler can do runs another step, so the lists stay as they are.)
    const uint64_t baseline = removals_;
    for (const Events::Pending& p : e.pending) {
        const Events::Tracked& t = p.kind == Events::Kind::Exit ? e.exits[p.pair] : e.tracked[p.pair];
        // One comparison while nothing was removed; after a removal, each check goes through the
        // refs and registration numbers. The raw pointers may be used only after this has said
        // yes.
        auto valid = [&] { return removals_ == baseline || (Valid(t.a, t.gena) && Valid(t.b, t.genb)); };
        for (int side = 0; side < 2; ++side) {
            // The handlers of the first side may have removed either collider, and then the second
            // side hears nothing.
            if (!valid()) break;
            Collider* self = side == 0 ? t.pa : t.pb;
            Collider* other = side == 0 ? t.pb : t.pa;
            auto call = [&](Component& c) {
                // A message its class leaves empty would do nothing.
                const int at = p.kind == Events::Kind::Enter ? 0 : p.kind == Events::Kind::Stay ? 1 : 2;
                // The hook bits of each family follow one another as enter, stay, exit, so
                // shifting the enter bit by 0, 1 or 2 picks the one for this message.
                if (c.emptyContactHooks_ & ((t.trigger ? kTriggerEnterHook : kCollisionEnterHook) << at)) return;
                if (t.trigger) {
                    switch (p.kind) {
                    case Events::Kind::Enter:
                        World::Guard(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(*other); });
                        break;
                    case Events::Kind::Stay:
                        World::Guard(c, "OnTriggerStay", [&] { c.OnTriggerStay(*other); });
                        break;
                    case Events::Kind::Exit:
                        World::Guard(c, "OnTriggerExit", [&] { c.OnTriggerExit(*other); });
                        break;
                    }
                    return;
                }
                // Shared by all calls, so each field is set again here; otherwise values of the
                // previous message would show through.
                Collision& col = e.collision;
                col.collider = other;
                // `physics_` is set here, because deliver checked valid() just before this call.
                col.rigidbody = other->physics_->body ? other->physics_->body->rb : nullptr;
                col.transform = col.rigidbody ? &col.rigidbody->transform() : &other->transform();
                col.gameObject = &other->gameObject();
                col.impulse = Vector3::zero;
                col.relativeVelocity = Vector3::zero;
                col.contacts.clear();
                // Exits carry -1 and so keep a zero impulse, zero velocity and no contacts.
                if (p.contact >= 0) {
                    const PairContact& pc = e.pairs[static_cast<size_t>(p.contact)];
                    // Records are written from the side of `a`, so impulse, velocity and normals
                    // flip for `b`: an impulse of (0, 5, 0) on `a` reads (0, -5, 0) on `b`.
                    float sign = side == 0 ? 1.f : -1.f;
                    col.impulse = pc.impulse * sign;
                    col.relativeVelocity = pc.relativeVelocity * sign;
                    for (uint32_t k = 0; k < pc.count; ++k) {
                        // The samples of all pairs share one list; `first` and `count` mark this
                        // pair's run in it.
                        const ContactSample& s = e.samples[pc.first + k];
                        col.contacts.push_back({s.point, s.normal * sign, s.separation, self, other});
                    }
                }
                switch (p.kind) {
                case Events::Kind::Enter:
                    World::Guard(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(col); });
                    break;
                case Events::Kind::Stay:
                    World::Guard(c, "OnCollisionStay", [&] { c.OnCollisionStay(col); });
                    break;
                case Events::Kind::Exit:
                    World::Guard(c, "OnCollisionExit", [&] { c.OnCollisionExit(col); });
                    break;
                }
            };
            // Every behaviour of the object, enabled or not. `alive` tells whether `host` still exists.
            auto deliver = [&](Component* host, auto&& alive) {
                for (size_t k = 0;; ++k) {
                    if (!valid() || !alive()) return;
                    // Fetched anew each round, since the last handler may have changed the list,
                    // and the index is checked against its present size.
                    const auto& comps = host->gameObject().components();
                    if (k >= comps.size()) return;
                    Component& c = *comps[k];
                    if (c.destroying_ || !c.IsBehaviour()) continue;
                    call(c);
                }
            };
            deliver(self, [] { return true; }); // the collider outlives its object's other parts
            // Then those of the attached body's object, when that is another object.
            Rigidbody* rb = valid() && self->physics_->body ? self->physics_->body->rb : nullptr;
            // With both on one object, its components have had the message already.
            if (rb && &rb->gameObject() != &self->gameObject()) {
                // A handler can destroy the body while both colliders stay registered, which
                // valid() would not notice, so the body gets its own ref.
                Ref<Rigidbody> body(rb);
                deliver(rb, [&] { return removals_ == baseline || static_cast<bool>(body); });
            }
        }
    }
}

// ---- queries -----------------------------------------------------------------------------------

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
    if (triggers == QueryTriggerInteraction::Collide) return true;
    if (triggers == QueryTriggerInteraction::Ignore) return false;
    return queriesHitTriggers;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    // With a unit direction, a hit's fraction times the length is a distance in world units: 0.25
    // of 40 is 10.
    Vector3 dir = ray.direction.normalized();
    // Written as a negation so that a NaN distance is refused as well.
    if (dir == Vector3::zero || !(maxDistance > 0.f)) return false;
    SyncTransforms();
    // The distance is infinite by default, which would give no usable end point; Reach cuts it to
    // a finite length that still passes every object.
    float length = std::min(maxDistance, bullet_->Reach(ray.origin));
    QueryFilter f;
    f.layerMask = static_cast<uint32_t>(layerMask);
    f.hitTriggers = HitsTriggers(triggers);
    QueryHit h;
    if (!bullet_->RayClosest(ray.origin, ray.origin + dir * length, f, h)) return false;
    if (hit) Fill(*hit, h, h.fraction * length);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    Vector3 dir = ray.direction.normalized();
    if (dir == Vector3::zero || !(maxDistance > 0.f)) return out;
    SyncTransforms();
    float length = std::min(maxDistance, bullet_->Reach(ray.origin));
    QueryFilter f;
    f.layerMask = static_cast<uint32_t>(layerMask);
    f.hitTriggers = HitsTriggers(triggers);
    std::vector<QueryHit> hits;
    bullet_->RayAll(ray.origin, ray.origin + dir * length, f, hits);
    // Stable, so hits at the same fraction stay in the order RayAll gave them.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const QueryHit& a, const QueryHit& b) { return a.fraction < b.fraction; });
    out.resize(hits.size());
    for (size_t i = 0; i < hits.size(); ++i)
        Fill(out[i], hits[i], hits[i].fraction * length);
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    // Refuses negative and NaN radii but lets zero through; the sphere below then gets a tiny
    // radius and acts as a point test.
    if (!(radius >= 0.f)) return out;
    SyncTransforms();
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(
        btTransform(btQuaternion::getIdentity(), btVector3(position.x, position.y, position.z)));
    QueryFilter f;
    f.layerMask = static_cast<uint32_t>(layerMask);
    f.hitTriggers = HitsTriggers(triggers);
    std::vector<OverlapHit> hits;
    bullet_->Overlap(probe, f, hits);
    // Overlap can also report colliders a small gap away; only a distance of zero or less counts
    // as touching.
    for (const OverlapHit& h : hits)
        if (h.distance <= 0.f) out.push_back(h.collider->collider);
    // One collider may be listed more than once, and unique drops only neighbouring repeats, so
    // the sort has to come first.
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, RaycastHit* hit, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers) {
    Vector3 dir = ray.direction.normalized();
    // A zero radius is refused here, while OverlapSphere accepts it.
    if (dir == Vector3::zero || !(maxDistance > 0.f) || !(radius > 0.f)) return false;
    SyncTransforms();
    float length = std::min(maxDistance, bullet_->Reach(ray.origin));
    btSphereShape sphere(radius);
    QueryFilter f;
    f.layerMask = static_cast<uint32_t>(layerMask);
    f.hitTriggers = HitsTriggers(triggers);
    f.skipReceding = true;
    f.skipStartOverlaps = true;
    QueryHit h;
    if (!bullet_->Sweep(sphere, ray.origin, ray.origin + dir * length, f, h)) return false;
    // How far the sphere's centre travelled, not the distance to the touched point: radius 0.5
    // towards a wall 10 ahead gives about 9.5.
    if (hit) Fill(*hit, h, h.fraction * length);
    return true;
}

} // namespace Engine
