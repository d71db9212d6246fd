#pragma once

#include "engine/core/Component.h"
#include "engine/core/OrderedSet.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

#include <vector>

class ClientComponent;
class StorageComponent;

// A service queue: its transform is the front point and its forward direction the way the line
// grows. It knows its customers, front first, and the item budget of each new one.
class QueueComponent : public Engine::Component {
public:
    static constexpr int kStartPriority = 1000;
    static constexpr int kMaxBudget = 64;
    int StartPriority() const override { return kStartPriority; }

    int maxSize = 8;
    int startItems = 10;
    int maxItems = 0;
    std::vector<Engine::Ref<ClientComponent>> clientsList;

    static inline Engine::Event<QueueComponent*> OnQueueEnabled;
    static inline Engine::Event<QueueComponent*> OnQueueDisabled;
    // Every enabled queue, for systems that start after the queues did.
    static inline Engine::OrderedSet<QueueComponent*> Hashset;

    void OnEnable() override;
    void OnDisable() override;
    ~QueueComponent() override { Hashset.Remove(this); }

    int GetMaxSize() const { return maxSize; }
    // maxSize, or 0 (reported once) for a queue without places.
    int GetPlaces();
    // Front first; customers destroyed meanwhile are dropped.
    std::vector<Engine::Ref<ClientComponent>>& GetClients();
    bool HasRoom() { return static_cast<int>(GetClients().size()) < maxSize; }
    bool Contains(const ClientComponent* client);
    bool Remove(const ClientComponent* client);
    // A fresh draw of one customer's item count: trunc of [m, 1.5 m] with m = maxItems / maxSize,
    // kept within 1 and 64.
    int GetAverageCapacity();
    void RebuildItemsCapacity(StorageComponent* storage);

private:
    void Subscribe(bool on);
    bool sizeReported = false;
};
