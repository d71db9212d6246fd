/*
 * Keeps a Bullet world in step with the engine's colliders and rigid bodies, steps it, and answers
 * contact and spatial queries. Registration only records state; Sync then decides which body a
 * collider belongs to, builds shapes and pushes poses to Bullet. Solid colliders of a body become
 * children of one compound shape, while triggers and free colliders get collision objects of their
 * own. Step feeds velocities and forces in and writes poses back, and Gather turns Bullet's
 * contacts into collider pairs. ObjectInfo, reached through Bullet's user pointer, links Bullet's
 * objects back to engine state, so Sync has to run before a step or query can see changes.
 */
#include "engine/physics/BulletWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// Solid contacts closer than this count as touching for collision events (Bullet keeps resting
// contacts within a small distance of each other).
constexpr float kContactSlop = 0.005f;
// Smallest half extent or radius handed to Bullet, so a collider scaled to zero still gets a shape
// with some volume.
constexpr float kMinSize = 1e-4f;

btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.x(), q.y(), q.z(), q.w());
}
btTransform Pose(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}
// A pure translation. Multiplied on the right of a pose it shifts along the pose's own axes:
// Offset(com) leads from a body's transform to its centre of mass, Offset(-com) back again.
btTransform Offset(const Vector3& p) {
    return btTransform(btQuaternion::getIdentity(), ToBt(p));
}

// Compares representations, not values: a NaN equals the same NaN, and 0 differs from -0. That
// suits the question whether an input is unchanged, which a float comparison would answer
// differently.
bool SameBits(const Vector3& a, const Vector3& b) {
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z);
}

// The result is used as a shift count and must stay within 0..31. Layers outside that range land
// on layer 0, so 40 becomes 0, not 31.
int ClampLayer(int layer) {
    return layer >= 0 && layer < 32 ? layer : 0;
}

// The size fields depend on the kind: half extents for a box, the radius in x for a sphere or
// capsule, and a capsule's full height in y. An axis other than 0 or 2 gives a capsule along Y.
std::unique_ptr<btConvexShape> MakeShape(const Collider::Shape& s) {
    switch (s.kind) {
    case Collider::Shape::Box: {
        btVector3 half(std::max(kMinSize, s.size.x), std::max(kMinSize, s.size.y),
                       std::max(kMinSize, s.size.z));
        auto box = std::make_unique<btBoxShape>(half);
        // The margin lies inside the box; thin boxes (notes, planks) need a thinner one.
        box->setMargin(std::min(0.04f, 0.2f * std::min({half.x(), half.y(), half.z()})));
        return box;
    }
    case Collider::Shape::Sphere:
        return std::make_unique<btSphereShape>(std::max(kMinSize, s.size.x));
    case Collider::Shape::Capsule: {
        float r = std::max(kMinSize, s.size.x);
        // Bullet's capsule height leaves out the round caps. Radius 0.5 and height 2 give a
        // cylinder of 1; height 0.8 gives 0, which is a sphere.
        float cylinder = std::max(0.f, s.size.y - 2.f * r);
        if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
        if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    }
    return std::make_unique<btSphereShape>(kMinSize);
}

// Weight of a collider in its body's centre of mass. The floor of 1e-9 keeps the sum positive even
// when the shapes are flat or scaled to zero.
float Volume(const Collider::Shape& s) {
    const float pi = 3.14159265f;
    switch (s.kind) {
    case Collider::Shape::Box:
        // The sizes are half extents, hence the factor 8: halves of 0.5 give a volume of 1.
        return std::max(1e-9f, 8.f * s.size.x * s.size.y * s.size.z);
    case Collider::Shape::Sphere:
        return std::max(1e-9f, 4.f / 3.f * pi * s.size.x * s.size.x * s.size.x);
    case Collider::Shape::Capsule: {
        float r = s.size.x;
        float cylinder = std::max(0.f, s.size.y - 2.f * r);
        return std::max(1e-9f, pi * r * r * cylinder + 4.f / 3.f * pi * r * r * r);
    }
    }
    return 1e-9f;
}

float SmallestHalfSize(const Collider::Shape& s) {
    if (s.kind == Collider::Shape::Box) return std::min({s.size.x, s.size.y, s.size.z});
    return s.size.x;
}

// Engine drag divides the velocity by (1 + dt * drag) each step; Bullet damps by (1 - d)^dt.
float DragToDamping(float drag, float dt) {
    // The early return also keeps -1 / dt below from dividing by zero.
    if (drag <= 0.f || dt <= 0.f) return 0.f;
    // With drag 1 and dt 0.02 this is 1 - 1.02^-50, about 0.63; Bullet's (1 - 0.63)^0.02 then
    // gives back the factor 1 / 1.02 for the step.
    return std::clamp(1.f - std::pow(1.f + dt * drag, -1.f / dt), 0.f, 1.f);
}

const ObjectInfo* InfoOf(const btCollisionObject* o) {
    return o ? static_cast<const ObjectInfo*>(o->getUserPointer()) : nullptr;
}

// Finds the collider behind a Bullet hit. A standalone object names its collider directly; for a
// body the index is a compound child, which equals the position in solids because RebuildBody adds
// the children in that order. Without a usable index the answer is clear only when there is a
// single solid, otherwise null.
ColliderState* Resolve(const ObjectInfo& info, int index) {
    if (info.collider) return info.collider;
    if (!info.body) return nullptr;
    const auto& solids = info.body->solids;
    if (index >= 0 && static_cast<size_t>(index) < solids.size()) return solids[static_cast<size_t>(index)];
    return solids.size() == 1 ? solids[0] : nullptr;
}

// Objects a query may look at, before the per-collider test.
bool PreAccepts(const ObjectInfo& info, const QueryFilter& f) {
    // Matches only a collider with an object of its own. Solids inside a body share the body's
    // info, so Accepts compares the collider again.
    if (f.self && &info == &f.self->info) return false;
    if (info.trigger && !f.hitTriggers) return false;
    // For a body, layers is the union over its solids, so passing here means that some child may
    // qualify; Accepts checks the layer of the collider actually hit.
    if ((info.layers & f.layerMask) == 0 || (info.layers & f.matrixRow) == 0) return false;
    if (f.blockersOnly && (info.trigger || info.dynamic)) return false;
    return true;
}

// Velocity used for the relative speed of a contact. For dynamic bodies it is the value from
// before the solver ran, since afterwards the impact has already been absorbed.
Vector3 StepVelocity(const ColliderState& cs) {
    return cs.body ? cs.body->stepVelocity : Vector3::zero;
}

// Colliders of one line of the hierarchy, moved by the same rigid body or by none, are parts of one
// thing and do not report each other.
bool SameThing(const ColliderState& a, const ColliderState& b) {
    // Two colliders without a body compare equal here and go on to the hierarchy test. Siblings
    // under one parent are not in line with each other, so they still report.
    if (a.body != b.body) return false;
    const Transform& ta = a.collider->transform();
    const Transform& tb = b.collider->transform();
    return ta.IsChildOf(tb) || tb.IsChildOf(ta);
}

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent())
        ++d;
    return d;
}

} // namespace

