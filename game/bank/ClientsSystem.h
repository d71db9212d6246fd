#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/core/GameSystem.h"
#include "game/core/ScriptableItem.h"

#include <vector>

class ClientComponent;
class QueueComponent;
class StorageComponent;
namespace Engine {
class TypeRegistry;
}
void RegisterBankTypes(Engine::TypeRegistry& registry);

// Brings customers in at the spawn points on a cooldown, up to a capacity that grows over the play.
class ClientsSystem : public Tavrin::GameSystem, public Tavrin::IIniting, public Tavrin::IUpdating {
public:
    static constexpr int kStartPriority = 1000;
    static constexpr float kQuickClientsInterval = 0.05f;
    static constexpr float kSpeedhackFactor = 16;
    int StartPriority() const override { return kStartPriority; }

    // The tutorial stage during which customers come every 0.05 s and stand in their places at once.
    int quickClientsStage = 0;
    float newClientCooldown = 10;
    int minCapacity = 3;
    int curCapacity = 3;
    int newCapacityCooldown = 60;
    Engine::Ref<Engine::GameObject> clientTemplate;
    bool isSpeedhacking = false;
    // Scene fields nothing reads.
    int minStackSize = 0;
    int maxStackSize = 0;
    std::vector<Engine::Ref<Engine::GameObject>> itemPrefabs;
    Engine::Ref<Engine::Transform> spawnPointTransform;

    void OnEnable() override;
    void OnDisable() override { Subscribe(false); }
    void OnInit() override;
    void OnUpdate() override;

    // The new customer, or null when refused.
    ClientComponent* CreateClient(Engine::GameObject* clientPrefab, bool isImportant);
    void UpdateClientCapacity(bool isForced);
    // Handlers of the VIP and investor dispatch.
    ClientComponent* CreateVip(Engine::GameObject* vipPrefab) { return CreateImportant(vipPrefab); }
    ClientComponent* CreateInvestor(Engine::GameObject* investorPrefab) { return CreateImportant(investorPrefab); }
    void AddItemType(StorageComponent* storage);
    void UpdateCurrentCapacity(QueueComponent* queue);
    void RemoveClient(ClientComponent* client);
    // Run by hand only.
    void ResetCapacity();

    int GetCurrentCapacity() const { return curCapacity; }
    float GetNextClientTime() const { return nextClientTime; }
    const std::vector<Engine::Ref<ScriptableItem>>& GetClientItems() const { return clientItems; }
    const std::vector<Engine::Ref<Engine::Transform>>& GetEnterPoints() const { return enterPoints; }

private:
    void Subscribe(bool on);
    ClientComponent* CreateImportant(Engine::GameObject* prefab);
    void PlaceAtOnce(ClientComponent& client);
    float NextCooldown() const;

    float nextClientTime = 0;
    float nextCapacityUpdate = 0;
    std::vector<Engine::Ref<Engine::Transform>> enterPoints;
    std::vector<Engine::Ref<ScriptableItem>> clientItems;
    bool spawnsReported = false;
    bool templateReported = false;

    friend void RegisterBankTypes(Engine::TypeRegistry&);
};
