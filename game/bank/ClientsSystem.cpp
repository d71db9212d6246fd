/*
 * Spawns bank customers on a timer and sets how many ordinary ones may be present at once. Each
 * update passes a few gates and calls CreateClient, which refuses cheaply before it instantiates
 * anything, then has the new customer join a queue through a static event. The capacity is raised
 * by steps kept in the player data and is bounded by the total queue places. Important customers
 * take the same path but skip the capacity limit and push back the next ordinary one. Item types
 * gathered from enabled storages must exist before the timer produces anyone.
 */
#include "game/bank/ClientsSystem.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "game/bank/ClientComponent.h"
#include "game/bank/QueueComponent.h"
#include "game/bank/QueueSystem.h"
#include "game/bank/TaggedPoints.h"
#include "game/bank/UniformPick.h"
#include "game/core/MoveComponent.h"
#include "game/core/StorageComponent.h"

#include <algorithm>
#include <cstdint>

void ClientsSystem::OnEnable() {
    Subscribe(true);
    // Queues enabled before this system raised their event without it listening, so they are gone
    // through by hand.
    for (QueueComponent* queue : QueueComponent::Hashset) UpdateCurrentCapacity(queue);
}

void ClientsSystem::Subscribe(bool on) {
    // Removing first makes repeated calls harmless: a second Subscribe(true) still leaves one
    // handler per event instead of running each twice.
    StorageComponent::OnStorageEnabled.Remove(this, &ClientsSystem::AddItemType);
    QueueComponent::OnQueueEnabled.Remove(this, &ClientsSystem::UpdateCurrentCapacity);
    ClientComponent::OnRemoveTriggered.Remove(this, &ClientsSystem::RemoveClient);
    if (!on) return;
    StorageComponent::OnStorageEnabled.Add(this, &ClientsSystem::AddItemType);
    QueueComponent::OnQueueEnabled.Add(this, &ClientsSystem::UpdateCurrentCapacity);
    ClientComponent::OnRemoveTriggered.Add(this, &ClientsSystem::RemoveClient);
    // The VIP and investor systems add CreateVip and CreateInvestor to their dispatch events here.
}

void ClientsSystem::OnInit() {
    enterPoints = TaggedPoints("ClientSpawnPoint");
}

void ClientsSystem::OnUpdate() {
    const float now = Engine::Time::time();
    // An empty item list holds customers back until some storage has reported an item type.
    if ((game && game->IsRobberyInProgress) || now < nextClientTime || clientItems.empty()) return;
    CreateClient(clientTemplate.Get(), false);
    UpdateClientCapacity(false);
    const bool quick = player && player->TutorialStage == quickClientsStage;
    // Set even when CreateClient refused, so a refusal costs a full wait and is not retried on the
    // next frame.
    nextClientTime = now + (quick ? kQuickClientsInterval : NextCooldown());
}

float ClientsSystem::NextCooldown() const {
    // With the default cooldown of 10 the wait falls between 8 and 12 seconds, so arrivals don't
    // tick evenly.
    return newClientCooldown * Engine::Random::Range(0.8f, 1.2f);
}