// Decides which pairs the broadphase keeps; changes to what it reads re-add the object.
struct BulletWorld::Filter : btOverlapFilterCallback {
    const BulletWorld* owner = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ObjectInfo* a = InfoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const ObjectInfo* b = InfoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        // A body without solid colliders has solid set to false and forms no pairs, though it can
        // still move.
        if (!a || !b || !a->solid || !b->solid) return false;
        // Keeps a body's triggers from pairing with the body's own compound. The null check
        // matters because free colliders share a null owner and must still meet.
        if (a->owner && a->owner == b->owner) return false;
        // A coarse test on unions of layers; Gather repeats it for the two colliders that really
        // touch.
        if (!owner->MasksCollide(a->layers, b->layers)) return false;
        // Triggers report other triggers, and solids that move with a body or a controller.
        if (a->trigger || b->trigger) return (a->trigger && b->trigger) || a->attached || b->attached;
        // Solid pairs matter only for the response of a dynamic body.
        return a->dynamic || b->dynamic;
    }
};

struct BulletWorld::Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    // Bullet's own check turns down a pair in which neither object is active, so without this
    // override the contacts of a resting overlap would no longer be refreshed.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (btCollisionDispatcher::needsCollision(a, b)) return true;
        // Triggers are tested even while both sides rest.
        return ((a->getCollisionFlags() | b->getCollisionFlags()) &
                btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    }
};

BulletWorld::BulletWorld() {
    // Bullet keeps raw pointers to these parts, so each one must exist before the object that is
    // built from it.
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<Dispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    // Static colliders sleep and get their boxes updated when they move, not every step.
    world_->setForceUpdateAllAabbs(false);
    // The world's gravity stays zero because PreStep sets gravity per body, depending on
    // useGravity.
    world_->setGravity(btVector3(0, 0, 0));
    filter_ = std::make_unique<Filter>();
    filter_->owner = this;
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // All bits set: every layer collides with every other until SetLayersCollide clears a pair.
    std::fill(std::begin(collide_), std::end(collide_), ~0u);
}

BulletWorld::~BulletWorld() {
    // The world releases the objects' broadphase handles, so it goes while they still exist.
    world_.reset();
    // Colliders and rigid bodies outlive this world, so their back pointers are cleared to keep
    // them from reaching freed state.
    for (auto& cs : colliders_) {
        cs->collider->physics_ = nullptr;
        cs->collider->physicsWorld_ = nullptr;
    }
    for (auto& bs : bodies_) {
        bs->rb->physics_ = nullptr;
        bs->rb->physicsWorld_ = nullptr;
    }
}

void BulletWorld::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    // The matrix is kept symmetric, so row a changes exactly when row b does and comparing one row
    // is enough.
    uint32_t before = collide_[a];
    if (collide) {
        collide_[a] |= 1u << b;
        collide_[b] |= 1u << a;
    } else {
        collide_[a] &= ~(1u << b);
        collide_[b] &= ~(1u << a);
    }
    // The next Sync then places all colliders and rebuilds all bodies, because Bullet consults the
    // filter when a pair forms, not for pairs it already holds.
    if (collide_[a] != before) matrixDirty_ = true;
}

bool BulletWorld::MasksCollide(uint32_t a, uint32_t b) const {
    // Visits the set bits of a from the lowest up; bits & (bits - 1) drops the one just tested. A
    // mask of 0b101 checks rows 0 and 2. The loop condition keeps __builtin_ctz from being given
    // zero, for which it is undefined, and an empty mask collides with nothing.
    for (uint32_t bits = a; bits; bits &= bits - 1)
        if (collide_[__builtin_ctz(bits)] & b) return true;
    return false;
}

// ---- registration ------------------------------------------------------------------------------

void BulletWorld::Add(Collider& c) {
    auto cs = std::make_unique<ColliderState>();
    cs->collider = &c;
    // The index lets Remove find the slot without a search. The state itself lives on the heap, so
    // pointers to it survive growth of the vector.
    cs->index = colliders_.size();
    c.physics_ = cs.get();
    colliders_.push_back(std::move(cs));
}

void BulletWorld::Remove(Collider& c) {
    ColliderState* cs = c.physics_;
    if (!cs) return;
    BodyState* body = cs->body;
    // Has to be read before Detach, which resets child to -1.
    bool wasChild = body && cs->child >= 0;
    Detach(*cs);
    // The compound still points at this collider's shape: the body leaves the world until the next
    // sync rebuilds it. Nothing here touches transforms, which may be half destroyed.
    if (wasChild && body->inWorld) {
        world_->removeRigidBody(body->body.get());
        body->inWorld = false;
    }
    size_t i = cs->index;
    // The last entry fills the gap and takes over its index, so removal costs the same at any
    // position but changes the order. If the removed entry is itself the last, the self-move
    // leaves the pointer in place and pop_back frees it. The index is set before pop_back because
    // the slot may vanish there.
    colliders_[i] = std::move(colliders_.back());
    colliders_[i]->index = i;
    colliders_.pop_back();
    c.physics_ = nullptr;
}

