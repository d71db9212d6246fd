/*
 * Turns worker and storage events into walking orders. A filled stack or a deposit starts a
 * delayed Deliver routine, which reads the stack only after its wait and looks up a target in
 * storagesDictionary. Without a target the carrier goes into stranded until UpdateStorages records
 * a storage of its kind. Several routines may run for one carrier at once, and each one that gets
 * through sets a new destination.
 */
#include "game/core/WorkersSystem.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "game/progression/BankSystem.h"

#include <algorithm>

void WorkersSystem::Subscribe(bool on) {
    // Removing before adding keeps each handler registered once, even if Subscribe(true) runs
    // twice in a row.
    WorkerComponent::WorkerStackFilled.Remove(this, &WorkersSystem::WorkerReady);
    WorkerComponent::WorkerStackEmptied.Remove(this, &WorkersSystem::WorkerWaiting);
    WorkerComponent::WorkerStackDeposited.Remove(this, &WorkersSystem::WorkerDeposit);
    StorageComponent::OnStorageUpgraded.Remove(this, &WorkersSystem::UpdateStorages);
    BankSystem::OnBankPrePrestige.Remove(this, &WorkersSystem::CleanupStorages);
    if (!on) return;
    WorkerComponent::WorkerStackFilled.Add(this, &WorkersSystem::WorkerReady);
    WorkerComponent::WorkerStackEmptied.Add(this, &WorkersSystem::WorkerWaiting);
    WorkerComponent::WorkerStackDeposited.Add(this, &WorkersSystem::WorkerDeposit);
    StorageComponent::OnStorageUpgraded.Add(this, &WorkersSystem::UpdateStorages);
    BankSystem::OnBankPrePrestige.Add(this, &WorkersSystem::CleanupStorages);
}

void WorkersSystem::WorkerReady(WorkerComponent* worker) {
    if (Engine::IsAlive(worker)) StartDelivery(*worker, kReadyDelay);
}

void WorkersSystem::WorkerWaiting(WorkerComponent* worker) {
    if (!Engine::IsAlive(worker)) return;
    worker->SetGrabSize(kWideGrabCenter, kWideGrabSize);
    if (Engine::Transform* post = worker->GetPoint()) worker->WalkTo(post->position());
    worker->ShowReaction(ReactionType::Happy);
}

void WorkersSystem::WorkerDeposit(WorkerComponent* worker) {
    if (!Engine::IsAlive(worker)) return;
    StartDelivery(*worker, kDepositDelay);
    StackComponent* stack = worker->GetStack();
    // If the stack is still empty after kDepositDelay, the delivery just started ends at its
    // top-item check and leaves this walk to the post alone.
    if (stack && stack->GetCount() == 0) WorkerWaiting(worker);
}

void WorkersSystem::StartDelivery(WorkerComponent& worker, float wait) {
    StartCoroutine(Deliver(Engine::Ref<WorkerComponent>(worker), wait));
}

Engine::Routine WorkersSystem::Deliver(Engine::Ref<WorkerComponent> worker, float wait) {
    co_await Engine::WaitForSeconds(wait);
    // The carrier may have been destroyed during the wait, so the handle is tested and the stack
    // read only now.
    if (!worker) co_return;
    StackComponent* stack = worker->GetStack();
    if (!stack) co_return;
    if (stack->IsFull()) worker->ShowReaction(ReactionType::Confused);
    ItemComponent* top = stack->GetTopItem();
    if (!top) co_return;
    worker->SetGrabSize(kCarryGrabCenter, kCarryGrabSize);
    StorageComponent* storage = GetStorage(top->GetItemType());
    if (!storage) {
        // Overlapping routines can bring the same carrier here more than once; a second entry
        // would start a second delivery later.
        if (std::none_of(stranded.begin(), stranded.end(), [&](const auto& w) { return w.Get() == worker.Get(); }))
            stranded.push_back(worker);
        co_return;
    }
    Engine::Transform* zone = storage->GetDropzoneTransform();
    if (!zone) co_return;
    float rx = Engine::Random::Range(-0.5f, 0.5f);
    float rz = Engine::Random::Range(-0.5f, 0.5f);
    worker->WalkTo(zone->position() + Engine::Vector3(rx, 0, rz));
}

bool WorkersSystem::IsUsable(const StorageComponent* storage) {
    return Engine::IsAlive(storage) && storage->enabled() && storage->gameObject().activeInHierarchy();
}

// A lookup can erase an entry, so it must not be called while iterating over GetStorages().
StorageComponent* WorkersSystem::GetStorage(ItemType type) {
    auto found = storagesDictionary.find(type);
    if (found == storagesDictionary.end()) return nullptr;
    if (IsUsable(found->second.Get())) return found->second.Get();
    storagesDictionary.erase(found);
    return nullptr;
}

void WorkersSystem::UpdateStorages(StorageComponent* storage) {
    if (!IsUsable(storage) || !storage->IsForNPCs()) return;
    const ItemType type = storage->GetItemType();
    if (GetStorage(type)) return;
    // Recorded before the loop, because the deliveries started below look the kind up again.
    storagesDictionary[type] = Engine::Ref<StorageComponent>(*storage);
    // Carriers left standing for want of this kind go now.
    std::vector<Engine::Ref<WorkerComponent>> waiting;
    // The loop refills stranded, so it walks a swapped-out list. Destroyed carriers and those with
    // nothing on the stack drop out; those with another kind on top stay listed.
    waiting.swap(stranded);
    for (const auto& worker : waiting) {
        if (!worker) continue;
        ItemComponent* top = worker->GetStack() ? worker->GetStack()->GetTopItem() : nullptr;
        if (top && top->GetItemType() == type)
            StartDelivery(*worker, 0);
        else if (top)
            stranded.push_back(worker);
    }
}

void WorkersSystem::CleanupStorages() {
    storagesDictionary.clear();
}
