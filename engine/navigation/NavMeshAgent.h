#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshTypes.h"

#include <memory>

class dtPathCorridor;

namespace Engine {

class NavigationWorld;

// A character that walks the navigation mesh of its world. While enabled it stands on the mesh (placed
// at the nearest point to its transform), plans paths to its destination, steers along them with the
// other agents avoided, and writes its position (and, when moving, its heading) to its transform after
// Update. Movement runs on the scaled clock.
class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;         // top speed, metres per second
    float acceleration = 8.f;   // metres per second squared, speeding up and braking
    float angularSpeed = 120.f; // degrees per second when turning toward the motion
    float stoppingDistance = 0.f;
    float radius = 0.5f; // for avoiding other agents; the mesh itself is baked for its own radius
    float height = 2.f;
    bool autoBraking = true; // slow down so as to stop at the stopping distance
    bool updateRotation = true;
    bool isStopped = false; // holds the path but does not move along it

    // Requests a path to `target`, resolved at the next navigation update (pathPending until then).
    // False when the agent is disabled or not on a navigation mesh.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const { return destination_; }
    // Drops the path and the destination; the agent brakes to a stop.
    void ResetPath();

    // True from the resolution of a reachable request until ResetPath or a new request that fails,
    // arrival included.
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return pending_; }
    NavMeshPathStatus pathStatus() const { return status_; }
    // Length along the path corners from the agent to the end of its path; 0 without a path. While a
    // request is pending, the straight distance to the requested destination.
    float remainingDistance() const;
    Vector3 velocity() const { return velocity_; }
    // Moves the agent to the nearest mesh point to `position` at once; the destination is kept and
    // planned again from there. False (nothing changes) when no mesh is near.
    bool Warp(const Vector3& position);
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    // Simulated position on the mesh (the transform's position after each navigation update).
    Vector3 nextPosition() const { return position_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavigationWorld;
    void ClearPathState();

    NavigationWorld* nav_ = nullptr;
    int crowdIndex_ = -1;
    std::unique_ptr<dtPathCorridor> corridor_;
    Vector3 destination_;
    Vector3 position_;
    Vector3 velocity_;
    Vector3 lastWritten_; // transform position after our last write, to notice moves by game code
    Vector3 nextCorner_;
    float remaining_ = 0.f;
    bool cornersReachEnd_ = false;
    bool hasDestination_ = false;
    bool pending_ = false;
    bool hasPath_ = false;
    bool arrived_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathComplete;
    // Parameters last handed to the crowd.
    float appliedRadius_ = -1.f, appliedHeight_ = -1.f, appliedAcceleration_ = -1.f;
};

} // namespace Engine
