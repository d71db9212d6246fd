/*
 * Counts items into and out of a storage and keeps its label, visual pieces and stage model in
 * step with that count. AddItem and TakeItem change the amount, then refresh text and filling;
 * AddItem also pays and raises the received and filled events. Capacity is derived in
 * UpdateCapacity from the upgrade's curve at level plus extra levels. A purchased upgrade arrives
 * through OnUpgradePurchased, which rebinds the stage nodes, recomputes the capacity, announces
 * the storage and starts a short pause in which drops are refused.
 */
#include "game/core/StorageComponent.h"

#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Analytics.h"
#include "game/core/BigNumbersExtensions.h"
#include "game/core/ItemsSystem.h"
#include "game/core/UiTweens.h"
#include "game/progression/MissionEvent.h"
#include "game/progression/UpgradeComponent.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The whole part of a curve value; beyond the 32-bit range its limit, no number at all 0.
int WholePart(float value) {
    // Infinities go to the matching limit; NaN fails both comparisons and gives 0.
    if (!std::isfinite(value)) return value > 0 ? std::numeric_limits<int32_t>::max() : value < 0 ? std::numeric_limits<int32_t>::min() : 0;
    // Works in double because a float cannot hold the largest 32-bit value exactly, and clamps
    // before the cast because casting an out-of-range value is undefined. 19.9 becomes 19 and -2.7
    // becomes -2.
    double whole = std::trunc(static_cast<double>(value));
    return static_cast<int>(std::clamp(whole, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())));
}

Engine::Transform* FirstStageObject(const CosmeticData* stage) {
    if (!stage) return nullptr;
    // Empty references in the list are skipped, so the first usable object stands for the stage.
    for (const auto& object : stage->GameObjects)
        if (object) return &object->transform();
    return nullptr;
}
} // namespace

void StorageComponent::Awake() {
    if (canvas) canvas->SetWorldCamera(Engine::Camera::main());
    modelTransform = Engine::Ref<Engine::Transform>(transform().parent());
    UpdateText(false);
    UpdateVisualFilling();
}

void StorageComponent::OnEnable() {
    Hashset.Add(this);
    Subscribe(true);
}

void StorageComponent::OnDisable() {
    Hashset.Remove(this);
    Subscribe(false);
    OnStorageDisabled.Raise(this);
}

void StorageComponent::Subscribe(bool on) {
    // Unsubscribes from the remembered upgrade, not from upgradeComponent: if that field was
    // changed meanwhile, the handler would stay behind on the old one. It also keeps a second call
    // with true from registering twice.
    if (subscribedUpgrade) subscribedUpgrade->UpgradeAction.Remove(this, &StorageComponent::OnUpgradePurchased);
    subscribedUpgrade = {};
    if (!on || !upgradeComponent) return;
    subscribedUpgrade = upgradeComponent;
    upgradeComponent->UpgradeAction.Add(this, &StorageComponent::OnUpgradePurchased);
}

void StorageComponent::AddItem(ItemComponent* item) {
    // The same test as IsFull. A refused drop pays nothing and raises no event.
    if (amount >= capacity || Engine::Time::time() < nextDrop) return;
    amount = std::min(capacity, amount + 1);
    // A null item still counts as one unit and reaches the mission event, but brings no payment
    // and no received event.
    if (item) {
        int paid = ItemsSystem::i ? ItemsSystem::i->AddMoney(item->GetValue()) : 0;
        OnStorageReceivedItem.Raise(ItemType::Salary, paid, pathTransform.Get());
        OnStorageAmountUpdated.Raise();
    }
    // Reached once per filling: with a capacity of 10 the tenth item raises these events, and an
    // eleventh is turned away at the top.
    if (amount >= capacity) {
        OnStorageFilled.Raise();
        OnStorageFilledPointer.Raise(this);
        if (item && item->IsOwned()) OnStorageFilledByPlayer.Raise();
        std::string name = upgradeComponent ? upgradeComponent->GetEventName() : std::string();
        Tavrin::Analytics::Send("storageFull", {{"name", name}});
    }
    UpdateText(true);
    UpdateVisualFilling();
    MissionEvent::Dispatch(type, 1);
}