void BulletWorld::Add(Rigidbody& rb) {
    auto bs = std::make_unique<BodyState>();
    bs->rb = &rb;
    bs->index = bodies_.size();
    rb.physics_ = bs.get();
    bodies_.push_back(std::move(bs));
    // Colliders below this object may now belong to the new body. ChainChanged compares transforms
    // and would not notice an added component, so the flag forces a fresh search.
    topologyDirty_ = true;
}

void BulletWorld::Remove(Rigidbody& rb) {
    BodyState* bs = rb.physics_;
    if (!bs) return;
    // Bullet holds a raw pointer to the body, so it leaves the world before its state is destroyed
    // below.
    if (bs->inWorld) world_->removeRigidBody(bs->body.get());
    // Its colliders are placed again (standalone or in another body) at the next sync.
    for (ColliderState* cs : bs->solids) {
        // Detach follows cs->body to edit that body's lists, so the link must be gone before the
        // BodyState is freed.
        cs->body = nullptr;
        cs->child = -1;
        cs->placed = false;
    }
    for (ColliderState* cs : bs->triggers) {
        cs->body = nullptr;
        cs->placed = false;
    }
    size_t i = bs->index;
    bodies_[i] = std::move(bodies_.back());
    bodies_[i]->index = i;
    bodies_.pop_back();
    rb.physics_ = nullptr;
    topologyDirty_ = true;
}

// ---- placement ---------------------------------------------------------------------------------

BodyState* BulletWorld::FindBody(ColliderState& cs) {
    // Finds the nearest registered Rigidbody on the collider's object or its ancestors and records
    // the whole path on the way. The walk goes on to the root after a match because ChainChanged
    // compares the complete chain.
    cs.chain.clear();
    BodyState* found = nullptr;
    for (const Transform* t = &cs.collider->transform(); t; t = t->parent()) {
        cs.chain.push_back(t);
        if (found) continue;
        for (const auto& comp : t->gameObject().components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            // physics_ is null for a Rigidbody that is not registered; such a component is passed
            // over and the search continues upwards.
            if (rb && rb->physics_) {
                found = rb->physics_;
                break;
            }
        }
    }
    return found;
}

bool BulletWorld::ChainChanged(const ColliderState& cs) const {
    size_t i = 0;
    for (const Transform* t = &cs.collider->transform(); t; t = t->parent(), ++i)
        if (i >= cs.chain.size() || cs.chain[i] != t) return true;
    // Catches a chain that became shorter: three recorded transforms and a collider that is now a
    // root end the loop at i = 1, which differs from 3.
    return i != cs.chain.size();
}

// Undoes a placement and may be called on a collider that was never placed. The collision object
// is kept for reuse and only leaves the world.
void BulletWorld::Detach(ColliderState& cs) {
    if (BodyState* b = cs.body) {
        auto it = std::find(b->solids.begin(), b->solids.end(), &cs);
        if (it != b->solids.end()) {
            b->solids.erase(it);
            // The body's compound still has this shape as a child, so it must be rebuilt before
            // the next step.
            b->shapeDirty = true;
        }
        std::erase(b->triggers, &cs);
    }
    cs.body = nullptr;
    cs.child = -1;
    cs.poseStamp = 0;
    if (cs.object && cs.inWorld) world_->removeCollisionObject(cs.object.get());
    cs.inWorld = false;
    cs.placed = false;
}

// Puts a collider where it belongs after taking it out of its old place. The trigger flag and
// layer are copied because SyncCollider compares the live values with them to notice a change.
void BulletWorld::Place(ColliderState& cs, BodyState* body) {
    Detach(cs);
    Collider& c = *cs.collider;
    cs.trigger = c.IsTriggerVolume();
    cs.layer = ClampLayer(c.gameObject().layer());
    cs.body = body;
    cs.placed = true;
    if (!cs.btShape) {
        cs.shape = c.WorldShape(c.transform().lossyScale());
        cs.btShape = MakeShape(cs.shape);
    }
    if (body && !cs.trigger) {
        // Solid colliders of a body live in its compound.
        body->solids.push_back(&cs);
        body->shapeDirty = true;
        // Detach has already taken the object out of the world, so it can be freed; from here on
        // the body's compound represents this collider.
        cs.object.reset();
        return;
    }
    if (body) body->triggers.push_back(&cs);
    AddToWorld(cs);
}

