#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "framework/core/GameSystemWithScreen.h"
#include "framework/core/RemoteConfigReader.h"
#include "game/core/ItemComponent.h"
#include "game/core/ItemType.h"
#include "game/core/ItemsScreenUI.h"
#include "game/core/ScriptableItem.h"

#include <vector>

class StorageComponent;

// Currency balances and their panels, money for deposited items, pooled item instances, the
// weighted random item and the remote item rewards.
class ItemsSystem : public Tavrin::GameSystemWithScreen<ItemsScreenUI> {
public:
    static constexpr int kStartPriority = 1000;
    int StartPriority() const override { return kStartPriority; }

    std::vector<ItemChance> itemChances;
    Engine::Ref<ScriptableItem> defaultItemConfig;
    // What ButtonAction adds.
    ItemType debugItemType = ItemType::Salary;
    int debugAmount = 0;

    static inline ItemsSystem* i = nullptr;
    static inline Engine::Event<> OnItemAdded;
    static inline Engine::Event<int> OnMoneyAdded;

    ItemsSystem();
    ~ItemsSystem() override;
    void Awake() override;
    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }

    void SetItem(ItemType type, int amount, bool tweened);
    void AddItem(ItemType type, int amount);
    int AddMoney(int amount);
    void DeductMoney(int amount);
    // 0 for a type without a balance.
    int GetItemAmount(ItemType type) const;
    bool HasItemAmount(ItemType type, int amount) const;
    static ItemComponent* CreateItem(const ScriptableItem& definition, Engine::Transform& parent);
    static ItemComponent* CreateItem(const Engine::GameObject& itemTemplate, Engine::Transform& parent);
    static void ReturnItem(ItemComponent& item);
    ScriptableItem* GetRandomItem() const;
    // A storage's definition becomes one the random item may be.
    void AddItemType(ScriptableItem& storageItem);
    // Handler of an enabled storage: its definition.
    void AddItemType(StorageComponent* storage);

    // Inspector tools.
    void ButtonAction() { AddItem(debugItemType, debugAmount); }
    void ButtonReset() { ResetItems(); }
    void ResetItems();
    void Simulate();
    void DebugReward() { AddMoney(5000); }

private:
    void Subscribe(bool on);
    void ApplyRemoteRewards();
    bool HasPanel(ItemType type) const;

    Tavrin::RemoteConfigReader remote_;
};
