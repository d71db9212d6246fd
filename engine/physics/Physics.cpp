/*
 * Forwards the static physics calls to the physics module of the current world. Nothing is stored
 * here: the module is looked up at each call, so a setting stays with the world that was current
 * when it was made.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {
PhysicsWorld& Current() {
    return World::Current().Module<PhysicsWorld>();
}
} // namespace

Vector3 Physics::gravity() {
    return Current().gravity();
}
void Physics::SetGravity(const Vector3& value) {
    Current().SetGravity(value);
}
bool Physics::queriesHitTriggers() {
    return Current().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool value) {
    Current().queriesHitTriggers = value;
}

// A layer outside 0 to 31 is logged by PhysicsWorld and changes nothing.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Current().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return Current().GetIgnoreLayerCollision(layer1, layer2);
}
void Physics::SetLayerName(int layer, std::string name) {
    Current().SetLayerName(layer, std::move(name));
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // Passed as a pointer so that one PhysicsWorld method serves both overloads. On a miss `hit`
    // keeps its old contents.
    return Current().Raycast(ray, &hit, maxDistance, layerMask, triggers);
}
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Current().Raycast(ray, nullptr, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return Current().RaycastAll(ray, maxDistance, layerMask, triggers);
}
std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    // A negative or NaN radius gives an empty list, while zero still tests the point.
    return Current().OverlapSphere(position, radius, layerMask, triggers);
}
bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    // Unlike OverlapSphere, this needs a radius above zero and otherwise answers false.
    return Current().SphereCast(ray, radius, &hit, maxDistance, layerMask, triggers);
}
void Physics::SyncTransforms() {
    Current().SyncTransforms();
}

} // namespace Engine