void BulletWorld::AddToWorld(ColliderState& cs) {
    Collider& c = *cs.collider;
    if (!cs.object) cs.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *cs.object;
    o.setCollisionShape(cs.btShape.get());
    bool controller = c.IsController();
    ObjectInfo& info = cs.info;
    // Reset first, so nothing from an earlier placement, such as an old owner, survives in the
    // fields not set below.
    info = ObjectInfo{};
    info.collider = &cs;
    info.owner = cs.body ? cs.body->rb : nullptr;
    info.layers = 1u << cs.layer;
    info.trigger = cs.trigger;
    info.attached = cs.body != nullptr || controller;
    o.setUserPointer(&info);
    int flags = controller ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (cs.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    Vector3 pos;
    Quaternion rot;
    c.WorldPose(c.transform().lossyScale(), pos, rot);
    o.setWorldTransform(Pose(pos, rot));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    cs.lastPos = pos;
    cs.lastRot = rot;
    cs.poseDirty = false;
    cs.poseStamp = 0;
    // Everything above has to be set by now: adding computes the bounding box and can form pairs
    // at once, for which Filter reads the user pointer. The group and mask let everything through
    // because Filter makes the decision.
    world_->addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // A controller wakes what it touches; the rest moves only when its transform does.
    o.forceActivationState(controller ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    cs.inWorld = true;
}

void BulletWorld::Teleport(ColliderState& cs, const Vector3& pos, const Quaternion& rot) {
    if (!cs.object || !cs.inWorld) return;
    btBroadphaseProxy* proxy = cs.object->getBroadphaseHandle();
    // The old box is saved before the move, since bodies that rested on the collider are found
    // there and not at its new place.
    btVector3 lo = proxy->m_aabbMin, hi = proxy->m_aabbMax;
    cs.object->setWorldTransform(Pose(pos, rot));
    // Needed by hand because the world does not refresh the boxes of inactive objects by itself.
    world_->updateSingleAabb(cs.object.get());
    if (!cs.trigger && !cs.collider->IsController() && !bodies_.empty()) {
        // Bodies resting on or against a moved static solid must notice it.
        struct Wake : btBroadphaseAabbCallback {
            bool process(const btBroadphaseProxy* p) override {
                auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
                const ObjectInfo* info = InfoOf(o);
                if (info && info->body && info->dynamic) o->activate(true);
                return true;
            }
        } wake;
        // The search box now spans the old and new places. A platform lifted from height 0 to 5
        // wakes bodies it left behind as well as those it arrives at, and those in between.
        lo.setMin(proxy->m_aabbMin);
        hi.setMax(proxy->m_aabbMax);
        broadphase_->aabbTest(lo, hi, wake);
    }
    cs.lastPos = pos;
    cs.lastRot = rot;
    cs.poseDirty = false;
    cs.poseStamp = 0; // a pose given from outside the sync (a character's move)
}

// ---- sync --------------------------------------------------------------------------------------

void BulletWorld::Sync() {
    // Without bodies there is no owner to find, so the walk up each hierarchy can be skipped.
    bool checkChains = !bodies_.empty();
    for (size_t i = 0; i < colliders_.size(); ++i) {
        ColliderState& cs = *colliders_[i];
        if (topologyDirty_ || !cs.placed || (checkChains && ChainChanged(cs))) {
            BodyState* body = FindBody(cs);
            // FindBody has refreshed the chain either way; a move in the hierarchy that leads to
            // the same body needs no new placement.
            if (!cs.placed || body != cs.body) Place(cs, body);
        }
    }
    topologyDirty_ = false;
    // Colliders go before bodies: a changed shape or layer marks its body's compound dirty here,
    // and SyncBody rebuilds it in the same pass.
    for (size_t i = 0; i < colliders_.size(); ++i)
        SyncCollider(*colliders_[i]);
    for (size_t i = 0; i < bodies_.size(); ++i)
        SyncBody(*bodies_[i]);
    // Cleared last because both loops above read it.
    matrixDirty_ = false;
}

void BulletWorld::SyncCollider(ColliderState& cs) {
    Collider& c = *cs.collider;
    Transform& t = c.transform();
    Vector3 scale = t.lossyScale();
    Collider::Shape shape = c.WorldShape(scale);
    bool shapeChanged = !cs.btShape || !(shape == cs.shape);
    if (shapeChanged) {
        cs.shape = shape;
        // The previous shape is freed here, so whatever still points at it must get the new one
        // before the next step: a standalone object directly, a compound through shapeDirty.
        cs.btShape = MakeShape(shape);
    }
    // These values decide which pairs may exist, and the trigger flag also decides whether a
    // body's collider sits in the compound, so the collider is placed anew.
    if (matrixDirty_ || c.IsTriggerVolume() != cs.trigger || ClampLayer(c.gameObject().layer()) != cs.layer) {
        Place(cs, cs.body);
        return;
    }
    if (shapeChanged) {
        if (cs.body && !cs.trigger) {
            cs.body->shapeDirty = true;
        } else if (cs.object) {
            cs.object->setCollisionShape(cs.btShape.get());
            // Existing pairs may hold a collision algorithm and contacts made for the old shape
            // type. Dropping them makes Bullet choose again for the new one.
            if (cs.inWorld)
                broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(cs.object->getBroadphaseHandle(),
                                                                            dispatcher_.get());
            // Forces the Teleport below even at an unchanged pose, because the bounding box must
            // follow the new shape.
            cs.poseDirty = true;
        }
    }
    // Solids inside a body stop here; SyncBody tracks their pose relative to the body.
    if (!cs.inWorld) return;
    // Same transform state and centre: the pose would come out bit for bit as when it was checked.
    const uint64_t stamp = t.changeStamp();
    if (!cs.poseDirty && stamp == cs.poseStamp && SameBits(c.center, cs.poseCenter)) return;
    Vector3 pos;
    Quaternion rot;
    c.WorldPose(scale, pos, rot);
    if (cs.poseDirty || pos != cs.lastPos || rot != cs.lastRot) Teleport(cs, pos, rot);
    // Kept only when a second look would find nothing to do (not so for a pose that is not a number).
    cs.poseStamp = pos == cs.lastPos && rot == cs.lastRot ? stamp : 0;
    cs.poseCenter = c.center;
}

void BulletWorld::SyncBody(BodyState& bs) {
    Rigidbody& rb = *bs.rb;
    // Changes to the shape, the layer matrix, the mass or the kinematic state cannot be applied in
    // place; the rebuild also takes in the current pose, so nothing else remains to be done.
    if (bs.shapeDirty || matrixDirty_ || !bs.body || rb.isKinematic != bs.kinematic ||
        rb.mass != bs.builtMass) {
        RebuildBody(bs);
        return;
    }
    Transform& t = rb.transform();
    Vector3 pos = t.position();
    Quaternion rot = t.rotation();
    // Colliders moved within the body (a child object moved by code).
    Quaternion inv = Quaternion::Inverse(rot);
    bool childMoved = false;
    for (size_t i = 0; i < bs.solids.size(); ++i) {
        ColliderState& cs = *bs.solids[i];
        Vector3 cp;
        Quaternion cr;
        cs.collider->WorldPose(cs.collider->transform().lossyScale(), cp, cr);
        // The pose in the body's frame, which is what lastPos and lastRot hold for a body's
        // solids. An unrotated body at x = 10 with a collider at x = 11 gives 1, and moving both
        // together changes nothing.
        Vector3 lp = inv * (cp - pos);
        Quaternion lr = inv * cr;
        if (lp != cs.lastPos || lr != cs.lastRot) {
            cs.lastPos = lp;
            cs.lastRot = lr;
            // Index i is valid as a child index because a change to solids sets shapeDirty and
            // leads to a rebuild instead. The false puts off the compound's box, which is then
            // recalculated once after the loop.
            bs.compound->updateChildTransform(static_cast<int>(i), Pose(lp - bs.com, lr), false);
            childMoved = true;
        }
    }
    if (childMoved) bs.compound->recalculateLocalAabb();
    // lastPos and lastRot are what the previous step or sync left behind, so a difference means
    // that something else moved the transform.
    if (pos != bs.lastPos || rot != bs.lastRot) {
        // Moved by code: kinematic bodies sweep there in the step, dynamic ones are teleported.
        btTransform tr = Pose(pos, rot) * Offset(bs.com);
        if (bs.kinematic) {
            bs.body->setWorldTransform(tr);
        } else {
            bs.body->setCenterOfMassTransform(tr);
            bs.body->activate(true);
        }
        bs.lastPos = pos;
        bs.lastRot = rot;
        childMoved = true;
    }
    if (childMoved && bs.inWorld) world_->updateSingleAabb(bs.body.get());
}

// Builds the compound, mass and flags from the current solids, then adds the body to the world
// again so that Filter judges its pairs by the new info.
void BulletWorld::RebuildBody(BodyState& bs) {
    Rigidbody& rb = *bs.rb;
    Transform& t = rb.transform();
    Vector3 pos = t.position();
    Quaternion rot = t.rotation();
    Quaternion inv = Quaternion::Inverse(rot);
    if (bs.inWorld) world_->removeRigidBody(bs.body.get());
    bs.inWorld = false;

    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(bs.solids.size()));
    Vector3 com;
    float total = 0.f;
    float smallest = std::numeric_limits<float>::max();
    uint32_t layers = 0;
    for (ColliderState* cs : bs.solids) {
        Vector3 cp;
        Quaternion cr;
        cs->collider->WorldPose(cs->collider->transform().lossyScale(), cp, cr);
        cs->lastPos = inv * (cp - pos);
        cs->lastRot = inv * cr;
        float w = Volume(cs->shape);
        // The centre of mass is weighted by volume: a volume of 1 at x = 0 and one of 3 at x = 4
        // give x = 3.
        com += cs->lastPos * w;
        total += w;
        smallest = std::min(smallest, SmallestHalfSize(cs->shape));
        layers |= 1u << cs->layer;
    }
    com = total > 0.f ? com / total : Vector3::zero;
    for (size_t i = 0; i < bs.solids.size(); ++i) {
        ColliderState* cs = bs.solids[i];
        // Bullet takes a body's origin as its centre of mass, so the children are shifted by -com
        // and the body's pose by +com.
        compound->addChildShape(Pose(cs->lastPos - com, cs->lastRot), cs->btShape.get());
        cs->child = static_cast<int>(i);
    }
    bs.com = com;

    bool kinematic = rb.isKinematic;
    // Bullet treats mass 0 as immovable, which is wanted for kinematic bodies; the lower limit
    // keeps a dynamic body from becoming so by accident.
    float mass = kinematic ? 0.f : std::max(rb.mass, 1e-6f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        // Without solids there is no shape to derive inertia from; mass / 6 is that of a uniform
        // cube with sides of 1.
        if (!bs.solids.empty())
            compound->calculateLocalInertia(mass, inertia);
        else
            inertia.setValue(mass / 6.f, mass / 6.f, mass / 6.f);
    }
    btTransform tr = Pose(pos, rot) * Offset(com);
    if (!bs.body) {
        // No motion state is given: Step reads the poses from the body itself.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
        info.m_startWorldTransform = tr;
        bs.body = std::make_unique<btRigidBody>(info);
    } else {
        bs.body->setCollisionShape(compound.get());
        bs.body->setMassProps(mass, inertia);
        bs.body->setCenterOfMassTransform(tr);
        // PreStep uses the world-space inverse inertia before Bullet steps, so it must match the
        // new mass and rotation already.
        bs.body->updateInertiaTensor();
    }
    // This frees the old compound, which is possible only now that the body points at the new one.
    bs.compound = std::move(compound);
    btRigidBody& b = *bs.body;
    // Setting mass 0 makes Bullet flag the body as static, so both flags are cleared before the
    // kinematic one is chosen.
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags);
    b.setSleepingThresholds(0.05f, 0.05f);
    if (!kinematic && smallest < std::numeric_limits<float>::max()) {
        // Small fast bodies (notes, loose parts) would tunnel through thin floors without it.
        b.setCcdMotionThreshold(smallest);
        b.setCcdSweptSphereRadius(smallest * 0.9f);
    } else {
        // A threshold of 0 switches continuous collision off, also for a body that had it before
        // the rebuild.
        b.setCcdMotionThreshold(0);
    }
    ObjectInfo& oi = bs.info;
    oi = ObjectInfo{};
    oi.body = &bs;
    oi.owner = &rb;
    // The union of the solids' layers, as Bullet filters the body as one object.
    oi.layers = layers;
    oi.attached = true;
    oi.dynamic = !kinematic;
    oi.solid = !bs.solids.empty();
    b.setUserPointer(&oi);
    bs.kinematic = kinematic;
    bs.builtMass = rb.mass;
    bs.shapeDirty = false;
    bs.lastPos = pos;
    bs.lastRot = rot;
    AddToWorld(bs);
}

