/*
 * Declares a storage that tracks an amount against an upgrade-driven capacity and reports its
 * changes through static events, so listeners need no reference to a single storage. Configuration
 * is public, while amount, capacity and the pause are private and change through methods that also
 * refresh the label and the filling. Enabled storages are reachable through the shared Hashset.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/OrderedSet.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/EntityComponent.h"
#include "game/core/ItemComponent.h"
#include "game/core/ItemType.h"
#include "game/core/ScriptableItem.h"
#include "game/core/VisualFillingComponent.h"
#include "game/progression/MissionType.h"

#include <string>

class UpgradeComponent;
namespace Engine {
class TypeRegistry;
}
void RegisterStorageTypes(Engine::TypeRegistry& registry);

// A storage of one kind of item: counts what is dropped into it and pays for each item; its capacity
// follows its upgrade's value curve plus the extra levels VIP visitors grant.
class StorageComponent : public EntityComponent {
public:
    // Seconds after an upgrade during which the storage takes nothing.
    static constexpr float kUpgradePause = 1;

    // Sent with a count of 1 in the mission event for each accepted drop.
    MissionType type = MissionType::None;
    // The index of this storage in the player's saved amount and extra-level lists, so two saved
    // storages with the same number would write the same slot.
    int uniqueID = 0;
    // Added to the upgrade's level when the capacity is computed. Change it through SetExtraLevels
    // or AddExtraLevels; a direct write leaves the old capacity until the next UpdateCapacity.
    int extraLevels = 0;
    Engine::Ref<ScriptableItem> itemData;
    Engine::Ref<UpgradeComponent> upgradeComponent;
    Engine::Sprite bubbleSprite;
    Engine::Ref<Engine::Canvas> canvas;
    // Handed to listeners of OnStorageReceivedItem as the place of the payment.
    Engine::Ref<Engine::Transform> pathTransform;
    Engine::Ref<Engine::Transform> dropzoneTransform;
    bool isForNpcs = false;

    // Holds raw pointers to the enabled storages; StorageSystem walks it every frame to move the
    // bubbles.
    static inline Engine::OrderedSet<StorageComponent*> Hashset;
    // Raised when an upgrade report arrives, not by OnEnable, so one storage can raise it many
    // times and listeners must cope with repeats.
    static inline Engine::Event<StorageComponent*> OnStorageEnabled;
    static inline Engine::Event<StorageComponent*> OnStorageDisabled;
    static inline Engine::Event<StorageComponent*> OnStorageUpgraded;
    // Carries the Salary type, the sum AddMoney returned and the storage's path node.
    static inline Engine::Event<ItemType, int, Engine::Transform*> OnStorageReceivedItem;
    static inline Engine::Event<> OnStorageAmountUpdated;
    static inline Engine::Event<> OnStorageFilled;
    static inline Engine::Event<> OnStorageFilledByPlayer;
    static inline Engine::Event<StorageComponent*> OnStorageFilledPointer;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A second removal after OnDisable; a pointer left in the set would dangle.
    ~StorageComponent() override { Hashset.Remove(this); }

    void AddItem(ItemComponent* item);
    // Gives null for an empty storage, and also when the items system or the item data is absent.
    ItemComponent* TakeItem();
    void SetAmount(int value);
    // The restore's amount: at least 0, kept above the capacity of the moment (the storage counts as full).
    void RestoreAmount(int value);
    void SetExtraLevels(int value);
    void AddExtraLevels(int value);
    void UpdateCapacity();
    // Full, or pausing after an upgrade.
    bool IsFull() const;
    int GetLevel() const;
    int GetTotalValue() const;
    std::string GetInformation() const override;
    // Salary stands in when no item data is set.
    ItemType GetItemType() const { return itemData ? itemData->ItemType : ItemType::Salary; }
    void SetTextLabel(Engine::Text* label);
    void UpdateText(bool pulse);
    void UpdateVisualFilling();
    static std::string Convert(int value);
    void OnUpgradePurchased(UpgradeComponent* upgrade, bool isSkippingAnimation);

    int GetAmount() const { return amount; }
    int GetCapacity() const { return capacity; }
    int GetNextCapacity() const { return nextCapacity; }
    int GetUniqueID() const { return uniqueID; }
    int GetExtraLevels() const { return extraLevels; }
    bool IsForNPCs() const { return isForNpcs; }
    const Engine::Sprite& GetBubbleSprite() const { return bubbleSprite; }
    ScriptableItem* GetItemData() const { return itemData.Get(); }
    UpgradeComponent* GetUpgrade() const { return upgradeComponent.Get(); }
    Engine::Transform* GetBubble() const { return bubbleTransform.Get(); }
    Engine::Transform* GetBubbleAttachment() const { return bubbleAttachment.Get(); }
    Engine::Transform* GetDropTransform() const { return dropTransform.Get(); }
    Engine::Transform* GetPathTransform() const { return pathTransform.Get(); }
    Engine::Transform* GetModelTransform() const { return modelTransform.Get(); }
    Engine::Transform* GetDropzoneTransform() const { return dropzoneTransform.Get(); }
    Engine::GameObject* GetItemTemplate() const;

private:
    void Subscribe(bool on);
    void PlayStageAnimation();

    // Between 0 and capacity after SetAmount, but it can lie above capacity after RestoreAmount or
    // when the capacity shrinks.
    int amount = 0;
    int capacity = 0;
    // The curve's value one level above the one capacity was read at; shown by GetInformation.
    int nextCapacity = 0;
    // Game time before which drops are refused and IsFull answers true.
    float nextDrop = 0;
    Engine::Ref<Engine::Text> textLabel;
    // Found under the stage model when an upgrade is reported; empty until then.
    Engine::Ref<Engine::Transform> dropTransform;
    Engine::Ref<Engine::Transform> modelTransform;
    Engine::Ref<Engine::Transform> bubbleTransform;
    Engine::Ref<Engine::Transform> bubbleAttachment;
    Engine::Ref<VisualFillingComponent> visualFillingComponent;
    // The upgrade whose UpgradeAction this storage listens to.
    Engine::Ref<UpgradeComponent> subscribedUpgrade;
    // The stage nodes the last report found.
    Engine::Ref<Engine::Transform> currentStage;
    Engine::Ref<Engine::Transform> previousStage;

    friend void RegisterStorageTypes(Engine::TypeRegistry&);
};
