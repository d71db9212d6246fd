#include "game/bank/ThiefComponent.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "game/bank/AgentParts.h"
#include "game/bank/BanditComponent.h"
#include "game/core/DropzoneComponent.h"
#include "game/core/ItemsSystem.h"
#include "game/core/StackComponent.h"

void ThiefComponent::Awake() {
    animatorComponent = Engine::Ref<Engine::Animator>(GetComponentInChildren<Engine::Animator>(true));
    navComponent = Engine::Ref<Engine::NavMeshAgent>(GetComponent<Engine::NavMeshAgent>());
    moveComponent = Engine::Ref<MoveComponent>(GetComponent<MoveComponent>());
    stackComponent = Engine::Ref<StackComponent>(GetComponent<StackComponent>());
    banditComponent = Engine::Ref<BanditComponent>(GetComponent<BanditComponent>());
    if (stackComponent) stackComponent->SetCapacity(Engine::Random::Range(kMinCapacity, kMaxCapacity));
}

void ThiefComponent::OnTriggerEnter(Engine::Collider& other) {
    // The bandit part leaves the scene at the exit, and the items would go down with it.
    if (other.CompareTag(BanditComponent::kExitTag)) {
        ReleaseItems();
        return;
    }
    // On the way out the thief only passes by the zones.
    if (banditComponent && banditComponent->IsSentAway()) return;
    auto* dropzone = other.gameObject().GetComponent<DropzoneComponent>();
    if (!dropzone || !RegistedDropzone(dropzone)) return;
    if (navComponent) navComponent->ResetPath();
}

bool ThiefComponent::RegistedDropzone(DropzoneComponent* dropzone) {
    if (storageComponent || !dropzone) return false;
    StorageComponent* storage = dropzone->GetStorage();
    if (!storage) return false;
    storageComponent = Engine::Ref<StorageComponent>(storage);
    OnStorageReached.Raise(this);
    return true;
}

void ThiefComponent::AttemptToSteal() {
    StorageComponent* storage = storageComponent.Get();
    if (!storage || isDone) return;
    if (storage->GetAmount() > 0 && stackComponent) {
        const ScriptableItem* definition = storage->GetItemData();
        Engine::Transform* drop = storage->GetDropTransform();
        ItemComponent* item = definition ? ItemsSystem::CreateItem(*definition, drop ? *drop : storage->transform()) : nullptr;
        // Only an item the stack took leaves the storage, and exactly one: a storage restored above
        // its present capacity must not drop to it.
        if (item && stackComponent->AddToStack(item, true))
            storage->RestoreAmount(storage->GetAmount() - 1);
        else if (item)
            ItemsSystem::ReturnItem(*item);
    }
    if (!stackComponent || stackComponent->IsFull() || storage->GetAmount() <= 0) FinishStealing();
}

void ThiefComponent::FinishStealing() {
    isDone = true;
    OnStackFilled.Raise(this);
}

void ThiefComponent::ReleaseItems() {
    if (stackComponent) stackComponent->EmptyStack();
}
