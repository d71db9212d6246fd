/*
 * Keeps one line of customers and draws the item budget of each newcomer. Enabling a queue lists
 * it in the static Hashset, raises OnQueueEnabled and starts following storage upgrades; disabling
 * undoes this. RebuildItemsCapacity sets maxItems, which GetAverageCapacity spreads over the
 * places.
 */
#include "game/bank/QueueComponent.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "game/bank/ClientComponent.h"
#include "game/core/StorageComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// The queue joins Hashset before the event, so listeners find it there; the final rebuild catches
// upgrades missed while disabled.
void QueueComponent::OnEnable() {
    Hashset.Add(this);
    OnQueueEnabled.Raise(this);
    Subscribe(true);
    RebuildItemsCapacity(nullptr);
}

void QueueComponent::OnDisable() {
    Hashset.Remove(this);
    OnQueueDisabled.Raise(this);
    Subscribe(false);
}

void QueueComponent::Subscribe(bool on) {
    StorageComponent::OnStorageUpgraded.Remove(this, &QueueComponent::RebuildItemsCapacity);
    if (on) StorageComponent::OnStorageUpgraded.Add(this, &QueueComponent::RebuildItemsCapacity);
}

std::vector<Engine::Ref<ClientComponent>>& QueueComponent::GetClients() {
    std::erase_if(clientsList, [](const Engine::Ref<ClientComponent>& c) { return !c; });
    return clientsList;
}

bool QueueComponent::Contains(const ClientComponent* client) {
    auto& list = GetClients();
    return std::any_of(list.begin(), list.end(), [client](const auto& c) { return c.Get() == client; });
}

bool QueueComponent::Remove(const ClientComponent* client) {
    // A null client would match references whose target is gone, so the return value also tests
    // client.
    const size_t removed = std::erase_if(clientsList, [client](const auto& c) { return c.Get() == client; });
    GetClients();
    return client && removed > 0;
}

int QueueComponent::GetPlaces() {
    if (maxSize > 0) return maxSize;
    if (!sizeReported) {
        sizeReported = true;
        Engine::Log::Error("Queue " + gameObject().name() + " has no places (maxSize " + std::to_string(maxSize) +
                           "); its customers get one item");
    }
    return 0;
}

int QueueComponent::GetAverageCapacity() {
    if (GetPlaces() == 0) return 1;
    // GetPlaces returned nonzero, so maxSize is positive here. With maxItems 40 and 8 places m is
    // 5, and the draw from 5 to 7.5 truncates to 5, 6 or 7.
    const int m = maxItems / maxSize;
    const float r = Engine::Random::Range(static_cast<float>(m), 1.5f * static_cast<float>(m));
    const float whole = std::isfinite(r) ? std::trunc(r) : 1.f;
    return static_cast<int>(std::clamp(whole, 1.f, static_cast<float>(kMaxBudget)));
}

// Recounts from scratch, so the argument is not needed: startItems 10 with storages at levels 3
// and 4 gives 17.
void QueueComponent::RebuildItemsCapacity(StorageComponent*) {
    int64_t total = startItems;
    for (const StorageComponent* storage : StorageComponent::Hashset) total += storage->GetLevel();
    maxItems = static_cast<int>(std::clamp<int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
