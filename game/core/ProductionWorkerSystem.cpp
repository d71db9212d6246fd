/*
 * Walks a worker through a repeating cycle of places. An enabled worker reaches WorkerReady, which
 * claims the system, picks the target for the current state, starts Step and moves the state on.
 * Step waits, sends the agent off, waits for the walk, waits again and calls WorkerReady itself,
 * so the cycle feeds itself until the worker or its agent goes away or the token changes. The list
 * of cash storages, rebuilt on enabling and on each storage upgrade, steers the choice of deposit
 * point.
 */
#include "game/core/ProductionWorkerSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/core/ItemType.h"
#include "game/core/WorkersSystem.h"

#include <algorithm>

void ProductionWorkerSystem::OnEnable() {
    Subscribe(true);
    UpdateStorages(nullptr);
}

void ProductionWorkerSystem::Subscribe(bool on) {
    ProductionWorkerComponent::OnWorkerEnabled.Remove(this, &ProductionWorkerSystem::WorkerReady);
    StorageComponent::OnStorageUpgraded.Remove(this, &ProductionWorkerSystem::UpdateStorages);
    if (!on) return;
    ProductionWorkerComponent::OnWorkerEnabled.Add(this, &ProductionWorkerSystem::WorkerReady);
    StorageComponent::OnStorageUpgraded.Add(this, &ProductionWorkerSystem::UpdateStorages);
}

void ProductionWorkerSystem::SetBusy(bool value) {
    isBuisy = value;
    // Setting the system busy leaves the token alone, so a chain in progress carries on and clears
    // the flag itself.
    if (!value) ++token;
}

void ProductionWorkerSystem::WorkerReady(ProductionWorkerComponent* worker) {
    if (isBuisy || !Engine::IsAlive(worker)) return;
    isBuisy = true;
    const uint64_t chain = ++token;
    // Must be read before the switch below advances nextState: in PaperInput the worker heads for
    // the paper point while nextState already becomes Production.
    Engine::Vector3 target = GetPositionState(worker);
    StartCoroutine(Step(Engine::Ref<ProductionWorkerComponent>(worker), kStepWait, target, chain));
    // Until OnInit has run the state stays put, so the next round targets the same place again.
    if (!isInited) return;
    switch (nextState) {
    case ProductionState::PaperInput:
        nextState = ProductionState::Production;
        break;
    case ProductionState::Production:
    case ProductionState::MoneyDistribution:
        // Production leads to MoneyDistribution and MoneyDistribution to Return. Both set the wide
        // grab volume before the walk begins; Step swaps it for the carry volume once the stack
        // holds something.
        nextState = nextState == ProductionState::Production ? ProductionState::MoneyDistribution : ProductionState::Return;
        worker->SetGrabSize(WorkersSystem::kWideGrabCenter, WorkersSystem::kWideGrabSize);
        worker->ShowReaction(ReactionType::Happy);
        break;
    case ProductionState::Return:
        nextState = ProductionState::PaperInput;
        break;
    }
}

Engine::Vector3 ProductionWorkerSystem::GetPositionState(ProductionWorkerComponent* worker) {
    if (!Engine::IsAlive(worker)) return Engine::Vector3::zero;
    Engine::Transform* post = worker->GetPoint();
    // A missing point leaves the worker where it is.
    auto at = [worker](const Engine::Transform* point) { return point ? point->position() : worker->transform().position(); };
    switch (nextState) {
    case ProductionState::PaperInput:
        return at(worker->GetPaperGraberPoint());
    case ProductionState::Production:
        return at(worker->GetMoneyGraberPoint());
    case ProductionState::MoneyDistribution: {
        const auto& points = worker->GetMoneyDepositePoint();
        // With no deposit points, or a null one at the chosen index, the worker goes to its post,
        // and without a post it stays where it stands.
        if (points.empty()) return at(post);
        const size_t index = static_cast<size_t>(GetClosestIndex(worker));
        const Engine::Transform* point = index < points.size() ? points[index].Get() : nullptr;
        float rx = Engine::Random::Range(-0.5f, 0.5f);
        float rz = Engine::Random::Range(-0.5f, 0.5f);
        return point ? point->position() + Engine::Vector3(rx, 0, rz) : at(post);
    }
    case ProductionState::Return:
        return at(post);
    }
    return at(post);
}