void BulletWorld::AddToWorld(BodyState& bs) {
    // A kinematic body without solid colliders touches nothing and is not simulated: only its
    // triggers, which are objects of their own, take part.
    if (bs.kinematic && bs.solids.empty()) return;
    btRigidBody& b = *bs.body;
    world_->addRigidBody(&b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (bs.kinematic) {
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // A rebuilt dynamic body starts awake with its sleep timer at zero, so it reacts to its
        // new shape or mass instead of hanging where it slept.
        b.forceActivationState(ACTIVE_TAG);
        b.setDeactivationTime(0);
    }
    bs.inWorld = true;
}

// ---- stepping ----------------------------------------------------------------------------------

void BulletWorld::PreStep(BodyState& bs, float dt) {
    Rigidbody& rb = *bs.rb;
    btRigidBody* b = bs.body.get();
    // A body added since the last sync has no Bullet object yet; returning here keeps its pending
    // forces for a later step.
    if (!b) return;
    auto clearForces = [&rb] {
        rb.pendingForce_ = rb.pendingAcceleration_ = rb.pendingImpulse_ = rb.pendingVelocityChange_ =
            Vector3::zero;
        rb.pendingTorque_ = rb.pendingAngularAcceleration_ = rb.pendingTorqueImpulse_ =
            rb.pendingAngularVelocityChange_ = Vector3::zero;
    };
    bool moved = rb.hasMovePosition_ || rb.hasMoveRotation_;
    // A request for only a position or only a rotation keeps the other half from the last known
    // pose.
    Vector3 targetPos = rb.hasMovePosition_ ? rb.movePosition_ : bs.lastPos;
    Quaternion targetRot = rb.hasMoveRotation_ ? rb.moveRotation_.normalized() : bs.lastRot;
    rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
    if (bs.kinematic) {
        clearForces();
        rb.sleepRequest_ = Rigidbody::SleepRequest::None;
        if (moved) {
            // Only the world transform is set, so Bullet can derive the velocity of the move from
            // the previous pose and push what stands in the way.
            b->setWorldTransform(Pose(targetPos, targetRot) * Offset(bs.com));
            bs.pendingWrite = true;
        }
        return;
    }
    if (!bs.inWorld) return;
    // Gravity is handed to Bullet and not added to dv, so it does not count as a push below and a
    // resting body can still fall asleep.
    b->setGravity(rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
    b->setDamping(DragToDamping(rb.drag, dt), DragToDamping(rb.angularDrag, dt));
    using RC = RigidbodyConstraints;
    RC c = rb.constraints;
    // A factor of 0 locks a world axis. Bullet applies the factors to what its solver does; the
    // velocities set directly further down are scaled by the same factors.
    Vector3 lf(HasFlag(c, RC::FreezePositionX) ? 0.f : 1.f, HasFlag(c, RC::FreezePositionY) ? 0.f : 1.f,
               HasFlag(c, RC::FreezePositionZ) ? 0.f : 1.f);
    Vector3 af(HasFlag(c, RC::FreezeRotationX) ? 0.f : 1.f, HasFlag(c, RC::FreezeRotationY) ? 0.f : 1.f,
               HasFlag(c, RC::FreezeRotationZ) ? 0.f : 1.f);
    b->setLinearFactor(ToBt(lf));
    b->setAngularFactor(ToBt(af));
    if (moved) {
        b->setCenterOfMassTransform(Pose(targetPos, targetRot) * Offset(bs.com));
        bs.pendingWrite = true;
    }
    float m = std::max(rb.mass, 1e-6f);
    // Impulses and velocity changes act at once, forces and accelerations over dt. With mass 2 and
    // dt 0.02, a force of 10 adds 0.1 to the velocity and an impulse of 10 adds 5.
    Vector3 dv = rb.pendingImpulse_ / m + rb.pendingVelocityChange_ +
                 (rb.pendingForce_ / m + rb.pendingAcceleration_) * dt;
    Vector3 torque = rb.pendingTorque_ * dt + rb.pendingTorqueImpulse_;
    Vector3 dw = FromBt(b->getInvInertiaTensorWorld() * ToBt(torque)) + rb.pendingAngularAcceleration_ * dt +
                 rb.pendingAngularVelocityChange_;
    bool pushed = dv.sqrMagnitude() > 0.f || dw.sqrMagnitude() > 0.f || moved;
    clearForces();
    Vector3 v = Vector3::Scale(rb.velocity_ + dv, lf);
    Vector3 w = Vector3::Scale(rb.angularVelocity_ + dw, af);
    // A sleep request wins over pushes from the same step: their velocity is dropped and the
    // pending values are already cleared.
    if (rb.sleepRequest_ == Rigidbody::SleepRequest::Sleep) {
        v = w = Vector3::zero;
        b->setActivationState(ISLAND_SLEEPING);
    } else if (pushed || rb.sleepRequest_ == Rigidbody::SleepRequest::Wake) {
        b->activate(true);
    }
    rb.sleepRequest_ = Rigidbody::SleepRequest::None;
    // Written at each step, so velocity_ and angularVelocity_ are what the simulation starts from,
    // and Step reads them back afterwards.
    b->setLinearVelocity(ToBt(v));
    b->setAngularVelocity(ToBt(w));
    rb.velocity_ = v;
    rb.angularVelocity_ = w;
    bs.stepVelocity = v;
}

void BulletWorld::Step(float dt) {
    for (auto& bs : bodies_)
        PreStep(*bs, dt);
    // With 0 substeps Bullet advances once by exactly dt, without dividing or saving up time.
    world_->stepSimulation(dt, 0);
    std::vector<std::pair<int, BodyState*>> writes;
    for (auto& bsp : bodies_) {
        BodyState& bs = *bsp;
        if (!bs.body) continue;
        btRigidBody& b = *bs.body;
        if (bs.kinematic) {
            bs.stepVelocity = bs.inWorld ? FromBt(b.getLinearVelocity()) : Vector3::zero;
            // A kinematic body moved through its transform is already in place; only a requested
            // move still has to be written.
            if (bs.pendingWrite) writes.emplace_back(Depth(bs.rb->transform()), &bs);
            continue;
        }
        if (!bs.inWorld) continue;
        bs.rb->velocity_ = FromBt(b.getLinearVelocity());
        bs.rb->angularVelocity_ = FromBt(b.getAngularVelocity());
        // Sleeping bodies did not move, so their transforms are left alone unless a teleport is
        // pending.
        if (b.isActive() || bs.pendingWrite) writes.emplace_back(Depth(bs.rb->transform()), &bs);
    }
    // Parents first, so a child body's world pose is not moved again by its parent's write.
    std::stable_sort(writes.begin(), writes.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, bs] : writes) {
        btTransform tr = bs->body->getWorldTransform() * Offset(-bs->com);
        Transform& t = bs->rb->transform();
        t.SetPositionAndRotation(FromBt(tr.getOrigin()), FromBt(tr.getRotation()));
        // Read back rather than copied from Bullet: conversion to the parent's space may round,
        // and the next sync would take the difference for a move by code.
        bs->lastPos = t.position();
        bs->lastRot = t.rotation();
        bs->pendingWrite = false;
    }
}

// Turns Bullet's contact manifolds into one record per collider pair found in a manifold, with its
// contact points as a contiguous range in samples. Trigger pairs get a record but no points.
void BulletWorld::Gather(std::vector<PairContact>& pairs, std::vector<ContactSample>& samples) {
    pairs.clear();
    samples.clear();
    std::vector<TaggedSample>& tagged = gathered_;
    tagged.clear();
    int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        int points = manifold->getNumContacts();
        if (points == 0) continue;
        const ObjectInfo* i0 = InfoOf(manifold->getBody0());
        const ObjectInfo* i1 = InfoOf(manifold->getBody1());
        if (!i0 || !i1) continue;
        bool trigger = i0->trigger || i1->trigger;
        bool compound = i0->body || i1->body;
        // Triggers count only on real contact or overlap, while solids may be up to the slop
        // apart.
        float limit = trigger ? 0.f : kContactSlop;
        size_t firstRecord = pairs.size();
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& p = manifold->getContactPoint(k);
            if (p.getDistance() > limit) continue;
            ColliderState* c0 = Resolve(*i0, p.m_index0);
            ColliderState* c1 = Resolve(*i1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // A body with solids on several layers passes Filter if any one of them may collide,
            // so the pair that actually touches is checked here.
            if (compound && !LayersCollide(c0->layer, c1->layer)) continue;
            // Ordering by instance ID gives a pair the same a and b whichever way round Bullet
            // reports it.
            bool swap = c1->collider->GetInstanceID() < c0->collider->GetInstanceID();
            ColliderState* a = swap ? c1 : c0;
            ColliderState* b = swap ? c0 : c1;
            size_t r = firstRecord;
            while (r < pairs.size() && !(pairs[r].a == a && pairs[r].b == b))
                ++r;
            if (r == pairs.size()) {
                if (trigger && SameThing(*a, *b)) continue;
                PairContact pc;
                pc.a = a;
                pc.b = b;
                pc.trigger = trigger;
                if (!trigger) pc.relativeVelocity = StepVelocity(*b) - StepVelocity(*a);
                pairs.push_back(pc);
            }
            if (trigger) {
                // Two standalone objects can yield only this pair, so one point settles it. With a
                // body involved, later points may belong to other children.
                if (!compound) break;
                continue;
            }
            Vector3 normal = FromBt(p.m_normalWorldOnB); // towards body 0
            // After the swap the normal points towards collider a in either case, which also gives
            // the summed impulse its direction.
            if (swap) normal = -normal;
            ContactSample s;
            s.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            s.normal = normal;
            s.separation = p.getDistance();
            pairs[r].impulse += normal * p.getAppliedImpulse();
            // Stores the record's index, not its address, since pairs may still grow and move.
            tagged.push_back({static_cast<uint32_t>(r), s});
        }
    }
    // Samples grouped by pair, in the order found (a counting sort: no buffer of a stable sort).
    for (const TaggedSample& t : tagged)
        ++pairs[t.record].count;
    uint32_t next = 0;
    for (PairContact& pc : pairs) {
        // Running totals give each pair its range: counts 2, 0 and 3 yield first = 0, 2 and 2. The
        // count restarts at zero to serve as the write position below, where it climbs back to its
        // old value.
        pc.first = next;
        next += pc.count;
        pc.count = 0;
    }
    samples.resize(next);
    for (const TaggedSample& t : tagged) {
        PairContact& pc = pairs[t.record];
        samples[pc.first + pc.count++] = t.sample;
    }
}

