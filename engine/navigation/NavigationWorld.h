#pragma once

#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class NavMeshAgent;
class NavMeshData;

// The navigation of one world: the added navigation data (one Detour mesh holding a tile per addition)
// and the crowd that moves the agents. Agents move in AfterUpdate, so requests made in Update or in the
// routines after it are planned the same frame and LateUpdate (cameras) sees the new positions.
class NavigationWorld final : public WorldModule {
public:
    explicit NavigationWorld(World& world);
    ModuleOrder order() const override { return ModuleOrder::Navigation; }
    ~NavigationWorld() override;

    // Adds a copy of the data; an invalid handle (logged) when the data is unusable or too many are
    // added. Agents are placed again on what is there after every change: those near a surface stand
    // on it and plan their destination again, the others stop, off the mesh.
    NavMeshDataInstance AddNavMeshData(const NavMeshData& data);
    void RemoveNavMeshData(NavMeshDataInstance instance);
    void RemoveAllNavMeshData();
    size_t dataCount() const;

    // Nearest mesh point within `maxDistance` of `sourcePosition`.
    bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance) const;
    // Plans from the mesh point nearest `from` to the one nearest `to`; true for a complete or partial
    // path. A target in a part of the mesh that `from` cannot reach gives an invalid path.
    bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const;

    size_t agentCount() const { return agents_.size(); }

    // Finite and within the range the mesh lookup handles (a million metres from the origin).
    static bool IsUsablePosition(const Vector3& p);

    void AfterUpdate() override;
    void OnObjectDestroyed(GameObject& go) override;

    // Used by NavMeshAgent.
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    bool WarpAgent(NavMeshAgent& agent, const Vector3& position);

private:
    struct Detour;
    struct Instance {
        uint64_t id;
        int layer;
        uint64_t tile;
    };
    // Puts the agent on the mesh at the nearest point to `position`; false (agent off the mesh) when
    // none is near.
    bool Place(NavMeshAgent& agent, const Vector3& position, bool keepVelocity);
    void Detach(NavMeshAgent& agent);
    void PlaceAll();
    void ResolvePath(NavMeshAgent& agent);
    void UpdateCorners(NavMeshAgent& agent);
    void Steer(NavMeshAgent& agent, float dt);
    void Follow(NavMeshAgent& agent, float dt);
    void SyncParams(NavMeshAgent& agent);
    void GrowCrowd();
    void WriteTransform(NavMeshAgent& agent);

    std::unique_ptr<Detour> dt_;
    std::vector<Instance> instances_;
    std::vector<NavMeshAgent*> agents_; // enabled agents, in enable order
    uint64_t nextInstanceId_ = 1;
    int crowdCapacity_ = 0;
};

} // namespace Engine