int ProductionWorkerSystem::GetClosestIndex(ProductionWorkerComponent* worker) const {
    if (!Engine::IsAlive(worker)) return 0;
    const auto& points = worker->GetMoneyDepositePoint();
    // Point i belongs to storages[i], so with differing counts the pairing means nothing and index
    // 0 is returned.
    if (points.size() != storages.size() || points.empty()) return 0;
    const Engine::Vector3 from = worker->transform().position();
    auto distance = [&](size_t i) { return points[i] ? (points[i]->position() - from).sqrMagnitude() : 0.f; };
    int best = 0;
    float bestDistance = distance(0);
    for (size_t i = 1; i < points.size(); ++i) {
        const StorageComponent* storage = storages[i].Get();
        // A storage that is gone counts as full.
        if (!points[i] || !Engine::IsAlive(storage) || storage->IsFull() || !storage->gameObject().activeInHierarchy()) continue;
        float d = distance(i);
        // Squared distances are enough for comparing, and a tie keeps the lower index. With 25, 9
        // and 4 and the third storage full, the result is index 1.
        if (d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

// The argument is ignored, since the whole list is rebuilt whichever storage changed. Sorting by
// ID gives the fixed order that GetClosestIndex needs to match storages with deposit points.
void ProductionWorkerSystem::UpdateStorages(StorageComponent*) {
    storages.clear();
    for (StorageComponent* storage : StorageComponent::Hashset)
        if (storage->gameObject().activeInHierarchy() && storage->GetItemType() == ItemType::Cash) storages.emplace_back(*storage);
    std::stable_sort(storages.begin(), storages.end(),
                     [](const auto& a, const auto& b) { return a->GetUniqueID() < b->GetUniqueID(); });
}

bool ProductionWorkerSystem::CanGoOn(const Engine::Ref<ProductionWorkerComponent>& worker, uint64_t chain) const {
    if (chain != token) return false;
    Engine::NavMeshAgent* agent = worker ? worker->GetNavAgent() : nullptr;
    return Engine::IsAlive(agent) && agent->gameObject().activeInHierarchy();
}

void ProductionWorkerSystem::EndChain(uint64_t chain) {
    // An outdated chain leaves the flag alone, because it may by now belong to a newer chain.
    if (chain == token) isBuisy = false;
}

Engine::Routine ProductionWorkerSystem::Step(Engine::Ref<ProductionWorkerComponent> worker, float wait, Engine::Vector3 target,
                                              uint64_t chain) {
    co_await Engine::WaitForSeconds(wait);
    // Checked after each suspension: the worker may have been destroyed or switched off, or the
    // token changed, while the routine slept.
    if (!CanGoOn(worker, chain)) {
        EndChain(chain);
        co_return;
    }
    worker->GetNavAgent()->SetDestination(target);
    // However the path turns out, the walk is waited for no longer than the step's own wait.
    const float deadline = Engine::Time::time() + wait;
    // Frame by frame, while the path is computed, then while it is partial and distance remains.
    while (CanGoOn(worker, chain) && Engine::Time::time() < deadline && worker->GetNavAgent()->pathPending())
        co_await Engine::NextFrame();
    // Shares its deadline with the loop above: with a wait of 4, a path that took 1 s to compute
    // leaves 3 s here. A complete path skips this loop, so the worker may still be walking during
    // the final wait.
    while (CanGoOn(worker, chain) && Engine::Time::time() < deadline &&
           worker->GetNavAgent()->pathStatus() == Engine::NavMeshPathStatus::PathPartial && worker->GetNavAgent()->remainingDistance() > 0)
        co_await Engine::NextFrame();
    if (!CanGoOn(worker, chain)) {
        EndChain(chain);
        co_return;
    }
    if (StackComponent* stack = worker->GetStack()) {
        if (stack->IsFull()) worker->ShowReaction(ReactionType::Confused);
        if (stack->GetCount() > 0) worker->SetGrabSize(WorkersSystem::kCarryGrabCenter, WorkersSystem::kCarryGrabSize);
    }
    co_await Engine::WaitForSeconds(wait);
    if (chain != token) co_return;
    // Released before the call below, as WorkerReady returns at once while the flag is set. It is
    // also released when the worker is gone, so another one can start.
    isBuisy = false;
    if (!worker) co_return;
    WorkerReady(worker.Get());
}
