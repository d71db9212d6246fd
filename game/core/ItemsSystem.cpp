/*
 * Keeps the currency balances in the player record in step with their panels, pays out money and
 * manages pooled items. Balance changes here all end in SetItem, which clamps at 0, updates the
 * panel, writes the record and saves. While enabled, the system also listens for storages, money
 * deductions and remote rewards. An enabled storage adds its definition to the allowed items, and
 * GetRandomItem picks among these by weight.
 */
#include "game/core/ItemsSystem.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "framework/pooling/PoolingSystem.h"
#include "game/bank/RobberySystem.h"
#include "game/core/ItemPanelUI.h"
#include "game/core/StorageComponent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace {
// Limits instead of wrapping: 2147483647 + 10 stays 2147483647.
int Saturate(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max()));
}
// The record holds balances for the currencies 0 to 4 only.
bool HasBalance(ItemType type, const Tavrin::PlayerData& player) {
    // A short record limits the types as well: with 3 entries only types 0 to 2 have a balance.
    auto index = static_cast<int32_t>(type);
    return index >= 0 && static_cast<size_t>(index) < std::min(player.ItemData.size(), Tavrin::PlayerData::kCurrencies);
}
} // namespace

ItemsSystem::ItemsSystem() = default;

ItemsSystem::~ItemsSystem() {
    // Another instance may have taken over the pointer since, so it is cleared only if it still
    // points here.
    if (i == this) i = nullptr;
}

void ItemsSystem::Awake() {
    i = this;
}

void ItemsSystem::Subscribe(bool on) {
    // Old subscriptions are dropped in both directions, so enabling twice still leaves one of each
    // handler. The casts below choose the StorageComponent overload of AddItemType.
    remote_.Unsubscribe();
    StorageComponent::OnStorageEnabled.Remove(this, static_cast<void (ItemsSystem::*)(StorageComponent*)>(&ItemsSystem::AddItemType));
    RobberySystem::OnDeductMoney.Remove(this, &ItemsSystem::DeductMoney);
    if (!on) return;
    StorageComponent::OnStorageEnabled.Add(this, static_cast<void (ItemsSystem::*)(StorageComponent*)>(&ItemsSystem::AddItemType));
    RobberySystem::OnDeductMoney.Add(this, &ItemsSystem::DeductMoney);
    Tavrin::RemoteKeys keys;
    for (const ItemChance& chance : itemChances) {
        ScriptableItem* item = chance.ItemConfig.Get();
        if (!item) continue;
        // The value may arrive after the definition is gone, so the handlers hold a reference they
        // can test.
        Engine::Ref<ScriptableItem> weak(item);
        keys.Int(item->DepositRemoteName, [weak](int v) {
            if (weak) weak->DepositReward = v;
        });
        keys.Int(item->CollectRemoteName, [weak](int v) {
            if (weak) weak->CollectReward = v;
        });
    }
    keys.Finally([] { Engine::Log::Info("Fetched new item deposit/collect rewards!"); });
    remote_.Subscribe(*this, std::move(keys));
}

bool ItemsSystem::HasPanel(ItemType type) const {
    return game && game->ItemPanels.count(type) != 0;
}

void ItemsSystem::SetItem(ItemType type, int amount, bool tweened) {
    // A type without a panel is ignored entirely: its balance is not written and nothing is saved.
    if (!HasPanel(type)) return;
    int value = std::max(0, amount);
    if (ItemPanelUI* panel = game->ItemPanels[type].Get()) panel->SetAmount(value, tweened);
    // A type that has a panel but no balance changes only its panel.
    if (HasBalance(type, *player)) player->ItemData[static_cast<size_t>(type)] = value;
    Tavrin::Bootstrap::SaveGame();
}

void ItemsSystem::AddItem(ItemType type, int amount) {
    if (!HasPanel(type)) return;
    // A balance of 50 with an amount of -80 gives -30, which SetItem turns into 0.
    SetItem(type, Saturate(int64_t{GetItemAmount(type)} + amount), true);
    // Listeners get the requested amount, even where the balance was cut at its limit. OnItemAdded
    // follows for deductions too.
    if (amount > 0) OnMoneyAdded.Raise(amount);
    OnItemAdded.Raise();
}

int ItemsSystem::AddMoney(int amount) {
    float modifier = game ? game->IncomeModifier : 1;
    // Truncated towards zero; a modifier beyond the 32-bit range counts as its limit.
    double whole = std::isfinite(modifier) ? std::trunc(static_cast<double>(modifier)) : 0;
    whole = std::clamp(whole, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max()));
    // An amount of 100 with an extra reward of 20 and a modifier of 2.9 pays (100 + 20) * 2 = 240.
    int64_t base = int64_t{amount} + (game ? game->ExtraItemReward : 0);
    double product = static_cast<double>(base) * whole;
    // Converting a double outside the 64-bit range is undefined, so the product is bounded just
    // inside it before the cast.
    int paid = Saturate(static_cast<int64_t>(std::clamp(product, -9.0e18, 9.0e18)));
    AddItem(ItemType::Salary, paid);
    return paid;
}