ItemComponent* StorageComponent::TakeItem() {
    if (amount <= 0) return nullptr;
    --amount;
    UpdateText(true);
    UpdateVisualFilling();
    if (!ItemsSystem::i || !itemData) return nullptr;
    // Until a stage has supplied a drop node, the item appears at the storage's own node.
    Engine::Transform& at = dropTransform ? *dropTransform : transform();
    return ItemsSystem::i->CreateItem(*itemData, at);
}

void StorageComponent::SetAmount(int value) {
    // The upper bound is applied first and zero last, so the result is never negative, even with a
    // negative capacity. With a capacity of 10, 15 becomes 10 and -3 becomes 0.
    amount = std::max(0, std::min(value, capacity));
    UpdateText(true);
    UpdateVisualFilling();
}

void StorageComponent::RestoreAmount(int value) {
    // A surplus has to be taken out before drops resume: 12 restored into a capacity of 10 needs
    // three TakeItem calls, down to 9.
    amount = std::max(0, value);
    UpdateText(true);
    UpdateVisualFilling();
}

void StorageComponent::SetExtraLevels(int value) {
    extraLevels = value;
    UpdateCapacity();
}

void StorageComponent::AddExtraLevels(int value) {
    // Summed in 64 bits, since two large ints could overflow before the clamp.
    int64_t sum = int64_t{extraLevels} + value;
    extraLevels = static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    UpdateCapacity();
}

void StorageComponent::UpdateCapacity() {
    if (upgradeComponent) {
        int64_t wide = int64_t{upgradeComponent->GetLevel()} + extraLevels;
        // The upper limit is one below the largest int so that level + 1 cannot overflow. Level 3
        // with 2 extra levels reads the curve at 5 for the capacity and at 6 for the next one.
        // Without an upgrade both capacities keep their values.
        int level = static_cast<int>(std::clamp<int64_t>(wide, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max() - 1));
        capacity = WholePart(upgradeComponent->GetValue(level));
        nextCapacity = WholePart(upgradeComponent->GetValue(level + 1));
    }
    UpdateText(false);
    UpdateVisualFilling();
}

bool StorageComponent::IsFull() const {
    return amount >= capacity || Engine::Time::time() < nextDrop;
}

int StorageComponent::GetLevel() const {
    return upgradeComponent ? upgradeComponent->GetLevel() : 0;
}

int StorageComponent::GetTotalValue() const {
    // Multiplied in 64 bits and then held to the int range; without item data the value is 0.
    int64_t total = int64_t{amount} * (itemData ? itemData->CollectReward : 0);
    return static_cast<int>(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::string StorageComponent::Convert(int value) {
    return BigNumbersExtensions::ConvertToBigNumberString(static_cast<float>(value));
}

std::string StorageComponent::GetInformation() const {
    return Convert(amount) + "/" + Convert(capacity) + " TO " + Convert(nextCapacity);
}

void StorageComponent::SetTextLabel(Engine::Text* label) {
    textLabel = Engine::Ref<Engine::Text>(label);
    // The bubble is taken to be the label's grandparent, so the label must sit two levels below
    // it; a shallower label leaves the bubble empty.
    Engine::Transform* parent = label ? label->transform().parent() : nullptr;
    bubbleTransform = Engine::Ref<Engine::Transform>(parent ? parent->parent() : nullptr);
    UpdateText(false);
    UpdateVisualFilling();
}

void StorageComponent::UpdateText(bool pulse) {
    if (!textLabel) return;
    textLabel->SetText(Convert(amount) + "/" + Convert(capacity));
    if (!pulse) return;
    if (Engine::Transform* parent = textLabel->transform().parent()) UiTweens::RewindAndPunchScale(*parent, 0.15f, 0.6f, 4, 1);
}

void StorageComponent::UpdateVisualFilling() {
    if (!visualFillingComponent) return;
    int pieces = visualFillingComponent->PieceCount();
    int shown = 0;
    if (capacity > 0 && pieces > 0) {
        // Rounded up so that a single item already shows a piece. With a capacity of 10 and 4
        // pieces, each piece stands for 2.5 items: 1 item shows 1 piece, 6 items show 3. The clamp
        // matters for a restored amount above the capacity.
        float perPiece = static_cast<float>(capacity) / static_cast<float>(pieces);
        float wanted = std::ceil(static_cast<float>(amount) / perPiece);
        shown = static_cast<int>(std::clamp(wanted, 0.f, static_cast<float>(pieces)));
    }
    visualFillingComponent->ActivateVisualFilling(shown);
}

Engine::GameObject* StorageComponent::GetItemTemplate() const {
    // An empty list is refused first, as there would be no index to draw.
    if (!itemData || itemData->GameObjects.empty()) return nullptr;
    const auto& templates = itemData->GameObjects;
    return templates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(templates.size())))].Get();
}

