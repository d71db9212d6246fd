#pragma once

// Bullet side of the physics module; included by the physics sources only.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Rigidbody;
class Transform;
struct BodyState;
struct ColliderState;

// What a Bullet collision object stands for; set as its user pointer.
struct ObjectInfo {
    ColliderState* collider = nullptr; // an object holding one collider
    BodyState* body = nullptr;         // a rigid body: the compound of its solid colliders
    const void* owner = nullptr;       // the rigid body it belongs to (identity only)
    uint32_t layers = 0;               // one bit per layer of its colliders
    bool trigger = false;
    bool attached = false; // moves with a rigid body or is a character controller
    bool dynamic = false;
    bool solid = true; // false for a body without solid colliders
};

// Mirror of one registered collider.
struct ColliderState {
    Collider* collider = nullptr;
    size_t index = 0;
    Collider::Shape shape;
    std::unique_ptr<btConvexShape> btShape;
    std::unique_ptr<btCollisionObject> object; // when not a child of a body's compound
    ObjectInfo info;
    BodyState* body = nullptr; // attached rigid body
    int child = -1;            // index in the body's compound
    bool trigger = false;      // as placed
    int layer = 0;             // as placed
    bool placed = false;
    bool inWorld = false;
    bool poseDirty = true;
    Vector3 lastPos; // pose given to Bullet (standalone object) or local pose in the body (child)
    Quaternion lastRot;
    // The pose above is in line with the transform of this stamp and this centre; 0: not known to be.
    uint64_t poseStamp = 0;
    Vector3 poseCenter;
    std::vector<const Transform*> chain; // ancestors when attached; identity only
};

// Mirror of one registered rigid body.
struct BodyState {
    Rigidbody* rb = nullptr;
    size_t index = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    ObjectInfo info;
    std::vector<ColliderState*> solids; // compound children, in child order
    std::vector<ColliderState*> triggers;
    Vector3 com; // centre of mass in the body's frame
    bool shapeDirty = true;
    bool inWorld = false;
    bool kinematic = false;
    bool pendingWrite = false;
    float builtMass = -1.f;
    Vector3 lastPos; // transform pose last seen or written
    Quaternion lastRot;
    Vector3 stepVelocity; // velocity going into the last step
};

struct QueryFilter {
    uint32_t layerMask = ~0u;
    uint32_t matrixRow = ~0u; // layers the querying collider may touch
    bool hitTriggers = true;
    bool blockersOnly = false; // static and kinematic solids (what stops a character controller)
    const ColliderState* self = nullptr;
    const Transform* ignoreHierarchy = nullptr;
    bool skipReceding = false;      // casts: ignore surfaces the cast moves away from
    bool skipStartOverlaps = false; // casts: ignore what the shape overlaps where it starts
};

struct QueryHit {
    ColliderState* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float fraction = 1.f;
};

struct OverlapHit {
    ColliderState* collider = nullptr;
    Vector3 normal; // towards the probe
    float distance = 0.f;
};

// A touching collider pair found by the last step; `a` has the lower instance id.
struct PairContact {
    ColliderState* a = nullptr;
    ColliderState* b = nullptr;
    bool trigger = false;
    uint32_t first = 0; // contact samples (solid pairs)
    uint32_t count = 0;
    Vector3 impulse;          // on a
    Vector3 relativeVelocity; // of b relative to a
};

struct ContactSample {
    Vector3 point;
    Vector3 normal; // towards a
    float separation = 0.f;
};

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    Vector3 gravity{0.f, -9.81f, 0.f};

    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return (collide_[a] >> b) & 1u; }
    uint32_t CollisionRow(int layer) const { return collide_[layer]; }
    bool MasksCollide(uint32_t a, uint32_t b) const;

    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);
    // Brings Bullet in line with the components: attachments, shapes, layers, poses.
    void Sync();
    // Applies pending forces, steps, writes dynamic bodies back to their transforms.
    void Step(float dt);
    void Gather(std::vector<PairContact>& pairs, std::vector<ContactSample>& samples);

    bool RayClosest(const Vector3& from, const Vector3& to, const QueryFilter& f, QueryHit& hit);
    void RayAll(const Vector3& from, const Vector3& to, const QueryFilter& f, std::vector<QueryHit>& hits);
    bool Sweep(const btConvexShape& shape, const Vector3& from, const Vector3& to, const QueryFilter& f,
               QueryHit& hit);
    void Overlap(btCollisionObject& probe, const QueryFilter& f, std::vector<OverlapHit>& hits);
    // A length that takes a ray from `origin` past every object.
    float Reach(const Vector3& origin) const;
    bool Accepts(const ColliderState& cs, const QueryFilter& f) const;
    // Moves a standalone object (a character controller) to a pose now.
    void Teleport(ColliderState& cs, const Vector3& pos, const Quaternion& rot);

    size_t ColliderCount() const { return colliders_.size(); }
    btDiscreteDynamicsWorld& world() { return *world_; }

    struct Filter;
    struct Dispatcher;

private:
    BodyState* FindBody(ColliderState& cs);
    bool ChainChanged(const ColliderState& cs) const;
    void Place(ColliderState& cs, BodyState* body);
    void Detach(ColliderState& cs);
    void SyncCollider(ColliderState& cs);
    void SyncBody(BodyState& bs);
    void RebuildBody(BodyState& bs);
    void AddToWorld(ColliderState& cs);
    void AddToWorld(BodyState& bs);
    void PreStep(BodyState& bs, float dt);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<Filter> filter_;
    std::vector<std::unique_ptr<ColliderState>> colliders_;
    std::vector<std::unique_ptr<BodyState>> bodies_;
    uint32_t collide_[32];
    bool topologyDirty_ = false;
    bool matrixDirty_ = false;
    // Contact samples of a step by the pair they belong to; kept between steps for its capacity.
    struct TaggedSample {
        uint32_t record;
        ContactSample sample;
    };
    std::vector<TaggedSample> gathered_;
};

} // namespace Engine