void ItemsSystem::DeductMoney(int amount) {
    // Negated in 64 bits because the opposite of the smallest int does not fit in 32.
    AddItem(ItemType::Salary, Saturate(-int64_t{amount}));
}

int ItemsSystem::GetItemAmount(ItemType type) const {
    if (!player || !HasBalance(type, *player)) return 0;
    return player->ItemData[static_cast<size_t>(type)];
}

bool ItemsSystem::HasItemAmount(ItemType type, int amount) const {
    // Without a panel or a balance the answer is false even for an amount of 0.
    if (!HasPanel(type) || !HasBalance(type, *player)) return false;
    return GetItemAmount(type) >= amount;
}

ItemComponent* ItemsSystem::CreateItem(const ScriptableItem& definition, Engine::Transform& parent) {
    if (definition.GameObjects.empty() || !definition.GameObjects.front()) {
        Engine::Log::Error("Item definition " + definition.Name + " has no template");
        return nullptr;
    }
    return CreateItem(*definition.GameObjects.front(), parent);
}

ItemComponent* ItemsSystem::CreateItem(const Engine::GameObject& itemTemplate, Engine::Transform& parent) {
    Engine::GameObject& instance = Tavrin::Pooling::PoolingSystem::GetObject(itemTemplate);
    // A pooled instance can still carry the pose of its last use. The parent is set first because
    // the pose below is relative to it.
    instance.transform().SetParent(&parent);
    instance.transform().SetLocalPosition(Engine::Vector3::zero);
    instance.transform().SetLocalEulerAngles(Engine::Vector3::zero);
    // Null when the template has no ItemComponent, so callers have to check.
    return instance.GetComponent<ItemComponent>();
}

void ItemsSystem::ReturnItem(ItemComponent& item) {
    // Cleared before pooling, so the next taker does not inherit a held or owned mark.
    item.Free();
    item.isOwned = false;
    Tavrin::Pooling::PoolingSystem::Pool(item.gameObject());
}

ScriptableItem* ItemsSystem::GetRandomItem() const {
    std::vector<int> weights;
    int64_t sum = 0;
    for (const ItemChance& chance : itemChances) {
        float product = chance.Chance * 100.0f;
        // A chance of 0.25 becomes weight 25, and a non-finite one becomes 0. The bounds keep the
        // cast defined.
        int weight = std::isfinite(product) ? Saturate(static_cast<int64_t>(std::clamp(product, -3.0e9f, 3.0e9f))) : 0;
        weights.push_back(weight);
        sum += weight;
    }
    int roll = Engine::Random::Range(0, Saturate(sum));
    int64_t running = 0;
    for (size_t n = 0; n < itemChances.size(); ++n) {
        running += weights[n];
        ScriptableItem* item = itemChances[n].ItemConfig.Get();
        // An entry that is not allowed still adds its weight, so its share goes to the next
        // allowed one: with weights 30 (not allowed) and 70, a roll of 10 passes the first and
        // returns the second. If none qualifies, the default definition is returned.
        if (running >= roll && item && game && game->AllowedItems.Contains(item)) return item;
    }
    return defaultItemConfig.Get();
}

void ItemsSystem::AddItemType(ScriptableItem& storageItem) {
    if (game) game->AllowedItems.Add(&storageItem);
}

void ItemsSystem::AddItemType(StorageComponent* storage) {
    if (Engine::IsAlive(storage) && storage->GetItemData()) AddItemType(*storage->GetItemData());
}

void ItemsSystem::ResetItems() {
    // SetItem looks up the same map, but only under keys it already has, so nothing is inserted
    // during the loop.
    for (auto& [type, panel] : game->ItemPanels)
        SetItem(type, 0, true);
}

void ItemsSystem::Simulate() {
    std::map<const ScriptableItem*, int> counts;
    // The map sorts by address, so this list keeps the order of first appearance for the log.
    std::vector<const ScriptableItem*> order;
    for (int n = 0; n < 100; ++n) {
        const ScriptableItem* item = GetRandomItem();
        if (counts[item]++ == 0) order.push_back(item);
    }
    for (const ScriptableItem* item : order)
        Engine::Log::Info((item ? item->Name : std::string("null")) + ": " + std::to_string(counts[item]));
}