ClientComponent* ClientsSystem::CreateClient(Engine::GameObject* clientPrefab, bool isImportant) {
    const float now = Engine::Time::time();
    if (QueueSystem::QueueCapacity <= 0) return nullptr;
    if (game && (game->IsRobberyInProgress || game->NextClientDelay > now)) return nullptr;
    // The set holds every enabled customer, important ones included, so those use up room for
    // ordinary ones though they are not limited themselves.
    if (!isImportant && static_cast<int>(ClientComponent::Hashset.size()) >= curCapacity) return nullptr;
    // No customer without a queue that takes it: the join looks at the customer's own mark.
    const ClientComponent* kind = clientPrefab ? clientPrefab->GetComponent<ClientComponent>() : nullptr;
    if (!QueueSystem::HasQueueFor(kind ? kind->IsImportant() : isImportant)) return nullptr;
    // Points destroyed since OnInit are dropped first, so the pick below can't dereference a dead
    // one.
    std::erase_if(enterPoints, [](const auto& p) { return !p; });
    if (enterPoints.empty()) {
        if (!spawnsReported) {
            spawnsReported = true;
            Engine::Log::Error("No object is tagged ClientSpawnPoint; no customer can come");
        }
        return nullptr;
    }
    if (!clientPrefab) return nullptr;
    Engine::Transform& point = *UniformPick(enterPoints);
    Engine::GameObject& instance = Engine::Instantiate(*clientPrefab, &point);
    ClientComponent* client = instance.GetComponent<ClientComponent>();
    if (!client) {
        if (!templateReported) {
            templateReported = true;
            Engine::Log::Error("Customer template " + clientPrefab->name() + " has no ClientComponent");
        }
        // The instance already exists in the scene here, so it has to be destroyed before the
        // refusal.
        Engine::Destroy(instance);
        return nullptr;
    }
    client->JoinQueue();
    if (!client->GetQueueTransform()) return nullptr;
    // Must come after the join, since placing relies on the destination and queue transform the
    // customer has by then.
    if (player && player->TutorialStage == quickClientsStage) PlaceAtOnce(*client);
    if (isSpeedhacking)
        if (MoveComponent* move = client->GetMove()) move->SetSpeed(kSpeedhackFactor * move->GetSpeed());
    return client;
}

void ClientsSystem::PlaceAtOnce(ClientComponent& client) {
    if (Engine::NavMeshAgent* agent = client.GetNavAgent()) agent->Warp(agent->destination());
    const Engine::Transform* front = client.GetQueueTransform();
    if (!front) return;
    // Height is flattened so the customer stays upright; closer than about 0.0001 units there is
    // no usable direction and the rotation is kept.
    Engine::Vector3 look = front->position() - client.transform().position();
    look.y = 0;
    if (look.sqrMagnitude() > 1e-8f) client.transform().SetRotation(Engine::Quaternion::LookRotation(look));
}

void ClientsSystem::UpdateClientCapacity(bool isForced) {
    const float now = Engine::Time::time();
    if (!isForced && now < nextCapacityUpdate) return;
    const int64_t places = std::max(0, QueueSystem::QueueCapacity);
    // The saved growth is outside input: computed wide, a negative one read as 0.
    const int64_t saved = player ? std::max(0, player->ClientCapacity) : 0;
    // Each pass adds one step, capped by the queue places. With 10 places, a minimum of 3 and 1
    // saved, grown is 2 and the capacity 5; with 8 saved, grown is 9 and 12 is cut to 10.
    const int64_t grown = std::clamp<int64_t>(saved + 1, 0, places);
    if (player) player->ClientCapacity = static_cast<int>(grown);
    curCapacity = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(minCapacity) + grown, 0, places));
    nextCapacityUpdate = now + static_cast<float>(newCapacityCooldown);
}

ClientComponent* ClientsSystem::CreateImportant(Engine::GameObject* prefab) {
    ClientComponent* client = CreateClient(prefab, true);
    // Only a customer that really came delays the ordinary ones; a refused one leaves the timer
    // alone.
    if (client) nextClientTime = Engine::Time::time() + NextCooldown();
    return client;
}

void ClientsSystem::AddItemType(StorageComponent* storage) {
    ScriptableItem* item = Engine::IsAlive(storage) ? storage->GetItemData() : nullptr;
    if (!item) return;
    std::erase_if(clientItems, [](const auto& i) { return !i; });
    // Each item type is kept once, however many storages hold it.
    if (std::none_of(clientItems.begin(), clientItems.end(), [item](const auto& i) { return i.Get() == item; }))
        clientItems.emplace_back(item);
}

void ClientsSystem::UpdateCurrentCapacity(QueueComponent*) {
    // Only lifts the capacity to the minimum and never lowers a grown one.
    if (curCapacity < minCapacity) curCapacity = minCapacity;
}

void ClientsSystem::RemoveClient(ClientComponent* client) {
    if (Engine::IsAlive(client)) Engine::Destroy(client->gameObject());
}

void ClientsSystem::ResetCapacity() {
    if (player) player->ClientCapacity = 0;
}
