/*
 * Forwards the navigation statics to the NavigationWorld module of the current world and keeps no
 * state of its own.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavigationWorld.h"

namespace Engine {

namespace {
// Looked up on every call and not cached, so a call acts on the world that is current at that
// moment, including a removal of data added earlier.
NavigationWorld& Current() {
    return World::Current().Module<NavigationWorld>();
}
} // namespace

NavMeshDataInstance NavMesh::AddNavMeshData(const NavMeshData& data) {
    return Current().AddNavMeshData(data);
}
void NavMesh::RemoveNavMeshData(NavMeshDataInstance instance) {
    Current().RemoveNavMeshData(instance);
}
void NavMesh::RemoveAllNavMeshData() {
    Current().RemoveAllNavMeshData();
}
bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance) {
    return Current().SamplePosition(sourcePosition, hit, maxDistance);
}
bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
    return Current().CalculatePath(from, to, path);
}

} // namespace Engine
