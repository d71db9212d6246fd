#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "framework/core/GameSystem.h"

#include <cstdint>
#include <map>
#include <vector>

class ClientComponent;
class QueueComponent;

// The bank's service queues: who joins which queue with which items, the lining up, the patience
// timer of the front customer and the way out.
class QueueSystem : public Tavrin::GameSystem, public Tavrin::IIniting {
public:
    // Distance between neighbouring places.
    float gapSize = 1;

    // Places of the enabled queues and the queues themselves, in the order they were enabled.
    static inline int QueueCapacity = 0;
    static inline std::vector<Engine::Ref<QueueComponent>> QueueList;
    // Raised before a VIP's angry leave (the VIP visitors listen).
    static inline Engine::Event<> OnVipLeft;

    static void ResetStatics();

    void OnEnable() override;
    void OnDisable() override { Subscribe(false); }
    void OnInit() override;

    void OnQueueAdded(QueueComponent* queue);
    void OnQueueRemoved(QueueComponent* queue);
    void OnQueueJoined(ClientComponent* client);
    // An important customer takes any queue; an ordinary one only a queue with room.
    static QueueComponent* GetRandomQueue(bool ignoreLimits);
    // Whether GetRandomQueue would find a queue, without drawing.
    static bool HasQueueFor(bool ignoreLimits);
    void AddItemsToClient(ClientComponent* client, QueueComponent* queue);
    void RebuildQueue(QueueComponent* queue);
    void OnQueueLeft(ClientComponent* client);
    void OnQueueLeftAngry(ClientComponent* client);
    void RegroupClients();
    void OnClientDestroyed(ClientComponent* client);

    const std::vector<Engine::Ref<Engine::Transform>>& GetExitPoints() const { return exitPoints; }
    // The queue the customer joined (kept after it left), or null.
    QueueComponent* GetQueueOf(const ClientComponent* client) const;

private:
    void Subscribe(bool on);
    static std::vector<QueueComponent*> Candidates(bool ignoreLimits);

    std::vector<Engine::Ref<Engine::Transform>> exitPoints;
    // By the customer's instance id.
    std::map<uint64_t, Engine::Ref<QueueComponent>> clientsInQueues;
    bool exitsReported = false;
    bool noQueueReported = false;
};
