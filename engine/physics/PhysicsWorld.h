#pragma once

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class BulletWorld;
class Collider;
class Rigidbody;

// The physics of a world, on Bullet. Before each fixed step it reads collider and body poses from
// their transforms (so code and tweens may move them freely), steps by the fixed delta, writes dynamic
// bodies back, then raises the trigger and collision events of the step. Events go to every behaviour
// of both objects (and of an attached rigid body's object), exits first, then enters, then stays.
// A collider that is disabled or destroyed leaves silently: no exit event.
class PhysicsWorld final : public WorldModule {
public:
    explicit PhysicsWorld(World& world);
    ModuleOrder order() const override { return ModuleOrder::Physics; }
    ~PhysicsWorld() override;

    void FixedStep() override;

    Vector3 gravity() const;
    void SetGravity(const Vector3& value);
    bool queriesHitTriggers = true;

    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    void SetLayerName(int layer, std::string name);
    const std::string& LayerToName(int layer) const;
    int NameToLayer(std::string_view name) const;

    bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);
    bool SphereCast(const Ray& ray, float radius, RaycastHit* hit, float maxDistance, int layerMask,
                    QueryTriggerInteraction triggers);
    void SyncTransforms();

    // Engine internals.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    BulletWorld& bullet() { return *bullet_; }
    bool HitsTriggers(QueryTriggerInteraction triggers) const;

private:
    struct Events;
    void RaiseEvents();

    std::unique_ptr<BulletWorld> bullet_;
    std::unique_ptr<Events> events_;
    uint64_t removals_ = 0; // colliders and bodies unregistered so far
    std::array<std::string, Physics::kLayerCount> layerNames_;
};

} // namespace Engine
