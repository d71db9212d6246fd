/*
 * Assigns arriving customers to queues, hands them items, keeps each line in position and sends
 * leavers to an exit. Queue events maintain the static QueueList and QueueCapacity; client events
 * drive joining, leaving and cleanup. A join picks from QueueList, appends to the queue's own
 * clientsList and ends in RebuildQueue, which gives out destinations and the front customer's
 * timer. That timer's callback leads through OnQueueLeftAngry to OnQueueLeft, which closes the
 * gap. clientsInQueues remembers the queue until the customer is destroyed.
 */
#include "game/bank/QueueSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/data/GameData.h"
#include "game/bank/ClientComponent.h"
#include "game/bank/QueueComponent.h"
#include "game/bank/RobberySystem.h"
#include "game/bank/TaggedPoints.h"
#include "game/bank/UniformPick.h"
#include "game/core/ItemsSystem.h"
#include "game/core/StackComponent.h"

#include <algorithm>

namespace {
// Below this safety level customers flee a robbery, so the queues are not lined up.
constexpr int kSafeLevel = 2;
} // namespace

// These statics belong to no instance and OnDisable leaves them alone, so old queues and their
// capacity would remain without this reset.
void QueueSystem::ResetStatics() {
    QueueCapacity = 0;
    QueueList.clear();
    OnVipLeft.Clear();
}

void QueueSystem::OnEnable() {
    Subscribe(true);
    // Queues of the scene wake before the game states do; take those already enabled.
    for (QueueComponent* queue : QueueComponent::Hashset) OnQueueAdded(queue);
}

void QueueSystem::OnInit() {
    exitPoints = TaggedPoints("ClientRemovePoint");
}

// Each handler is removed before it is added, so repeated calls leave one subscription and a
// customer is not queued twice.
void QueueSystem::Subscribe(bool on) {
    QueueComponent::OnQueueEnabled.Remove(this, &QueueSystem::OnQueueAdded);
    QueueComponent::OnQueueDisabled.Remove(this, &QueueSystem::OnQueueRemoved);
    ClientComponent::OnQueueJoining.Remove(this, &QueueSystem::OnQueueJoined);
    ClientComponent::OnQueueLeaving.Remove(this, &QueueSystem::OnQueueLeft);
    ClientComponent::OnClientDestroyed.Remove(this, &QueueSystem::OnClientDestroyed);
    RobberySystem::OnRobberyEnd.Remove(this, &QueueSystem::RegroupClients);
    if (!on) return;
    QueueComponent::OnQueueEnabled.Add(this, &QueueSystem::OnQueueAdded);
    QueueComponent::OnQueueDisabled.Add(this, &QueueSystem::OnQueueRemoved);
    ClientComponent::OnQueueJoining.Add(this, &QueueSystem::OnQueueJoined);
    ClientComponent::OnQueueLeaving.Add(this, &QueueSystem::OnQueueLeft);
    ClientComponent::OnClientDestroyed.Add(this, &QueueSystem::OnClientDestroyed);
    RobberySystem::OnRobberyEnd.Add(this, &QueueSystem::RegroupClients);
    // The VIP interaction lines the queues up too; its system adds RebuildQueue here.
}

void QueueSystem::OnQueueAdded(QueueComponent* queue) {
    if (!queue) return;
    std::erase_if(QueueList, [](const auto& q) { return !q; });
    // A queue can arrive both from its event and from the sweep in OnEnable; counting it twice
    // would turn 8 places into 16 in QueueCapacity.
    if (std::any_of(QueueList.begin(), QueueList.end(), [queue](const auto& q) { return q.Get() == queue; })) return;
    QueueList.emplace_back(queue);
    QueueCapacity += queue->GetPlaces();
}

void QueueSystem::OnQueueRemoved(QueueComponent* queue) {
    auto it = std::find_if(QueueList.begin(), QueueList.end(), [queue](const auto& q) { return q.Get() == queue; });
    if (!queue || it == QueueList.end()) return;
    QueueList.erase(it);
    QueueCapacity = std::max(0, QueueCapacity - queue->GetPlaces());
}

// Full queues pass when ignoreLimits is set. A queue with maxSize 0 never has room, so without the
// flag it is not offered.
std::vector<QueueComponent*> QueueSystem::Candidates(bool ignoreLimits) {
    std::vector<QueueComponent*> result;
    for (const auto& queue : QueueList)
        if (queue && (ignoreLimits || queue->HasRoom())) result.push_back(queue.Get());
    return result;
}

bool QueueSystem::HasQueueFor(bool ignoreLimits) {
    return !Candidates(ignoreLimits).empty();
}

QueueComponent* QueueSystem::GetRandomQueue(bool ignoreLimits) {
    std::vector<QueueComponent*> candidates = Candidates(ignoreLimits);
    if (candidates.empty()) return nullptr;
    return UniformPick(candidates);
}

QueueComponent* QueueSystem::GetQueueOf(const ClientComponent* client) const {
    if (!client) return nullptr;
    auto it = clientsInQueues.find(client->GetInstanceID());
    return it == clientsInQueues.end() ? nullptr : it->second.Get();
}