// ---- queries -----------------------------------------------------------------------------------

bool BulletWorld::Accepts(const ColliderState& cs, const QueryFilter& f) const {
    // The exact test for the collider that was hit, after PreAccepts has judged the whole object.
    // It is needed because a body's solids may differ in layer and only one of them may be self.
    if (&cs == f.self) return false;
    if (cs.trigger && !f.hitTriggers) return false;
    uint32_t bit = 1u << cs.layer;
    if ((bit & f.layerMask) == 0 || (bit & f.matrixRow) == 0) return false;
    if (f.blockersOnly && (cs.trigger || (cs.body && !cs.body->kinematic))) return false;
    if (f.ignoreHierarchy && cs.collider->transform().IsChildOf(*f.ignoreHierarchy)) return false;
    return true;
}

namespace {

struct RayCallback : btCollisionWorld::RayResultCallback {
    const BulletWorld& world;
    const QueryFilter& filter;
    btVector3 from, to;
    // When set, all accepted hits are collected here; when null, only the closest is kept in best.
    std::vector<QueryHit>* all = nullptr;
    QueryHit best;

    RayCallback(const BulletWorld& w, const QueryFilter& f, const btVector3& a, const btVector3& b)
        : world(w), filter(f), from(a), to(b) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return info && PreAccepts(*info, filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const ObjectInfo* info = InfoOf(r.m_collisionObject);
        ColliderState* cs =
            info ? Resolve(*info, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1) : nullptr;
        // Returning the fraction unchanged ignores the hit without shortening the ray, so
        // colliders behind it are still found.
        if (!cs || !world.Accepts(*cs, filter)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        QueryHit h;
        h.collider = cs;
        h.point = FromBt(from.lerp(to, r.m_hitFraction));
        h.normal = FromBt(n.safeNormalize());
        h.fraction = r.m_hitFraction;
        if (all) {
            // The ray is not shortened here either, and hits arrive in Bullet's order, not sorted
            // by distance.
            all->push_back(h);
            return m_closestHitFraction;
        }
        // The second condition takes the first hit whatever fraction best starts with. Lowering
        // m_closestHitFraction then lets Bullet skip anything farther away.
        if (h.fraction < best.fraction || !best.collider) {
            best = h;
            m_closestHitFraction = h.fraction;
            m_collisionObject = r.m_collisionObject;
        }
        return m_closestHitFraction;
    }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const BulletWorld& world;
    const QueryFilter& filter;
    btVector3 direction;
    QueryHit best;

    SweepCallback(const BulletWorld& w, const QueryFilter& f, const btVector3& dir)
        : world(w), filter(f), direction(dir) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return info && PreAccepts(*info, filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const ObjectInfo* info = InfoOf(r.m_hitCollisionObject);
        ColliderState* cs =
            info ? Resolve(*info, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1) : nullptr;
        if (!cs || !world.Accepts(*cs, filter)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        n.safeNormalize();
        // Drops surfaces the sweep moves away from or slides along: only a normal clearly against
        // the direction may stop it. As the fraction stays unchanged, a surface farther on can
        // still be hit.
        if (filter.skipReceding && n.dot(direction) >= -1e-4f) return m_closestHitFraction;
        if (filter.skipStartOverlaps && r.m_hitFraction <= 0.f) return m_closestHitFraction;
        if (!best.collider || r.m_hitFraction < best.fraction) {
            best.collider = cs;
            // Despite its name, Bullet delivers this point in world space.
            best.point = FromBt(r.m_hitPointLocal);
            best.normal = FromBt(n);
            best.fraction = r.m_hitFraction;
            m_closestHitFraction = r.m_hitFraction;
        }
        return m_closestHitFraction;
    }
};

struct ContactCallback : btCollisionWorld::ContactResultCallback {
    const BulletWorld& world;
    const QueryFilter& filter;
    const btCollisionObject* probe;
    std::vector<OverlapHit>& hits;

    ContactCallback(const BulletWorld& w, const QueryFilter& f, const btCollisionObject* p,
                    std::vector<OverlapHit>& h)
        : world(w), filter(f), probe(p), hits(h) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return info && PreAccepts(*info, filter);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may pass the probe as either side, which decides where the other object, its
        // child index and the normal's sign come from.
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        const ObjectInfo* info = InfoOf(other);
        ColliderState* cs = info ? Resolve(*info, probeFirst ? index1 : index0) : nullptr;
        if (!cs || !world.Accepts(*cs, filter)) return 0;
        // The normal points from body 1 towards body 0.
        Vector3 n = FromBt(cp.m_normalWorldOnB);
        // The stored normal points towards the probe in both cases. One entry is added per contact
        // point, so a collider can appear more than once; a negative distance means penetration.
        hits.push_back({cs, probeFirst ? n : -n, cp.getDistance()});
        return 0;
    }
};

} // namespace

bool BulletWorld::RayClosest(const Vector3& from, const Vector3& to, const QueryFilter& f, QueryHit& hit) {
    RayCallback cb(*this, f, ToBt(from), ToBt(to));
    world_->rayTest(cb.from, cb.to, cb);
    // Without an accepted hit the caller's hit is left as it was.
    if (!cb.best.collider) return false;
    hit = cb.best;
    return true;
}

void BulletWorld::RayAll(const Vector3& from, const Vector3& to, const QueryFilter& f,
                         std::vector<QueryHit>& hits) {
    RayCallback cb(*this, f, ToBt(from), ToBt(to));
    // Hits are appended; what the vector already holds stays.
    cb.all = &hits;
    world_->rayTest(cb.from, cb.to, cb);
}

bool BulletWorld::Sweep(const btConvexShape& shape, const Vector3& from, const Vector3& to,
                        const QueryFilter& f, QueryHit& hit) {
    Vector3 d = to - from;
    // Below a length of about 1e-7 there is no dependable direction for the receding test, so such
    // a sweep reports no hit.
    if (d.sqrMagnitude() < 1e-14f) return false;
    SweepCallback cb(*this, f, ToBt(d.normalized()));
    // Both ends use the identity rotation: the shape slides without turning, whatever orientation
    // the caller has in mind.
    world_->convexSweepTest(&shape, Pose(from, Quaternion::identity), Pose(to, Quaternion::identity), cb);
    if (!cb.best.collider) return false;
    hit = cb.best;
    return true;
}

void BulletWorld::Overlap(btCollisionObject& probe, const QueryFilter& f, std::vector<OverlapHit>& hits) {
    ContactCallback cb(*this, f, &probe, hits);
    // The probe needs its shape and transform set beforehand, but does not have to be in the
    // world.
    world_->contactTest(&probe, cb);
}

// A distance from origin that covers the broadphase's bounds, by adding the way to their centre,
// half their diagonal and a margin of 1. Bounds from -10 to 10 on each axis and an origin 5 from
// the centre give about 5 + 17.3 + 1 = 23.3.
float BulletWorld::Reach(const Vector3& origin) const {
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    Vector3 center = FromBt((lo + hi) * 0.5f);
    float half = FromBt((hi - lo) * 0.5f).magnitude();
    return Vector3::Distance(origin, center) + half + 1.f;
}

} // namespace Engine