void StorageComponent::OnUpgradePurchased(UpgradeComponent* upgrade, bool isSkippingAnimation) {
    if (!upgrade) return;
    currentStage = Engine::Ref<Engine::Transform>(FirstStageObject(upgrade->GetCosmeticData()));
    previousStage = Engine::Ref<Engine::Transform>(FirstStageObject(upgrade->GetPreviousCosmeticData()));
    if (currentStage) {
        visualFillingComponent = Engine::Ref<VisualFillingComponent>(currentStage->gameObject().GetComponent<VisualFillingComponent>());
        // A stage without these nodes leaves the earlier ones in place, whereas the filling
        // component above is replaced even by none.
        if (Engine::Transform* drop = currentStage->Find("Drop Transform")) dropTransform = Engine::Ref<Engine::Transform>(drop);
        if (Engine::Transform* attachment = currentStage->Find("Model/Canvas Attachment"))
            bubbleAttachment = Engine::Ref<Engine::Transform>(attachment);
    }
    if (!isSkippingAnimation) PlayStageAnimation();
    UpdateText(false);
    // Comes before the two events, so listeners read the new capacity.
    UpdateCapacity();
    OnStorageEnabled.Raise(this);
    OnStorageUpgraded.Raise(this);
    // The pause starts after the listeners have run: an upgrade at 12.0 seconds refuses drops
    // until 13.0.
    nextDrop = Engine::Time::time() + kUpgradePause;
    Invoke([this] { UpdateVisualFilling(); }, 0.1f);
}

// Chooses one of three effects: up to level 1 the stage falls into place, a changed model shrinks
// away and the new one grows, and otherwise the current model just gets a punch.
void StorageComponent::PlayStageAnimation() {
    UpgradeComponent* upgrade = upgradeComponent.Get();
    if (!currentStage || !upgrade) return;
    Engine::Transform& current = *currentStage;
    if (upgrade->GetLevel() <= 1) {
        // Rewound before the rest position is read; a position caught in the middle of a fall
        // would become the new resting place.
        Engine::Tweens::RewindAndKill(current);
        Engine::Vector3 rest = current.localPosition();
        current.SetLocalPosition(rest + Engine::Vector3(0, 16, 0));
        // The callbacks hold references that are tested on use, since a stage may be destroyed
        // before its tween ends.
        Engine::Ref<Engine::Transform> weak(current);
        Engine::Tweens::LocalMove(current, rest, 0.3f).OnComplete([weak] {
            if (weak) Engine::Tweens::PunchScale(*weak, {-0.15f, -0.15f, -0.15f}, 0.6f, 7, 1);
        });
    } else if (!upgrade->IsFullCosmetics() && previousStage && previousStage.Get() != &current) {
        Engine::Transform& previous = *previousStage;
        current.gameObject().SetActive(false);
        previous.gameObject().SetActive(true);
        Engine::Tweens::RewindAndKill(previous);
        Engine::Ref<Engine::Transform> weakCurrent(current);
        Engine::Ref<Engine::Transform> weakPrevious(previous);
        Engine::Tweens::Scale(previous, 0.1f, 0.1f).OnComplete([weakCurrent, weakPrevious] {
            if (weakPrevious) weakPrevious->gameObject().SetActive(false);
            if (!weakCurrent) return;
            Engine::Transform& shown = *weakCurrent;
            shown.gameObject().SetActive(true);
            // Starts almost at nothing whatever scale the node had, then grows to 1.
            shown.SetLocalScale({0.05f, 0.05f, 0.05f});
            Engine::Tweens::RewindAndKill(shown);
            Engine::Tweens::Scale(shown, 1.f, 0.1f).OnComplete([weakCurrent] {
                if (weakCurrent) Engine::Tweens::PunchScale(*weakCurrent, {0.15f, 0.15f, 0.15f}, 0.6f, 6, 1);
            });
        });
    } else {
        UiTweens::RewindAndPunchScale(current, 0.1f, 0.6f, 6, 1);
    }
}