void QueueSystem::OnQueueJoined(ClientComponent* client) {
    if (!Engine::IsAlive(client)) return;
    QueueComponent* queue = GetRandomQueue(client->IsImportant());
    if (!queue) {
        if (!noQueueReported) {
            noQueueReported = true;
            Engine::Log::Warning("Customer " + client->gameObject().name() + " found no queue and was removed");
        }
        Engine::Destroy(client->gameObject());
        return;
    }
    // The customer must be in clientsList before RebuildQueue, which walks that list to hand out
    // places.
    queue->clientsList.emplace_back(client);
    client->SetQueueTransform(&queue->transform());
    AddItemsToClient(client, queue);
    clientsInQueues[client->GetInstanceID()] = Engine::Ref<QueueComponent>(queue);
    RebuildQueue(queue);
}

void QueueSystem::AddItemsToClient(ClientComponent* client, QueueComponent* queue) {
    StackComponent* stack = client ? client->GetStack() : nullptr;
    if (!stack || !queue) return;
    ScriptableItem* definition = ItemsSystem::i ? ItemsSystem::i->GetRandomItem() : nullptr;
    if (!definition) return;
    for (int count = 0; count < queue->GetAverageCapacity(); ++count) {
        ItemComponent* item = ItemsSystem::CreateItem(*definition, client->transform());
        if (!item) return;
        // A full stack refuses the rest; those go back to the pool.
        if (!stack->AddToStack(item, false)) ItemsSystem::ReturnItem(*item);
    }
}

void QueueSystem::RebuildQueue(QueueComponent* queue) {
    if (!Engine::IsAlive(queue)) return;
    // During a robbery below level 2 the lining up is skipped; RegroupClients makes up for it when
    // OnRobberyEnd is raised.
    if (game && game->IsRobberyInProgress && game->SafetyLevel < kSafeLevel) return;
    const Engine::Vector3 front = queue->transform().position();
    const Engine::Vector3 forward = queue->transform().forward();
    // A copy keeps the loop steady if a call on a client changes the line. GetClients has just
    // dropped dead references, so Get is not null at this point.
    const auto clients = queue->GetClients();
    for (size_t i = 0; i < clients.size(); ++i) {
        ClientComponent* client = clients[i].Get();
        if (Engine::NavMeshAgent* agent = client->GetNavAgent()) {
            agent->ResetPath();
            // With gapSize 1.5 the first customer goes to the front point and the third, i = 2,
            // stands 3 units from it along forward.
            agent->SetDestination(front + forward * (static_cast<float>(i) * gapSize));
        }
        if (i == 0) {
            // The callback can outlive this system, so it holds a Ref and tests it.
            Engine::Ref<QueueSystem> self(this);
            client->ShowTimer(true, [self](ClientComponent* c) {
                if (self) self->OnQueueLeftAngry(c);
            });
        }
    }
}

void QueueSystem::OnQueueLeft(ClientComponent* client) {
    if (!Engine::IsAlive(client)) return;
    client->ShowTimer(false, {});
    // A customer that left is done waiting: a timer still running would end it a second time.
    client->StopTimer();
    QueueComponent* queue = GetQueueOf(client);
    // Remove returns true just when the customer was still in line, so a repeated leave does not
    // line the queue up again.
    if (Engine::IsAlive(queue) && queue->Remove(client)) RebuildQueue(queue);
    std::erase_if(exitPoints, [](const auto& p) { return !p; });
    if (exitPoints.empty()) {
        if (!exitsReported) {
            exitsReported = true;
            Engine::Log::Error("No object is tagged ClientRemovePoint; leaving customers are removed at once");
        }
        Engine::Destroy(client->gameObject());
        return;
    }
    const Engine::Transform& exit = *UniformPick(exitPoints);
    // If WalkToExit reports failure the customer would be stranded, so it is destroyed here.
    if (!client->WalkToExit(exit.position())) Engine::Destroy(client->gameObject());
}

void QueueSystem::OnQueueLeftAngry(ClientComponent* client) {
    if (!Engine::IsAlive(client)) return;
    // The VIP visitors raise OnVipLeft here first for a VIP.
    OnQueueLeft(client);
    client->PlayReaction(ReactionType::Angry);
}

void QueueSystem::RegroupClients() {
    // Iterates a copy, so changes to QueueList during the pass do not disturb the loop;
    // RebuildQueue ignores references that have died.
    const auto queues = QueueList;
    for (const auto& queue : queues) RebuildQueue(queue.Get());
}

void QueueSystem::OnClientDestroyed(ClientComponent* client) {
    if (!client) return;
    auto it = clientsInQueues.find(client->GetInstanceID());
    if (it == clientsInQueues.end()) return;
    // Covers a customer destroyed while still in line; after a normal leave Remove finds nothing.
    // The map entry goes either way, so the map does not grow with past customers.
    if (it->second) it->second->Remove(client);
    clientsInQueues.erase(it);
}
