#include "engine/navigation/NavMeshAgent.h"

#include "DetourPathCorridor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationWorld.h"

namespace Engine {

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<dtPathCorridor>()) {
    corridor_->init(256);
}

NavMeshAgent::~NavMeshAgent() {
    if (nav_) nav_->Unregister(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!nav_ || crowdIndex_ < 0 || !isActiveAndEnabled()) return false;
    if (!NavigationWorld::IsUsablePosition(target)) return false;
    destination_ = target;
    hasDestination_ = true;
    pending_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    pending_ = false;
    hasPath_ = false;
    arrived_ = false;
    remaining_ = 0;
    status_ = NavMeshPathStatus::PathComplete;
}

float NavMeshAgent::remainingDistance() const {
    if (pending_) return Vector3::Distance(position_, destination_);
    return hasPath_ ? remaining_ : 0.f;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!nav_ || !isActiveAndEnabled()) return false;
    return nav_->WarpAgent(*this, position);
}

void NavMeshAgent::OnEnable() {
    // Placed at once from the transform, which game code may have moved while the agent was off.
    gameObject().world().Module<NavigationWorld>().Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (nav_) nav_->Unregister(*this);
    ClearPathState();
}

void NavMeshAgent::OnDestroy() {
    if (nav_) nav_->Unregister(*this);
}

void NavMeshAgent::ClearPathState() {
    // A disabled agent holds no path: it stands where it is until enabled and sent again.
    ResetPath();
    velocity_ = Vector3::zero;
}

} // namespace Engine
