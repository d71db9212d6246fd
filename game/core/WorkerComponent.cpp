/*
 * Ties a worker to its stack and upgrade, passes stack events on through the virtual raise
 * methods, and handles its walking and turning. Awake gathers the parts, then enabling and
 * disabling drive Subscribe, which detaches before it attaches so that repeated calls don't double
 * the handlers. An upgrade event ends in a new stack capacity, while a rotate point can end the
 * current path and turn the worker to its queue.
 */
#include "game/core/WorkerComponent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/progression/UpgradeComponent.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// A capacity from a curve value: its whole part, held inside the 32-bit range; no number is 0.
int CapacityOf(float value) {
    // NaN would pass through the clamp, and converting it to int is undefined, so it is caught
    // first.
    if (std::isnan(value)) return 0;
    // A double holds the largest 32-bit integer exactly, which a float can't. So 7.9 gives 7, -3
    // gives 0, and infinity gives the maximum.
    double whole = std::trunc(static_cast<double>(value));
    return static_cast<int>(std::clamp(whole, 0.0, double(std::numeric_limits<int32_t>::max())));
}
} // namespace

void WorkerBody::Awake() {
    animatorComponent = Engine::Ref<Engine::Animator>(GetComponentInChildren<Engine::Animator>(true));
    navComponent = Engine::Ref<Engine::NavMeshAgent>(GetComponent<Engine::NavMeshAgent>());
    moveComponent = Engine::Ref<MoveComponent>(GetComponent<MoveComponent>());
    stackComponent = Engine::Ref<StackComponent>(GetComponent<StackComponent>());
    reactionComponent = Engine::Ref<ReactionComponent>(GetComponentInChildren<ReactionComponent>(true));
}

void WorkerComponent::Awake() {
    WorkerBody::Awake();
    // Looked up here and not in WorkerBody, where the search would overwrite the grab box a
    // production worker gets from the scene.
    grabComponent = Engine::Ref<GrabComponent>(GetComponentInChildren<GrabComponent>(true));
}

void WorkerBody::Subscribe(bool on) {
    if (subscribedStack) {
        subscribedStack->OnStackFull.Remove(this, &WorkerBody::OnStackFilled);
        subscribedStack->OnStackEmpty.Remove(this, &WorkerBody::OnStackEmptied);
        subscribedStack->OnStackDeposit.Remove(this, &WorkerBody::OnStackDeposited);
    }
    if (subscribedUpgrade) subscribedUpgrade->UpgradeAction.Remove(this, &WorkerBody::OnUpgradePurchased);
    subscribedStack = {};
    subscribedUpgrade = {};
    if (!on) return;
    if (stackComponent) {
        subscribedStack = stackComponent;
        stackComponent->OnStackFull.Add(this, &WorkerBody::OnStackFilled);
        stackComponent->OnStackEmpty.Add(this, &WorkerBody::OnStackEmptied);
        stackComponent->OnStackDeposit.Add(this, &WorkerBody::OnStackDeposited);
    }
    if (upgradeComponent) {
        subscribedUpgrade = upgradeComponent;
        upgradeComponent->UpgradeAction.Add(this, &WorkerBody::OnUpgradePurchased);
    }
}

void WorkerBody::OnUpgradePurchased(UpgradeComponent* upgrade, bool isStarting) {
    (void)isStarting;
    if (!upgrade || !stackComponent) return;
    stackComponent->SetCapacity(CapacityOf(upgrade->GetValue(upgrade->GetLevel())));
}

void WorkerBody::OnStackFilled(StackComponent*) { RaiseFilled(); }
void WorkerBody::OnStackEmptied(StackComponent*) { RaiseEmptied(); }
void WorkerBody::OnStackDeposited(StackComponent*) { RaiseDeposited(); }

void WorkerBody::OnTriggerEnter(Engine::Collider& other) {
    if (!other.gameObject().CompareTag(kRotatePointTag)) return;
    // A carrier without a path ignores the point. Production workers skip both path tests and
    // respond to every rotate point.
    if (TurnsOnlyOnPath() && !(navComponent && navComponent->hasPath())) return;
    // A carrier's turning point ends its walk back to the post. Setting out from there, its grab box
    // shrinking onto the point reports it too, which must not cancel the way to the storage.
    if (TurnsOnlyOnPath() && !HeadsForPost()) return;
    // The path is dropped even when there is no queue target, so the worker stops here without
    // turning. HeadsForPost reads the agent's destination, so it has to be asked before this
    // reset.
    if (navComponent) navComponent->ResetPath();
    if (!queueTarget) return;
    // The body and the grab box may both report one point; the later turn replaces the earlier.
    Engine::Tweens::Kill(transform());
    Engine::Tweens::LookAt(transform(), queueTarget->position(), kTurnTime, Engine::AxisConstraint::Y);
}

bool WorkerBody::HeadsForPost() const {
    // With no agent or no post there is nothing to compare, and the answer is yes so that this
    // test doesn't block the turn.
    if (!navComponent || !workerPoint) return true;
    const Engine::Vector3 to = navComponent->destination(), post = workerPoint->position();
    // Height is ignored. A destination 0.3 off on both axes is about 0.42 away and counts as the
    // post; 0.4 on both is about 0.57 and doesn't.
    return std::hypot(to.x - post.x, to.z - post.z) <= kPostReach;
}

void WorkerBody::ShowReaction(ReactionType type) const {
    if (reactionComponent) reactionComponent->Play(type);
}

void WorkerBody::SetGrabSize(const Engine::Vector3& center, const Engine::Vector3& size) const {
    if (grabComponent) grabComponent->SetSize(center, size);
}

void WorkerBody::WalkTo(const Engine::Vector3& target) const {
    if (navComponent && gameObject().activeInHierarchy()) navComponent->SetDestination(target);
}

void ProductionWorkerComponent::OnEnable() {
    // The base call reaches the Subscribe override below, so the handlers are attached before
    // listeners hear that the worker is enabled.
    WorkerBody::OnEnable();
    OnWorkerEnabled.Raise(this);
}

void ProductionWorkerComponent::Subscribe(bool on) {
    WorkerBody::Subscribe(on);
    // The fill event keeps its own remembered stack, because the base class's one is private and
    // already cleared or replaced by the call above.
    if (startFillStack) startFillStack->OnStackFill.Remove(this, &ProductionWorkerComponent::OnStackStartFiled);
    startFillStack = {};
    if (!on || !stackComponent) return;
    startFillStack = stackComponent;
    stackComponent->OnStackFill.Add(this, &ProductionWorkerComponent::OnStackStartFiled);
}

void ProductionWorkerComponent::OnStackStartFiled(StackComponent*) { WorkerStackStartFiled.Raise(this); }
